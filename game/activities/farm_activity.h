#pragma once
// The farm activity every farm of level 8 is built on: the sky, the field's background and the
// drifting clouds, the Next button and the level-exit overlay, introduction card 15, and the pick,
// move and drop protocol by which the player drags one tool at a time onto the field. A farm adds
// its field and tools and says, phase by phase, which tool may be picked, what a hit does and
// where a missed drop leaves the tool. Next hands over to the alphabet lesson at any time.

#include <functional>
#include <string>
#include <vector>

#include "game/foundation/screen_layer.h"
#include "platform/engine/ref.h"
#include "platform/engine/touch.h"

namespace engine {
class Node;
class ParticleSystem;
class Sprite;
}  // namespace engine

class HintAnimation;
class IntroductionScreen;
class SettingPanel;

class FarmActivity : public ScreenLayer {
 public:
  /// The introduction card the farms open under.
  static constexpr int kIntroductionCard = 15;

  /// The shared initialiser: music, the Next button, background, field and tools, the overlays,
  /// card 15, the listeners and the clouds. The farm does nothing until the card closes.
  bool init() override;
  /// Card 15 starts the farm that WhichSubLevel[3] names (startView); no other farm starts.
  void IntroductionClosed(int card) override;
  /// Phase 1: the first tool comes in.
  virtual void startView() = 0;

  /// One ambient cloud drifting across the sky from the left, gone when it is across.
  void createCloud();
  /// The level-exit overlay and the Next button shown or hidden together; the overlay's button
  /// takes no touch while it is hidden.
  void ShowUI();
  void HideUI();

  /// Next hands over; otherwise, with no tool held, the farm picks the tool under the point, and
  /// a tool that stayed held after its touch lifted is taken up by this touch.
  bool onTouchBegan(engine::Touch* touch, engine::Event* event) final;
  /// The held tool follows the touch that picked it; other touches move nothing.
  void onTouchMoved(engine::Touch* touch, engine::Event* event) final;
  /// The touch that picked the held tool, lifted (or cancelled) off target, drops it.
  void onTouchEnded(engine::Touch* touch, engine::Event* event) final;

  int getPhase() const { return phase_; }
  /// 0 with no tool held, else the farm's number of the held tool.
  int getDraggedTool() const { return dragged_; }
  engine::Sprite* getNextButton() const { return next_; }
  engine::Sprite* getBackground() const { return background_; }
  engine::Sprite* getSky() const { return sky_; }
  SettingPanel* getSettingPanel() const { return panel_; }
  HintAnimation* getHint() const { return hint_; }
  IntroductionScreen* getIntroduction() const { return introduction_; }

 protected:
  std::string tapSoundFile() const override { return kSpacedOtherButtonSound; }

  /// The value of WhichSubLevel[3] that chose this farm.
  virtual int farmChoice() const = 0;
  virtual void createPlayArea() = 0;
  virtual void createTools() = 0;
  /// Picks the farm's tool under the last touch point when its phase allows it.
  virtual void pickTool() = 0;
  /// The held tool follows the last touch point and is tested against its target.
  virtual void moveTool() = 0;
  /// The held tool was let go off target.
  virtual void dropTool() = 0;

  /// The touch point lies on `tool`, the phase is `phase` and the tool is not on its way out.
  bool mayPick(const engine::Node* tool, int phase) const;
  /// The tool runs no action (it is not sliding or jumping) and has opacity 255.
  static bool atRest(const engine::Node* tool);
  /// The common pick: pick sound, UI hidden, hint hidden, `tool` held as tool `number` at the
  /// touch point, its place saved (and, when `raise`, its z-order, raised to 50 while held).
  void usualPick(engine::Node* tool, int number, bool raise);
  /// No tool held any more.
  void release();
  /// Stops `tool` and sends it back in 0.3 s to where it was picked up; then its z-order comes
  /// back (when it was raised) and `then` runs.
  void sendHome(engine::Node* tool, bool raised, std::function<void()> then);
  /// `tool` has finished its phase: it can never be picked again.
  void retire(const engine::Node* tool);
  /// The travelling pointer from `from` to `to` after `delay`, again and again.
  void pointerHint(float delay, engine::Vec2 from, engine::Vec2 to);
  /// The pulsing tap arrow at `at`, after 2 s.
  void tapArrow(engine::Vec2 at);
  /// Plays `file` unless it has played within the last `seconds` (timed on the background).
  void playLimited(const std::string& file, float seconds);
  /// The last item is placed: "Phase DOne" in the log and, 3 s later, the phase-complete stars;
  /// with `pulseNext` the Next button pulses too.
  void finishFarm(bool pulseNext);
  /// Called by dropTool: the held tool stays held after its touch lifts, and the next touch that
  /// begins (anywhere but on Next) takes it up again.
  void stayHeld() { stayHeld_ = true; }
  /// A stopped emitter of `file` at `at` in `parent`, whose particles stay where they were emitted
  /// when it moves; null (and logged) when the list is missing.
  static engine::ParticleSystem* stoppedFree(engine::Node* parent, const char* file,
                                             engine::Vec2 at, int z);
  /// Starts (again) or stops `emitter`; a null emitter is left alone.
  static void restart(engine::ParticleSystem* emitter);
  static void stop(engine::ParticleSystem* emitter);
  /// A new ambient cloud at once, and the clouds' schedule started again at a new interval.
  void restartClouds();
  /// Each new ambient cloud, before it drifts off; nothing here.
  virtual void cloudAdded(engine::Sprite* cloud);
  /// The last touch point before the latest move, in the layer's space.
  const engine::Vec2& previousTouchPoint() const { return previousTouchPoint_; }
  /// The latest move of the touch as the engine reports it, in world space.
  const engine::Vec2& touchDelta() const { return touchDelta_; }

  int phase_ = 0;
  int dragged_ = 0;
  int picked_ = 0;
  unsigned loopSound_ = 0;
  engine::Vec2 savedPosition_;
  int savedZ_ = 0;
  HintAnimation* hint_ = nullptr;

 private:
  void createBg();
  void setUI(bool shown);
  void handOver();
  void scheduleClouds();

  engine::Sprite* next_ = nullptr;
  engine::Sprite* sky_ = nullptr;
  engine::Sprite* background_ = nullptr;
  SettingPanel* panel_ = nullptr;
  IntroductionScreen* introduction_ = nullptr;
  std::vector<const engine::Node*> retired_;
  engine::Vec2 previousTouchPoint_;
  engine::Vec2 touchDelta_;
  bool stayHeld_ = false;
  // The touch that picked the held tool.
  engine::RefPtr<engine::Touch> dragTouch_;
};
