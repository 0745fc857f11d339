/*
 * Keeps a pointer to the newest Application and passes ad requests to a static method on the host
 * activity.
 */
#include "platform/engine/application.h"

#include "platform/engine/host_calls.h"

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
  // Destroying an older object leaves a newer one registered.
  if (current == this) current = nullptr;
}

void Application::showInterstitialAd() {
  HostMethod method;
  if (!findStaticMethod(method, kHostActivityClass, "showInterstitialAd", "()V")) return;
  callStaticVoid(method);
  releaseMethod(method);
}

}  // namespace engine
