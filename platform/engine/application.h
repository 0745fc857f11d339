#pragma once
// The game's application object: the host calls its launch and background/foreground hooks.

namespace engine {

class Application {
 public:
  /// The application made last (the game makes exactly one), or null.
  static Application* getInstance();
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  /// Asks for the drawing context's attributes before the view exists.
  virtual void initGLContextAttrs() {}
  /// Called once the renderer is ready; answers whether the game started.
  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() {}
  virtual void applicationWillEnterForeground() {}

  /// Asks the engine's host-side activity for a full-screen ad; nothing when the host lacks it.
  void showInterstitialAd();
};

}  // namespace engine
