// The list of level scripts that the end-to-end tests, the benchmarks and the storm read.

#include "tests/harness/level_scripts.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// `text` written to a file of its own; answers its path.
std::string Written(const std::string& text) {
  // The process id keeps test programs running at the same time apart, and the counter keeps files
  // of one process apart: its first two paths end in _0 and _1.
  static int made = 0;
  std::string path = (std::filesystem::temp_directory_path() /
                      ("zen_levels_" + std::to_string(getpid()) + "_" + std::to_string(made++)))
                         .string();
  // The unnamed stream closes at the end of this statement, so the text is on disk before the
  // caller gets the path.
  std::ofstream(path) << text;
  return path;
}

TEST(LevelScripts, ReadsNameSecondsAndButtonSkippingCommentsAndBlankLines) {
  std::string error;
  std::string path = Written("# a comment\n\nlevel1  192  1\n  level8_corn 172.5 8\n");
  auto scripts = harness::LoadLevelScripts(path, error);
  // Removed before the assertions, since a failed ASSERT leaves the test at once and would leave
  // the file behind.
  std::filesystem::remove(path);
  ASSERT_TRUE(scripts) << error;
  ASSERT_EQ(scripts->size(), 2u);
  EXPECT_EQ((*scripts)[0].name, "level1");
  EXPECT_EQ((*scripts)[0].seconds, 192);
  EXPECT_EQ((*scripts)[0].button, 1);
  EXPECT_EQ((*scripts)[1].name, "level8_corn");
  EXPECT_EQ((*scripts)[1].seconds, 172.5);
  EXPECT_EQ((*scripts)[1].button, 8);
}

TEST(LevelScripts, RefusesALineThatIsNotNameSecondsButtonNamingIt) {
  // In turn: no button, button 0, button 12, zero seconds, seconds that are no number, and a
  // fourth field.
  for (const char* line : {"level1 192", "level1 192 0", "level1 192 12", "level1 0 1",
                           "level1 soon 1", "level1 192 1 extra"}) {
    SCOPED_TRACE(line);
    std::string error;
    std::string path = Written(std::string("level2 156 2\n") + line + "\n");
    EXPECT_FALSE(harness::LoadLevelScripts(path, error));
    std::filesystem::remove(path);
    EXPECT_EQ(error, path + ":2: not NAME SECONDS BUTTON: " + line);
  }
}

TEST(LevelScripts, AFileThatCannotBeReadIsAnError) {
  std::string error;
  EXPECT_FALSE(harness::LoadLevelScripts("/no/such/levels.txt", error));
  EXPECT_EQ(error, "/no/such/levels.txt: cannot be read");
}

}  // namespace
