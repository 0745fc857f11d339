#include "platform/desktop/window_frame.h"

#include <gtest/gtest.h>

namespace {
using desktop::letterbox;

bool same(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

TEST(WindowFrame, DefaultWindowIsTheLargest5By3ThatFits) {
  struct Case {
    SDL_Rect room;
    int width, height;
  } cases[] = {
      {{0, 0, 1920, 1040}, 1280, 768},  // room to spare: the full size
      {{0, 0, 1366, 738}, 1230, 738},   // a laptop's desktop below its panel
      {{0, 0, 1024, 768}, 1020, 612},   // narrower than 1280
      {{0, 0, 0, 0}, 1280, 768},        // the display's size is unknown
      {{0, 0, 4, 2}, 5, 3},             // never nothing
  };
  for (const Case& c : cases) {
    SDL_Point size = desktop::defaultWindowSize(c.room);
    EXPECT_EQ(size.x, c.width) << c.room.w << "x" << c.room.h;
    EXPECT_EQ(size.y, c.height) << c.room.w << "x" << c.room.h;
  }
}

TEST(WindowFrame, LetterboxKeepsTheFramesShapeCentred) {
  struct Case {
    SDL_Point frame, window;
    SDL_Rect box;
  } cases[] = {
      {{1280, 768}, {1280, 768}, {0, 0, 1280, 768}},
      {{1280, 768}, {1600, 768}, {160, 0, 1280, 768}},   // bands left and right
      {{1280, 768}, {1280, 1024}, {0, 128, 1280, 768}},  // bands above and below
      {{1280, 768}, {641, 385}, {0, 0, 641, 385}},       // a pixel off 5:3 rounds into place
      {{768, 1024}, {1280, 768}, {352, 0, 576, 768}},    // a portrait frame
      {{1280, 768}, {0, 0}, {0, 0, 0, 0}},               // a minimised window
  };
  for (const Case& c : cases) {
    SDL_Rect box = letterbox(c.frame, c.window);
    EXPECT_TRUE(same(box, c.box)) << c.window.x << "x" << c.window.y << ": " << box.x << ","
                                  << box.y << " " << box.w << "x" << box.h;
  }
}

TEST(WindowFrame, WindowPointsMapThroughTheBox) {
  SDL_Point frame{1280, 768};
  SDL_Rect box = letterbox(frame, {1600, 1536});  // 1600x960 at y 288
  ASSERT_TRUE(same(box, {0, 288, 1600, 960}));
  EXPECT_EQ(desktop::toFrame({800, 768}, box, frame), engine::Vec2(640, 384));
  EXPECT_EQ(desktop::toFrame({0, 288}, box, frame), engine::Vec2(0, 0));
  EXPECT_EQ(desktop::toFrame({1600, 1248}, box, frame), engine::Vec2(1280, 768));
  EXPECT_TRUE(desktop::onFrame({800, 300}, box));
  EXPECT_FALSE(desktop::onFrame({800, 280}, box));   // the band above
  EXPECT_FALSE(desktop::onFrame({800, 1248}, box));  // the first row below
}

}  // namespace
