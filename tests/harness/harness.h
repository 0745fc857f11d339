#pragma once
// The headless harness: boots the engine on a view of a chosen frame size, steps frames at a fixed
// dt, injects touches and the back key, and dumps the scene graph. Every game test runs on it.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/application.h"
#include "platform/engine/audio_recorder.h"
#include "platform/engine/color.h"
#include "platform/engine/director.h"
#include "platform/engine/geometry.h"
#include "platform/engine/host_calls_recorder.h"
#include "platform/engine/settings.h"
#include "platform/engine/url_opener_recorder.h"

namespace harness {

inline constexpr float kStep = 1.0f / 60.0f;

/// A drawn frame: RGBA pixels, top row first.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  /// The pixel under design point `point` (y up, origin lower left); black outside the frame.
  engine::Color4B at(engine::Vec2 point) const;
};

class Harness {
 public:
  /// A fresh director with a view of `frame` pixels, seeded randomness, an in-memory settings store
  /// and recorders for sound, host calls and URLs (the log is captured by engine::LogCapture).
  explicit Harness(engine::Size frame = {1024, 768}, unsigned seed = 1);
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  /// Runs the application's context and launch hooks, as the host does when the renderer is up.
  bool launch(engine::Application& app);

  /// One frame of `dt` seconds.
  void step(float dt = kStep);
  void stepFrames(int frames, float dt = kStep);
  /// Steps at the fixed dt until the simulated time reaches `seconds`; always at least one step.
  void runUntil(double seconds);
  void runFor(double seconds) { runUntil(time() + seconds); }
  /// Simulated seconds since the harness started.
  double time() const;

  /// Touches at design points (y up, origin lower left), delivered between frames.
  void touchDown(engine::Vec2 point);
  void touchMove(engine::Vec2 point);
  void touchUp(engine::Vec2 point);
  /// Down and up at one point, with no frame between.
  void tap(engine::Vec2 point);
  /// Touches at view points (pixels, origin top left).
  void touchDownInView(engine::Vec2 viewPoint);
  void touchMoveInView(engine::Vec2 viewPoint);
  void touchUpInView(engine::Vec2 viewPoint);
  /// The back key, pressed and released.
  void back();

  /// The class of what the running scene shows: its first child's, or the scene's own when it is
  /// a transition or empty; "none" without a scene.
  static std::string showing();
  /// Steps frame by frame until `screenClass` shows, for at most `seconds`; false if it never does.
  bool runUntilShowing(const std::string& screenClass, double seconds);

  /// The running scene as a player sees it: drawn on the offscreen target at the view's frame
  /// size (empty when there is nothing to draw or no target can be made).
  Picture drawFrame() const;

  /// One line per node under the running scene: type, tag, z, position, scale, rotation,
  /// opacity, visibility and running-action count, indented by depth.
  std::string dumpSceneGraph() const;
  static std::string dump(const engine::Node* root);

  /// Answers the host methods the shell calls on its way through every screen: AppActivity's
  /// mainScreenTrue, mainScreenFalse and getInstance, and BrivoActivity's showInterstitialAd.
  void answerShellHostMethods();

  engine::AudioRecorder& audio() { return *audio_; }
  engine::HostCallRecorder& hostCalls() { return *hostCalls_; }
  engine::UrlOpenerRecorder& urls() { return *urls_; }
  engine::MemorySettingsStore& settings() { return *settings_; }

 private:
  engine::Vec2 toView(engine::Vec2 point) const;

  engine::AudioRecorder* audio_ = nullptr;
  engine::HostCallRecorder* hostCalls_ = nullptr;
  engine::UrlOpenerRecorder* urls_ = nullptr;
  engine::MemorySettingsStore* settings_ = nullptr;
};

}  // namespace harness
