// The placeholder pack fits the screens that show it: every text laid out in the pack's font fits
// the box its screen gives it at the screen's own size.

#include <gtest/gtest.h>

#include <string>

#include "game/shell/introduction_cards.h"
#include "platform/engine/files.h"
#include "platform/engine/label.h"
#include "platform/engine/ref.h"
#include "tests/harness/harness.h"

namespace {

class PackFit : public ::testing::Test {
 protected:
  PackFit() { engine::Files::instance().setSearchPaths({ZEN_ASSET_PACK_DIR}); }

  // The size `text` is drawn at in `font` at `size` in a box of `box`, when shrunk until it fits:
  // the size itself when it fits as it is.
  static float fittedSize(const std::string& text, const std::string& font, float size,
                          engine::Size box) {
    engine::RefPtr<engine::Label> label(engine::Label::createWithTTF(text, font, size, box));
    label->setOverflow(engine::Label::Overflow::SHRINK);
    return label->getRenderedFontSize();
  }

  harness::Harness h_;
};

TEST_F(PackFit, EveryCardTextFitsItsBox) {
  for (int number = 1; number <= 18; ++number) {
    const IntroductionCard* card = FindIntroductionCard(number);
    ASSERT_NE(card, nullptr) << number;
    EXPECT_EQ(fittedSize(card->text, "ahronbd_0.ttf", 30, {652, 175}), 30) << "card " << number;
  }
}

}  // namespace
