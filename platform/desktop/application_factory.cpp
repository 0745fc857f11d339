/*
 * Keeps one factory in a function-local static, built on first use, so a registrar object can set
 * it even before main.
 */
#include "platform/desktop/application_factory.h"

namespace desktop {
namespace {
ApplicationFactory& registered() {
  static ApplicationFactory factory;
  return factory;
}
}  // namespace

void setApplicationFactory(ApplicationFactory factory) {
  registered() = std::move(factory);
}

const ApplicationFactory& applicationFactory() {
  return registered();
}

}  // namespace desktop
