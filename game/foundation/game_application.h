#pragma once
// The game's application object: sets up the view, the settings and the shared state at launch,
// runs the first scene it was given, and silences or restores the sound around the background.

#include "game/foundation/level_registry.h"
#include "platform/engine/application.h"

class GameApplication : public engine::Application {
 public:
  /// An application whose launch runs the scene `firstScene` makes.
  explicit GameApplication(SceneFactory firstScene);
  ~GameApplication() override;
  /// Asks for 8-bit colour and alpha, a 24-bit depth and an 8-bit stencil buffer, no multisampling.
  void initGLContextAttrs() override;
  /// Makes the GL view when there is none, restarts the skeleton-cache bookkeeping, writes the
  /// default view-scaling and banner settings, switches to the narrow-screen layout, sets the
  /// design resolution (1024 x 768 when the window is wider than tall, else 768 x 1024, stretched)
  /// and runs the first scene. Scene changes from then on go through ReplaceScene. Answers true.
  bool applicationDidFinishLaunching() override;
  /// Pauses the frame loop and mutes the music and the effects.
  void applicationDidEnterBackground() override;
  /// Resumes the frame loop; the music and effects volumes come back to 1 where their switches
  /// (isPlayBackground, isPlayVocal) are on.
  void applicationWillEnterForeground() override;

 private:
  SceneFactory firstScene_;
};
