/*
 * Holds four unrelated kinds of helper that keep no state of their own here. Text formatting
 * checks a pattern before printf sees it, the hit test brings an object and a point into one
 * coordinate space, and the counters read, change and flush an int in the settings. The loading
 * banner is found again by its child tags alone, so adding and removing must use the same tags.
 */
#include "game/foundation/toolkit_helpers.h"

#include <cstdio>
#include <cstring>

#include "game/foundation/design_space.h"
#include "game/foundation/game_state.h"
#include "game/foundation/node_builders.h"
#include "platform/engine/actions.h"
#include "platform/engine/director.h"
#include "platform/engine/log.h"
#include "platform/engine/settings.h"
#include "platform/engine/sprite.h"

namespace {

// Whether `pattern` holds exactly one conversion, and that one takes an int: flags, width and
// precision digits, then one of d i u o x X c. Anything else (%s, %n, '*' widths, length
// modifiers) would read arguments that are not there.
bool TakesOneInt(const char* pattern) {
  // "%d%%" counts one, since the %% pair is skipped, and passes; "%d/%d" counts two and fails, as
  // does plain text with none.
  int conversions = 0;
  for (const char* p = pattern; *p; ++p) {
    if (*p != '%') continue;
    ++p;
    if (*p == '%') continue;
    while (*p && std::strchr("-+ #0", *p)) ++p;
    while (*p >= '0' && *p <= '9') ++p;
    if (*p == '.') {
      ++p;
      while (*p >= '0' && *p <= '9') ++p;
    }
    // The end of the string needs its own test: strchr also finds the terminator, so a pattern
    // ending in a lone % would pass, and the loop would then step beyond the string.
    if (!*p || !std::strchr("diuoxXc", *p)) return false;
    ++conversions;
  }
  return conversions == 1;
}

}  // namespace

std::string getFormatedString(const char* pattern, int value) {
  if (!pattern) return {};
  if (!TakesOneInt(pattern)) {
    engine::log("getFormatedString: pattern is not for one int: %s", pattern);
    return pattern;
  }
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
  // The first call only measures. "Level %d" with 12 gives 8, so the buffer takes 9 to leave room
  // for the terminator, and the resize cuts it back to 8.
  int length = std::snprintf(nullptr, 0, pattern, value);
  if (length < 0) return {};
  std::string text(static_cast<size_t>(length) + 1, '\0');
  std::snprintf(text.data(), text.size(), pattern, value);
#pragma GCC diagnostic pop
  text.resize(static_cast<size_t>(length));
  return text;
}

bool isObjectIntersect(engine::Vec2 point, const engine::Node* object, const engine::Node* space) {
  if (!object || !space) return false;
  const engine::Node* parent = object->getParent();
  if (parent == space) return object->getBoundingBox().containsPoint(point);
  if (!parent) return false;
  // The position is in the parent's coordinates, so the parent, not the object, converts it to
  // world space. A 100 by 60 object whose centre lands at (200, 150) gives a box from (150, 120)
  // to (250, 180).
  engine::Vec2 centre =
      space->convertToNodeSpace(parent->convertToWorldSpace(object->getPosition()));
  engine::Size size = object->getContentSize();
  engine::Rect box(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height);
  return box.containsPoint(point);
}

void IncrementItem(const std::string& key) {
  engine::Settings& settings = engine::Settings::instance();
  // An absent key counts as 0, so the first call stores 1.
  settings.setInt(key, settings.getInt(key, 0) + 1);
  settings.flush();
}

void DecrementItem(const std::string& key) {
  engine::Settings& settings = engine::Settings::instance();
  settings.setInt(key, settings.getInt(key, 0) - 1);
  settings.flush();
}

int GetValueForKey(const std::string& key) {
  return engine::Settings::instance().getInt(key, 0);
}

namespace {

// The loading banner's title picture for a language, or none.
const char* LoadingTitleFor(int language) {
  switch (language) {
    case 2:
      return "Title_Arabic.png";
    case 10:
      return "Title_German.png";
    case 13:
      return "Title_Engilsi.png";
    case 15:
      return "Title_Spanish.png";
    case 19:
      return "Title_French.png";
    case 21:
      return "Title_Hindi.png";
    case 26:
      return "Title_Japanese.png";
    case 29:
      return "Title_Korean.png";
    case 34:
      return "Title_Dutch.png";
    case 41:
      return "Title_Russian.png";
    case 54:
      return "Title_Chinese(Simplified).png";
    default:
      return nullptr;
  }
}

}  // namespace

void AddLoadingScreen(engine::Node* node) {
  if (!node) return;
  constexpr int kBackgroundZ = 455564566;
  constexpr int kForegroundZ = 564646566;
  DesignFactors factors = CurrentDesignFactors();
  float halfWidth = engine::Director::instance().getWinSize().width / 2;

  engine::Sprite* background = createBackground(node, "Loading_Bgipad.png");
  background->setLocalZOrder(kBackgroundZ);
  background->setTag(kLoadingBackgroundTag);
  if (isIphone) {
    background->setScaleX(1.15f * factors.sx);
  } else if (isIphone5) {
    background->setScaleX(1.3f * factors.sx);
  }

  engine::Sprite* spinner =
      createSprite(node, {"Loading_Loading.png", {halfWidth, 200.0f}, kForegroundZ});
  spinner->setTag(kLoadingSpinnerTag);
  // 20 degrees every 0.1 s makes a full turn in 1.8 s.
  spinner->runAction(engine::RepeatForever::create(engine::RotateBy::create(0.1f, 20.0f)));

  if (const char* title = LoadingTitleFor(LanguageID)) {
    engine::Sprite* sprite = createSprite(node, {title, {halfWidth, 550.0f}, kForegroundZ});
    sprite->setTag(kLoadingTitleTag);
  }
}

void RemoveLoadingScreen(engine::Node* node) {
  if (!node) return;
  for (int tag : {kLoadingBackgroundTag, kLoadingSpinnerTag, kLoadingTitleTag}) {
    // The title is absent for a language without a picture, so each tag is looked up first.
    if (node->getChildByTag(tag)) node->removeChildByTag(tag, true);
  }
}
