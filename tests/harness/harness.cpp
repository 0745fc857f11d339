/*
 * Sets up a headless engine for a test, drives it by frames and input, and reports what it shows.
 * The constructor resets process-wide state, then installs a view, a random seed and recording
 * back ends, keeping plain pointers to the recorders it hands over. Input goes straight to the
 * director's dispatcher, while time moves only through step, on which the other run methods are
 * built. Because the state is shared by the process, a second harness would wipe the first one's
 * set-up, so one at a time may be alive.
 */
#include "tests/harness/harness.h"

#include <cstdio>

#include "platform/engine/audio.h"
#include "platform/engine/audio_silence.h"
#include "platform/engine/engine_reset.h"
#include "platform/engine/files.h"
#include "platform/engine/host_calls.h"
#include "platform/engine/pixman_backend.h"
#include "platform/engine/random.h"
#include "platform/engine/renderer.h"
#include "platform/engine/scene.h"
#include "platform/engine/url_opener.h"
#include "platform/engine/view.h"
#include "platform/shapes/shape_cache.h"
#include "tests/harness/game_hooks.h"

namespace harness {
namespace {
engine::Director& director() {
  return engine::Director::instance();
}

void dumpNode(const engine::Node* node, int depth, std::string& out) {
  char line[256];
  // The width depth * 2 sets the indent: a node at depth 3 starts six spaces in.
  std::snprintf(line, sizeof line,
                "%*s%s tag=%d z=%d pos=(%.1f,%.1f) scale=(%.3f,%.3f) rot=%.1f opacity=%d "
                "visible=%d actions=%zu\n",
                depth * 2, "", engine::className(node).c_str(), node->getTag(),
                node->getLocalZOrder(), node->getPositionX(), node->getPositionY(),
                node->getScaleX(), node->getScaleY(), node->getRotation(), node->getOpacity(),
                node->isVisible() ? 1 : 0, node->getNumberOfRunningActions());
  out += line;
  // Children follow their parent directly, in the order the node keeps them, so the text reads as
  // a tree.
  for (const engine::Node* child : node->getChildren()) dumpNode(child, depth + 1, out);
}
// Every test starts and ends on a new process's state (the binary's game registered in between).
void resetProcess() {
  engine::ResetEngineState();
  shapes::ResetShapeCache();
  ResetGame();
}
}  // namespace

Harness::Harness(engine::Size frame, unsigned seed) {
  // The reset has to come first, or it would throw away the view, seed and recorders installed
  // below.
  resetProcess();
  RegisterGame();
  director().setView(engine::View::createWithFrame("harness", frame));
  engine::Random::instance().seed(seed);
  auto audio = std::make_unique<engine::AudioRecorder>();
  // The pointer is taken before the move, which leaves the local empty. The engine owns the
  // recorder from then on, so audio_ is good only until the back end is replaced or reset; the two
  // recorders below work the same way.
  audio_ = audio.get();
  engine::Audio::instance().setBackend(std::move(audio));
  auto hostCalls = std::make_unique<engine::HostCallRecorder>();
  hostCalls_ = hostCalls.get();
  engine::setHostCallBackend(std::move(hostCalls));
  auto urls = std::make_unique<engine::UrlOpenerRecorder>();
  urls_ = urls.get();
  engine::setUrlOpener(std::move(urls));
  settings_ = &engine::Settings::instance().useMemoryStore();
}

Harness::~Harness() {
  resetProcess();
}

bool Harness::launch(engine::Application& app) {
  app.initGLContextAttrs();
  return app.applicationDidFinishLaunching();
}

void Harness::step(float dt) {
  director().mainLoop(dt);
}

void Harness::stepFrames(int frames, float dt) {
  for (int i = 0; i < frames; ++i) step(dt);
}

void Harness::runUntil(double seconds) {
  // Frame steps are floats; stop within a hair of the target so exact multiples land on it.
  do {
    // With a target of 0.5, a clock at 0.4999998 counts as there, where a bare comparison would
    // run one frame too many.
    step();
  } while (time() + 1e-6 < seconds);
}

double Harness::time() const {
  return director().getTotalTime();
}

engine::Vec2 Harness::toView(engine::Vec2 point) const {
  return director().convertToUI(point);
}

void Harness::touchDown(engine::Vec2 point) {
  // The dispatcher takes each touch in both coordinate systems, design point first and view point
  // second.
  director().getEventDispatcher().touchBegan(point, toView(point));
}

void Harness::touchMove(engine::Vec2 point) {
  director().getEventDispatcher().touchMoved(point, toView(point));
}

void Harness::touchUp(engine::Vec2 point) {
  director().getEventDispatcher().touchEnded(point, toView(point));
}

void Harness::tap(engine::Vec2 point) {
  touchDown(point);
  touchUp(point);
}

void Harness::touchDownInView(engine::Vec2 viewPoint) {
  // Here the view point is the given one and the design point is derived, the reverse of
  // touchDown.
  director().getEventDispatcher().touchBegan(director().convertToGL(viewPoint), viewPoint);
}

void Harness::touchMoveInView(engine::Vec2 viewPoint) {
  director().getEventDispatcher().touchMoved(director().convertToGL(viewPoint), viewPoint);
}

void Harness::touchUpInView(engine::Vec2 viewPoint) {
  director().getEventDispatcher().touchEnded(director().convertToGL(viewPoint), viewPoint);
}

void Harness::answerShellHostMethods() {
  for (const char* method : {"mainScreenTrue", "mainScreenFalse", "getInstance"}) {
    // The signature stands for a method with no arguments and no result.
    hostCalls_->addMethod("AppActivity", method, "()V");
  }
  hostCalls_->addMethod("BrivoActivity", "showInterstitialAd", "()V");
}

void Harness::back() {
  director().getEventDispatcher().keyPressed(engine::KeyCode::Back);
  director().getEventDispatcher().keyReleased(engine::KeyCode::Back);
}

std::string Harness::showing() {
  engine::Scene* scene = director().getRunningScene();
  if (!scene) return "none";
  // A transition is named by its own class even when it has children, so a caller can wait for it
  // by name. Otherwise only the first child counts, and children behind it in the list don't
  // change the answer.
  if (scene->isTransition() || scene->getChildren().empty()) return engine::className(scene);
  return engine::className(scene->getChildren().front());
}

bool Harness::runUntilShowing(const std::string& screenClass, double seconds) {
  // The limit counts from now, not from the harness's start.
  double end = time() + seconds;
  while (showing() != screenClass) {
    // The screen is checked before the clock, so one that already shows costs no step, and one
    // that appears on the last step still counts. A limit of 0 allows one step.
    if (time() > end) return false;
    step();
  }
  return true;
}

engine::Color4B Picture::at(engine::Vec2 point) const {
  engine::Vec2 view = director().convertToUI(point);
  engine::Size frame = director().getView()->getFrameSize();
  // The view point is scaled from the frame's size to the picture's: x = 512 in a 1024 wide frame
  // is column 256 of a 512 wide picture.
  int x = static_cast<int>(view.x * width / frame.width);
  int y = static_cast<int>(view.y * height / frame.height);
  // An empty picture has width and height 0, so every point ends here and the pixel array is never
  // indexed.
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 255};
  // Four bytes a pixel, row by row: column 10 of row 2 in a 1024 wide picture starts at (2 * 1024
  // + 10) * 4 = 8232.
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

Picture Harness::drawFrame() const {
  Picture picture;
  engine::Scene* scene = director().getRunningScene();
  engine::Size frame = director().getView()->getFrameSize();
  auto backend = engine::PixmanBackend::createOffscreen(static_cast<int>(frame.width),
                                                        static_cast<int>(frame.height));
  if (!scene || !backend) return picture;
  // The renderer takes over the back end, so this pointer is kept for reading the pixels and is
  // good only while the renderer lives.
  engine::PixmanBackend* target = backend.get();
  engine::Renderer renderer(std::move(backend));
  // Drawing runs no main loop, so taking a picture doesn't move the simulated time.
  renderer.render(scene, director().getWinSize());
  picture.rgba = target->readPixels();
  picture.width = static_cast<int>(frame.width);
  picture.height = static_cast<int>(frame.height);
  // Picture::at indexes by width and height alone, so a short read-back gives an empty picture
  // instead. A 1024 by 768 frame needs 3145728 bytes.
  if (picture.rgba.size() != static_cast<size_t>(picture.width) * picture.height * 4) return {};
  return picture;
}

std::string Harness::dumpSceneGraph() const {
  return dump(director().getRunningScene());
}

std::string Harness::dump(const engine::Node* root) {
  std::string out;
  if (root) dumpNode(root, 0, out);
  return out;
}

}  // namespace harness
