/*
 * Checks the cache that keeps parsed skeleton data in the table mydata and its bookkeeping in the
 * settings, keyed by atlas path. On a miss the files are parsed, the data goes into the slot
 * SpineIndex names, and a flag, the slot number and the path are saved. A hit needs both the flag
 * and data in the slot, and gives back the same shared object. The fixture launches the game
 * before every test, and the tests then compare the saved entries, the table and the log lines;
 * the node tests build on the same shared data.
 */
#include "game/foundation/skeleton_data_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "game/foundation/game_application.h"
#include "game/foundation/game_state.h"
#include "game/shell/splash_screen.h"
#include "platform/engine/director.h"
#include "platform/engine/log.h"
#include "platform/engine/settings.h"
#include "platform/skeleton/skeleton_animation.h"
#include "platform/skeleton/skeleton_data.h"
#include "tests/harness/harness.h"

namespace {
using engine::SettingEntries;
using engine::SettingValue;

std::string fixture(const std::string& name) {
  return std::string(ZEN_TEST_FIXTURES) + "/skeleton_cache/" + name;
}

const std::string kAtlas = fixture("box.atlas");
const std::string kFirst = fixture("first.json");
const std::string kSecond = fixture("second.json");

// Gives -1 for a bone that is not there, which no expected position here equals.
float boneX(const skeleton::SkeletonData& data, const char* bone) {
  const skeleton::BoneData* found = data.findBone(bone);
  return found ? found->x : -1.0f;
}

class SkeletonDataCacheTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(h_.launch(app_)); }

  // A test that compares the entries with an earlier state copies them first, as with before and
  // full.
  const SettingEntries& saved() { return h_.settings().saved(); }

  harness::Harness h_;
  GameApplication app_{&SplashScreen::createScene};
};

TEST_F(SkeletonDataCacheTest, AMissParsesTheFilesAndKeepsTheBookkeepingInOneFlush) {
  engine::LogCapture log;
  const int flushes = h_.settings().saveCount();
  auto data = SkeletonDataCache::loadData(kFirst, kAtlas, 2.0f);
  // The bookkeeping takes several writes but is saved once.
  EXPECT_EQ(h_.settings().saveCount(), flushes + 1);
  ASSERT_NE(data, nullptr);
  // The bone stands at 10 in the file's own scale, as the next test shows, so a scale of 2 puts it
  // at 20.
  EXPECT_FLOAT_EQ(boneX(*data, "first"), 20.0f);
  EXPECT_EQ(mydata[1], data);
  EXPECT_EQ(log.lines(), std::vector<std::string>{"1 Created From File index"});

  // The whole set is compared, so an entry too many fails as well. The load used slot 1 and left
  // SpineIndex at 2; it filed the path under "1000" and left SpineResetData at 1001.
  SettingEntries expected = {
      {"SpineIndex", 2},
      {"IsAppOpenFirsTime_Spine", false},
      {"SpineResetData", 1001},
      {"AdScaleRatio", 1.0f},
      {"Scale_Ratio", 1.0f},
      {"Ad_Gravity_Bottom", false},
      {"SpineDataFlag_" + kAtlas, true},
      {"SpineDataIndexNumber_" + kAtlas, 1},
      {"1000", kAtlas},
  };
  EXPECT_EQ(saved(), expected);
}

TEST_F(SkeletonDataCacheTest, AHitGivesTheFirstLoadsDataWhateverTheJsonAndScale) {
  auto first = SkeletonDataCache::loadData(kFirst, kAtlas, 1.0f);
  ASSERT_NE(first, nullptr);
  SettingEntries afterMiss = saved();
  const int flushes = h_.settings().saveCount();
  engine::LogCapture log;

  auto second = SkeletonDataCache::loadData(kSecond, kAtlas, 3.0f);
  EXPECT_EQ(h_.settings().saveCount(), flushes);
  EXPECT_EQ(second, first);
  // The second call asks for scale 3 and another file, yet the bone is at 10 and not 30, and the
  // bone named "second" is missing: neither argument counts on a hit.
  EXPECT_FLOAT_EQ(boneX(*second, "first"), 10.0f);
  EXPECT_EQ(second->findBone("second"), nullptr);
  EXPECT_EQ(log.lines(), std::vector<std::string>{kAtlas + " Created From Cache Animations "});
  EXPECT_EQ(saved(), afterMiss);
}

TEST_F(SkeletonDataCacheTest, EachDistinctAtlasPathTakesTheNextSlot) {
  // The key is the path as given: another spelling of the same file is another atlas.
  const std::string other = std::string(ZEN_TEST_FIXTURES) + "/skeleton_cache/./box.atlas";
  auto first = SkeletonDataCache::loadData(kFirst, kAtlas, 1.0f);
  auto second = SkeletonDataCache::loadData(kSecond, other, 1.0f);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(mydata[2], second);
  // The second atlas takes slot 2 and is filed under "1001", after which the counters stand at 3
  // and 1002.
  EXPECT_EQ(saved().at("SpineDataIndexNumber_" + other), SettingValue(2));
  EXPECT_EQ(saved().at("1001"), SettingValue(other));
  EXPECT_EQ(saved().at("SpineResetData"), SettingValue(1002));
  EXPECT_EQ(saved().at("SpineIndex"), SettingValue(3));
}

TEST_F(SkeletonDataCacheTest, MissingOrBrokenFilesGiveNothingAndStoreNothing) {
  const SettingEntries before = saved();
  // Two cases fail on the skeleton file and two on the atlas; either way the load gives null, logs
  // the failure and leaves the settings alone.
  const struct {
    std::string json, atlas;
  } cases[] = {
      {fixture("broken.json"), kAtlas},
      {fixture("absent.json"), kAtlas},
      {kFirst, fixture("absent.atlas")},
      {kFirst, std::string(ZEN_TEST_FIXTURES) + "/skeleton/broken.atlas"},
  };
  for (const auto& c : cases) {
    engine::LogCapture log;
    EXPECT_EQ(SkeletonDataCache::loadData(c.json, c.atlas, 1.0f), nullptr) << c.json;
    EXPECT_TRUE(log.contains("skeleton cache: no skeleton from")) << c.json;
    EXPECT_FALSE(log.contains("Created From")) << c.json;
    EXPECT_EQ(saved(), before) << c.json;
  }
  // The whole table is still empty, so the four failures used up no slot, and the good load below
  // gets slot 1.
  for (const auto& slot : mydata) EXPECT_EQ(slot, nullptr);
  // A later good load of the same atlas is an ordinary first miss.
  engine::LogCapture log;
  EXPECT_NE(SkeletonDataCache::loadData(kFirst, kAtlas, 1.0f), nullptr);
  EXPECT_TRUE(log.contains("1 Created From File index"));
}

TEST_F(SkeletonDataCacheTest, AFlagWithoutUsableDataIsAMiss) {
  // Slot 5 is within the table but empty, 0 and -1 lie below the first slot handed out, and 200
  // and 100000 lie beyond the last one, 199. None may be taken for a hit.
  for (int slot : {5, 0, -1, 200, 100000}) {
    engine::Settings::instance().setBool("SpineDataFlag_" + kAtlas, true);
    engine::Settings::instance().setInt("SpineDataIndexNumber_" + kAtlas, slot);
    // The load ignores the stale number and takes the next free slot, so this is read before the
    // call.
    int next = engine::Settings::instance().getInt("SpineIndex");
    engine::LogCapture log;
    auto data = SkeletonDataCache::loadData(kFirst, kAtlas, 1.0f);
    ASSERT_NE(data, nullptr) << slot;
    EXPECT_EQ(mydata[next], data) << slot;
    EXPECT_EQ(log.lines(),
              std::vector<std::string>{std::to_string(next) + " Created From File index"});
    // Forget the data, keeping the flag: the next round is a stale hit again.
    mydata[next].reset();
  }
}

TEST_F(SkeletonDataCacheTest, BeyondTheLastSlotAtlasesAreParsedWithoutCaching) {
  // The process id keeps test runs that go on at the same time out of each other's folder.
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("zen_cache_atlases_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  auto atlasNamed = [&](int i) {
    std::filesystem::path path = dir / ("atlas_" + std::to_string(i) + ".atlas");
    // The cache goes by path, so copies of one atlas under different names count as different
    // atlases. A name asked for again finds its copy already made.
    if (!std::filesystem::exists(path)) std::filesystem::copy_file(kAtlas, path);
    return path.string();
  };
  engine::setLogToStderr(false);
  // Slots 1 to 199 are filled here, which takes SpineIndex from 1 to 200 and SpineResetData from
  // 1000 to 1199.
  for (int i = 1; i <= 199; ++i)
    ASSERT_NE(SkeletonDataCache::loadData(kFirst, atlasNamed(i), 1), nullptr);
  engine::setLogToStderr(true);
  EXPECT_EQ(saved().at("SpineIndex"), SettingValue(200));
  EXPECT_EQ(saved().at("SpineResetData"), SettingValue(1199));
  const SettingEntries full = saved();

  const std::string last = atlasNamed(200);
  // The second round shows that the extra atlas is parsed anew each time: it logs the same line
  // again, not a hit, and the settings stay as they were.
  for (int round = 0; round < 2; ++round) {
    engine::LogCapture log;
    auto data = SkeletonDataCache::loadData(kFirst, last, 1);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(log.lines(),
              std::vector<std::string>{"skeleton cache: full, " + last + " is not cached"});
    EXPECT_EQ(saved(), full);
  }
  // The cached ones still hit.
  engine::LogCapture log;
  // The other skeleton file is passed on purpose: the data of slot 199 comes back all the same.
  EXPECT_EQ(SkeletonDataCache::loadData(kSecond, atlasNamed(199), 1), mydata[199]);
  EXPECT_TRUE(log.contains("Created From Cache Animations"));

  // The next launch clears every flag the run set.
  GameApplication relaunched{&SplashScreen::createScene};
  ASSERT_TRUE(h_.launch(relaunched));
  for (int i = 1; i <= 199; ++i) {
    // The flags stay in the settings with the value false; they are not erased.
    EXPECT_EQ(saved().at("SpineDataFlag_" + atlasNamed(i)), SettingValue(false)) << i;
  }
  // The atlas that found no slot never got a flag, so there was none to clear.
  EXPECT_EQ(saved().count("SpineDataFlag_" + last), 0u);
  std::filesystem::remove_all(dir);
}

class SkeletonNodes : public SkeletonDataCacheTest {};

TEST_F(SkeletonNodes, ANodeOnCachedDataOutlivesTheNodeThatLoadedIt) {
  // One frame has to run before the director has a running scene to put the nodes on.
  h_.step();
  engine::Scene* scene = engine::Director::instance().getRunningScene();
  ASSERT_NE(scene, nullptr);
  skeleton::SkeletonAnimation* first = SkeletonDataCache::loadSkeleton(kFirst, kAtlas, 1.0f);
  ASSERT_NE(first, nullptr);
  scene->addChild(first);
  engine::LogCapture log;
  skeleton::SkeletonAnimation* second = SkeletonDataCache::loadSkeleton(kSecond, kAtlas, 1.0f);
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(log.contains(kAtlas + " Created From Cache Animations "));
  // The two nodes share one data object, though the second was asked for with another skeleton
  // file.
  EXPECT_EQ(second->getData(), first->getData());
  scene->addChild(second);
  ASSERT_NE(second->setAnimation(0, "idle", true), nullptr);

  // With the loading node off the scene, three frames run in which the second one goes on playing
  // from the shared data.
  first->removeFromParent();
  h_.stepFrames(3);
  ASSERT_TRUE(second->hasSkeleton());
  EXPECT_NE(second->findBone("first"), nullptr);
  EXPECT_NE(second->getCurrent(0), nullptr);
  // The cache slot still holds the data, so its life does not hang on the node that first loaded
  // it.
  EXPECT_EQ(second->getData(), mydata[1].get());
}

TEST_F(SkeletonNodes, NoNodeFromBrokenFiles) {
  engine::LogCapture log;
  EXPECT_EQ(SkeletonDataCache::loadSkeleton(fixture("broken.json"), kAtlas, 1.0f), nullptr);
  // Two messages are expected: the reason found while parsing, and the cache's own line that no
  // skeleton came of it.
  EXPECT_TRUE(log.contains("not valid JSON"));
  EXPECT_TRUE(log.contains("skeleton cache: no skeleton from"));
}

}  // namespace
