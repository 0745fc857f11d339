#pragma once
// The game's application object: the host calls its launch and background/foreground hooks.

namespace engine {

class Application {
 public:
  /// The application made last (the game makes exactly one), owned by whoever made it; null when
  /// none lives. The lifecycle calls below all come on the frame thread.
  static Application* getInstance();
  /// Makes this the application getInstance() answers.
  Application();
  /// getInstance() answers null again when this was the current one.
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  /// Asks for the drawing context's attributes before the view exists.
  virtual void initGLContextAttrs() {}
  /// Called once the renderer is ready; answers whether the game started.
  virtual bool applicationDidFinishLaunching() = 0;
  /// Called when the game goes to the background (the window lost focus, the phone left it).
  virtual void applicationDidEnterBackground() {}
  /// Called when the game comes back to the foreground.
  virtual void applicationWillEnterForeground() {}

  /// Asks the engine's host-side activity for a full-screen ad; nothing when the host lacks it.
  void showInterstitialAd();
};

}  // namespace engine
