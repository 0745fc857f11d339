// Level 7, the proposal round: the stage and panel as built; the anchor's line, then for each
// contestant the walk on, the panel's rows open only once it stands in place and only for one
// choice, the chosen line's voice and wait, the hand-over and the walk off; after the third the
// stars and board 6. The thumbs' showers answer at any time.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "game/foundation/design_space.h"
#include "game/foundation/google_analytics.h"
#include "game/foundation/hint_animation.h"
#include "game/shell/setting_panel.h"
#include "game/stage/judge_score_view.h"
#include "game/stage/proposeview.h"
#include "platform/engine/label.h"
#include "platform/engine/layer.h"
#include "platform/engine/log.h"
#include "platform/engine/particle_system.h"
#include "platform/skeleton/skeleton_animation.h"
#include "tests/game/stage_fixture.h"

namespace {

using skeleton::SkeletonAnimation;

// From the card's close: the anchor's line ends at 9.87 s, the first contestant sets off 1.5 s
// later, walks 3.1 s, and the panel stands in place 2.5 s after he arrives.
constexpr double kFirstWalk = 1.0 + 9.87 + 1.5;
// Counted from the moment a contestant sets off, not from the card's close. The first panel
// therefore stands 12.37 + 5.6 = 17.97 s after the close, and the tests tap 0.05 s after that so
// the rows are surely open.
constexpr double kPanelOpen = 3.1 + 0.5 + 2.0;

// Each test gets a freshly opened show, so a round used up by one test cannot close the rows in
// another.
class ProposalTest : public StageTest {
 protected:
  void SetUp() override {
    // Set before the show opens, so that a screen name reported during opening is already caught
    // in screens_.
    GoogleAnalytics::setScreenHook([this](const std::string& name) { screens_.push_back(name); });
    show_ = open<Proposeview>(&Proposeview::createScene, 13);
    // A fatal failure in SetUp keeps the test body from running, so the tests use show_ without
    // checking it again.
    ASSERT_NE(show_, nullptr);
  }

  // Gives an empty string when track 1 plays nothing, so a comparison with an animation name fails
  // cleanly instead of reading through null.
  std::string track1(const SkeletonAnimation* node) const {
    const skeleton::TrackEntry* entry = node->getCurrent(1);
    return entry ? entry->name() : "";
  }

  // Counts only emitters directly under the show at z order 49, one below the panel's 50, so other
  // particle systems stay out. The file is matched as a substring: "Proposeview_Petal" does not
  // occur in "Proposeview_RosePetal", which keeps the two kinds of shower apart.
  int showers(const std::string& file) const {
    int count = 0;
    for (engine::Node* child : show_->getChildren()) {
      auto* emitter = dynamic_cast<engine::ParticleSystem*>(child);
      count += emitter && emitter->getLocalZOrder() == 49 &&
               emitter->getTextureFile().find(file) != std::string::npos;
    }
    return count;
  }

  // The background's opacity doubles as the show's flag: it becomes 254 when a line is chosen and
  // is something else again once the panel has gone.
  bool busy() const { return show_->getBackground()->getOpacity() == 254; }

  Proposeview* show_ = nullptr;
  std::vector<std::string> screens_;
};

TEST_F(ProposalTest, TheStageThePanelAndTheCastAsTheRoundBegins) {
  EXPECT_EQ(std::count(screens_.begin(), screens_.end(),
                       "Mr.Zentavo Competition Mr.Quorvane Contest : Proposeview"),
            1);
  EXPECT_EQ(h_.audio().music(), "13.Girl Propose Competition.mp3");
  EXPECT_FLOAT_EQ(show_->getScaleX(), 0.8f);
  EXPECT_EQ(show_->getIntroduction()->getTag(), 555);
  EXPECT_EQ(show_->getLevelExit()->getLocalZOrder(), 1000);
  EXPECT_EQ(show_->getHint()->getLocalZOrder(), 100);

  // The lamps stand lower than on the other stage shows.
  const float lamps[6] = {175, 170, 194, 190, 173, 173};
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_FLOAT_EQ(show_->getLights().lamps[i]->getPositionY(), lamps[i]) << i;
  }
  EXPECT_EQ(show_->getAnchor()->getPosition(), engine::Vec2(523, 291));
  SkeletonAnimation* girl = show_->getGirl();
  EXPECT_FALSE(girl->isVisible());
  EXPECT_FLOAT_EQ(girl->getScale(), 0.46f);
  EXPECT_EQ(girl->getPosition(), engine::Vec2(622, 140));
  EXPECT_EQ(track1(girl), "Idle");
  for (int c = 1; c <= 3; ++c) {
    EXPECT_EQ(show_->getContestantNode(c)->getPosition(), engine::Vec2(-230, 140));
    EXPECT_FLOAT_EQ(show_->getContestantNode(c)->getScale(), 0.3f);
  }

  EXPECT_EQ(show_->getPanel()->getPosition(), engine::Vec2(0, -1000));
  EXPECT_EQ(show_->getPanel()->getLocalZOrder(), 50);
  const float rows[3] = {373, 275, 178};
  for (int r = 1; r <= 3; ++r) {
    EXPECT_EQ(show_->getRow(r)->getPosition(), engine::Vec2(519, rows[r - 1]));
    EXPECT_EQ(show_->getTick(r)->getParent(), show_->getCircle(r));
    EXPECT_FLOAT_EQ(show_->getTick(r)->getScale(), 0.0f);
    engine::Label* label = show_->getRowLabel(r);
    EXPECT_FLOAT_EQ(label->getFontSize(), 25);
    EXPECT_EQ(label->getDimensions(), engine::Size(680, 100));
  }
  // Every proposal line is set at the one size, whichever row shows it.
  for (int line = 1; line <= 8; ++line) {
    engine::Label* label = show_->getRowLabel(1);
    label->setString(Proposeview::LineText(line));
    label->getTexture();  // laid out
    EXPECT_FLOAT_EQ(label->getRenderedFontSize(), 25) << line;
  }
  EXPECT_EQ(show_->getParticlePanel()->getPosition(), engine::Vec2(1461, 560));
  EXPECT_EQ(show_->getThumb(1)->getParent(), show_->getParticlePanel());
  EXPECT_EQ(show_->getRow(0), nullptr);
  EXPECT_EQ(show_->getThumb(3), nullptr);
}

// The variable `walk` holds the start of the current contestant's turn. It is worked out anew from
// the measured time of each tap, so small delays in one turn do not add up over the three.
TEST_F(ProposalTest, EachContestantProposesOnceWhenHisPanelStandsAndTheJudgesScoreBoardSix) {
  engine::LogCapture log;
  double start = skipCard(show_->getIntroduction());
  runTo(start + 1.05);
  EXPECT_EQ(track1(show_->getAnchor()), "Idle_EB");
  std::set<int> order(show_->getLineOrder().begin(), show_->getLineOrder().end());
  EXPECT_EQ(order, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  runTo(start + 2.05);
  EXPECT_NEAR(playedAt("Ladies and Gentleman, now our contestants.mp3"), start + 2.0, 0.03);

  double walk = start + kFirstWalk;
  std::vector<std::string> firstRows;
  for (int c = 1; c <= 3; ++c) {
    SCOPED_TRACE("contestant " + std::to_string(c));
    SkeletonAnimation* man = show_->getContestantNode(c);
    runTo(walk + 0.05);
    EXPECT_EQ(show_->getContestant(), c);
    EXPECT_TRUE(show_->getGirl()->isVisible());
    EXPECT_FALSE(show_->getAnchor()->isVisible());
    EXPECT_EQ(track1(man), "Walk_step_1_Flower");
    std::vector<std::string> texts;
    for (int r = 1; r <= 3; ++r) {
      engine::Label* label = show_->getRowLabel(r);
      // The label's tag carries the line number, and text, voice and waiting time all follow from
      // it.
      EXPECT_EQ(label->getString(), Proposeview::LineText(label->getTag()));
      texts.push_back(label->getString());
    }
    if (c == 1) firstRows = texts;
    // The third contestant's last row offers the first contestant's first line.
    if (c == 3) {
      // Three contestants with three rows need nine lines, but the order holds eight, so the ninth
      // row wraps round to the first.
      EXPECT_EQ(texts[2], firstRows[0]);
    }

    runTo(walk + 3.15);
    EXPECT_NEAR(man->getPositionX(), -230 + 600, 0.01f);
    EXPECT_EQ(track1(man), "Idle_Flower");
    // The sound plays twice per contestant, on his arrival and as the panel comes in. For
    // contestant 2 these are plays 3 and 4 overall, hence 2c - 1 here and 2c further down.
    EXPECT_NEAR(playedAt("panel entry.mp3", 2 * c - 1), walk + 3.1, 0.03);

    // While the panel slides in, its rows are closed.
    runTo(walk + 5.0);
    // At 5.0 s the panel has been moving since about 4.6 s and does not stand until 5.6 s, so this
    // tap falls in the middle of the slide.
    tapNode(show_->getRow(1));
    EXPECT_FALSE(busy());
    runTo(walk + kPanelOpen + 0.05);
    EXPECT_NEAR(playedAt("panel entry.mp3", 2 * c), walk + 4.6, 0.03);
    EXPECT_EQ(show_->getPanel()->getTag(), 1);
    EXPECT_EQ(show_->getPanel()->getPosition(), engine::Vec2(0, 0));

    // One choice per contestant: the row of contestant c, and nothing from a second tap.
    const int row = c % 3 + 1;
    // Contestants 1, 2 and 3 take rows 2, 3 and 1, so every row is chosen once in the round.
    const int line = show_->getRowLabel(row)->getTag();
    tapNode(show_->getRow(row));
    double chosen = h_.time();
    EXPECT_TRUE(busy());
    EXPECT_EQ(show_->getChosenLine(), line);
    // Another row's circle is tapped, for example circle 3 after row 2, so a second choice that
    // got through would change the chosen line.
    tapNode(show_->getCircle(row % 3 + 1));
    EXPECT_EQ(show_->getChosenLine(), line);
    runTo(chosen + 0.25);
    EXPECT_FLOAT_EQ(show_->getTick(row)->getScale(), 1.0f);

    runTo(chosen + 1.05);
    EXPECT_EQ(plays(Proposeview::LineVoice(line)), 1);
    EXPECT_NEAR(playedAt(Proposeview::LineVoice(line)), chosen + 1.0, 0.03);
    EXPECT_EQ(track1(man), "Idle_to_propose");
    runTo(chosen + 3.05);
    EXPECT_EQ(show_->getPanel()->getPosition(), engine::Vec2(0, -1500));
    EXPECT_EQ(show_->getPanel()->getTag(), 0);
    EXPECT_FALSE(busy());
    EXPECT_FLOAT_EQ(show_->getTick(row)->getScale(), 0.0f);

    // The girl answers after the line's seconds; the rose goes to her.
    const double answer = chosen + 1.0 + Proposeview::LineSeconds(line);
    // The checks just before and just after the answer pin its start to a tenth of a second. A
    // line of 4.52 s puts it 5.52 s after the tap.
    runTo(answer - 0.05);
    EXPECT_NE(track1(show_->getGirl()), "Pose_step_1");
    runTo(answer + 0.05);
    EXPECT_EQ(track1(show_->getGirl()), "Pose_step_1");
    EXPECT_EQ(man->findSlot("Rose")->color.a, 1.0f);
    runTo(answer + 1.35);
    EXPECT_EQ(man->findSlot("Rose")->color.a, 0.0f);
    EXPECT_EQ(track1(man), "Propose_Idle_EB");
    EXPECT_EQ(track1(show_->getGirl()), "Pose_step_2");

    // He turns and walks off; the side panel leaves with him.
    runTo(answer + 3.55);
    // The negative x scale mirrors him to face the way he leaves, with his size still 0.3.
    EXPECT_FLOAT_EQ(man->getScaleX(), -0.3f);
    EXPECT_EQ(track1(man), "Walk_step_1");
    runTo(answer + 6.65);
    EXPECT_NEAR(man->getPositionX(), -230, 0.01f);
    EXPECT_NEAR(show_->getParticlePanel()->getPositionX(), 1461, 0.01f);
    // The next turn starts 8.5 s after the answer: 3.5 s until he turns and 5.0 s for his exit and
    // the pause. After the third man this is the moment of the stars.
    walk = answer + 3.5 + 5.0;
  }

  // After the third: the stars at once, board 6 three seconds later.
  runTo(walk + 0.05);
  EXPECT_EQ(plays("PARTICLE.mp3"), 1);
  // The board number must not change together with the stars, only when the board itself is
  // opened.
  EXPECT_EQ(WhichScoreBoard, 1);
  runTo(walk + 3.05);
  EXPECT_EQ(WhichScoreBoard, 6);
  JudgeScoreView* board = nullptr;
  for (engine::Node* child : show_->getChildren()) {
    if (auto* found = dynamic_cast<JudgeScoreView*>(child)) board = found;
  }
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->getLocalZOrder(), 1000);
  runFor(0.6);
  EXPECT_EQ(plays("Oh how romantic!! All the contestants proposed beautifully.mp3"), 1);
  // Checked at the end, so that it covers every animation and asset used in the whole round.
  EXPECT_EQ(log.count("no such animation"), 0);
  EXPECT_EQ(log.count("missing asset"), 0);
}

TEST_F(ProposalTest, TheChosenLineDecidesTheVoiceAndTheWaitBeforeTheGirlAnswers) {
  struct Case {
    int line;
    const char* voice;
    double wait;
  };
  for (Case each : {Case{4, "4. Girl, I am madly in love with you.mp3", 4.52},
                    Case{1, "1. Hey! Do you know, what_.mp3", 10.49}}) {
    SCOPED_TRACE(each.line);
    // Every case plays in its own show, because a contestant accepts one choice only. The local
    // pointer is used from here on, not show_.
    Proposeview* show = open<Proposeview>(&Proposeview::createScene, 13);
    double start = skipCard(show->getIntroduction());
    runTo(start + kFirstWalk + kPanelOpen + 0.05);
    // The rows are shuffled, so the wanted line is forced by retagging the label. The tap reads
    // the tag, and the text on the label plays no part.
    show->getRowLabel(2)->setTag(each.line);
    tapNode(show->getRow(2));
    double chosen = h_.time();
    runTo(chosen + 1.0 + each.wait - 0.05);
    EXPECT_NEAR(playedAt(each.voice), chosen + 1.0, 0.03);
    EXPECT_NE(track1(show->getGirl()), "Pose_step_1");
    runTo(chosen + 1.0 + each.wait + 0.05);
    EXPECT_EQ(track1(show->getGirl()), "Pose_step_1");
  }
}

TEST_F(ProposalTest, TheThumbsShowerPetalsWheneverTheSidePanelIsInView) {
  double start = skipCard(show_->getIntroduction());
  // The side panel slides in as the contestant arrives, moving 500 to the left, so it is checked
  // 0.55 s after his 3.1 s walk.
  runTo(start + kFirstWalk + 3.1 + 0.55);
  // The side panel is in; a drag anywhere moves nothing.
  EXPECT_NEAR(show_->getParticlePanel()->getPositionX(), 1461 + 127 - 500, 0.01f);
  engine::Vec2 panel = show_->getPanel()->getPosition();
  h_.touchDown({300, 300});
  h_.touchMove({500, 200});
  h_.touchUp({500, 200});
  EXPECT_EQ(show_->getPanel()->getPosition(), panel);

  struct Case {
    int thumb;
    const char* lit;
    const char* other;
  };
  const Case cases[] = {
      {1, "Proposeview_PanelThumb1_1.png", "Proposeview_PanelThumb2.png"},
      {2, "Proposeview_PanelThumb2_1.png", "Proposeview_PanelThumb1.png"},
      {1, "Proposeview_PanelThumb1_1.png", "Proposeview_PanelThumb2.png"},
  };
  int yellow = 0, rose = 0;
  // Thumb 1 comes back as the third case to show that the lit picture moves back and that showers
  // add up: yellow runs 1, 1, 2 and rose 0, 1, 1.
  for (const Case& each : cases) {
    SCOPED_TRACE(each.thumb);
    tapNode(show_->getThumb(each.thumb));
    (each.thumb == 1 ? yellow : rose) += 1;
    EXPECT_EQ(pictureOf(show_->getThumb(each.thumb)), each.lit);
    EXPECT_EQ(pictureOf(show_->getThumb(3 - each.thumb)), each.other);
    EXPECT_EQ(showers("Proposeview_Petal"), yellow);
    EXPECT_EQ(showers("Proposeview_RosePetal"), rose);
    // Touch is off for a second after each thumb.
    EXPECT_FALSE(show_->isTouchEnabled());
    // This tap falls within the closed second. The picture shows that it was ignored, and a shower
    // started by it would upset the count in the next case.
    tapNode(show_->getThumb(3 - each.thumb));
    EXPECT_EQ(pictureOf(show_->getThumb(each.thumb)), each.lit);
    runFor(1.05);
    EXPECT_TRUE(show_->isTouchEnabled());
  }

  // During a proposal too.
  runTo(start + kFirstWalk + kPanelOpen + 0.05);
  tapNode(show_->getRow(1));
  // The voice starts 1.0 s after the choice, so at 1.5 s the proposal is being spoken when the
  // thumb is tapped.
  runFor(1.5);
  tapNode(show_->getThumb(2));
  EXPECT_EQ(pictureOf(show_->getThumb(2)), "Proposeview_PanelThumb2_1.png");
  EXPECT_EQ(showers("Proposeview_RosePetal"), rose + 1);
}

}  // namespace
