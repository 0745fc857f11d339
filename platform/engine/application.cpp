/*
 * Keeps a global pointer to the newest application, cleared only when that one is destroyed.
 */
#include "platform/engine/application.h"

namespace engine {
namespace {
Application* current = nullptr;
}

Application* Application::getInstance() {
  return current;
}

Application::Application() {
  current = this;
}

Application::~Application() {
  if (current == this) current = nullptr;
}

}  // namespace engine
