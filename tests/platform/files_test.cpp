/*
 * Tests how files are read and how asset names are turned into paths, on a small tree with a
 * "pack" folder as the only search path and other files beside it. The first test reads by direct
 * path and checks the size limit and the kind of file. The second goes through the Files singleton
 * and checks that a name cannot lead out of the pack. As the singleton keeps its search paths and
 * its record of reported names between tests, the fixture resets both before and after.
 */
#include "platform/engine/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/log.h"

namespace {
namespace fs = std::filesystem;
using engine::Files;

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("zentavo-files-" + std::to_string(::getpid()));
    // A folder left by an earlier process with the same id would bring its old files along.
    fs::remove_all(root_);
    fs::create_directories(root_ / "pack" / "sub");
    saved_ = Files::instance().searchPaths();
    Files::instance().setSearchPaths({(root_ / "pack").string()});
    // A name is reported only once, so one remembered from another test would log nothing here.
    Files::instance().forgetReportedMissing();
  }
  void TearDown() override {
    Files::instance().setSearchPaths(saved_);
    Files::instance().forgetReportedMissing();
    fs::remove_all(root_);
  }
  void write(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  fs::path root_;
  std::vector<std::string> saved_;
};

TEST_F(FilesTest, OnlyRegularFilesWithinTheLimitAreRead) {
  write(root_ / "small.txt", "hello");
  // One byte over the limit of 100 used below.
  write(root_ / "big.txt", std::string(101, 'x'));
  // Opening a FIFO for reading normally blocks until a writer comes, and none ever does here.
  ASSERT_EQ(::mkfifo((root_ / "fifo").c_str(), 0600), 0);
  const struct {
    std::string path;
    const char* why;  // empty: read
  } cases[] = {
      {(root_ / "small.txt").string(), ""},
      {(root_ / "big.txt").string(), "larger than the limit of 100 bytes"},
      // Neither blocks nor runs out of memory.
      {(root_ / "fifo").string(), "not a regular file"},
      {"/dev/zero", "not a regular file"},
      {root_.string(), "not a regular file"},
      {(root_ / "none").string(), "No such file or directory"},
  };
  for (const auto& c : cases) {
    std::string why;
    auto content = engine::readRegularFile(c.path, 100, why);
    EXPECT_EQ(content.has_value(), *c.why == '\0') << c.path;
    // One comparison covers both outcomes: the text if the file was read, otherwise the reason for
    // refusing it.
    EXPECT_EQ(content ? *content : why, content ? "hello" : c.why) << c.path;
  }
}

TEST_F(FilesTest, NamesResolveOnlyInsideTheAssetFolder) {
  write(root_ / "pack" / "in.png", "p");
  write(root_ / "pack" / "sub" / "deep.png", "d");
  write(root_ / "outside.png", "o");
  fs::path cwd = fs::current_path();
  // Makes outside.png reachable by its bare name from the current directory, so finding it would
  // show that the lookup strays beyond the search paths.
  fs::current_path(root_);
  const struct {
    std::string name;
    std::string found;  // empty: refused or missing
    const char* logged;
  } cases[] = {
      {"in.png", (root_ / "pack" / "in.png").string(), nullptr},
      {"sub/../in.png", (root_ / "pack" / "in.png").string(), nullptr},
      {(root_ / "pack" / "sub" / "deep.png").string(),
       (root_ / "pack" / "sub" / "deep.png").string(), nullptr},
      {"../outside.png", "", "asset outside the asset folder refused: ../outside.png"},
      {"sub/../../outside.png", "",
       "asset outside the asset folder refused: sub/../../outside.png"},
      {(root_ / "outside.png").string(), "", "asset outside the asset folder refused: "},
      // In the current directory but not in the pack.
      {"outside.png", "", nullptr},
  };
  for (const auto& c : cases) {
    engine::LogCapture log;
    EXPECT_EQ(Files::instance().fullPathFor(c.name), c.found) << c.name;
    // Refuses the same name a second time, yet the check below expects a single line for both
    // calls.
    EXPECT_EQ(Files::instance().read(c.name).has_value(), !c.found.empty()) << c.name;
    if (c.logged) {
      ASSERT_EQ(log.lines().size(), 1u) << c.name;
      // Only the start is compared, since the absolute path changes with the temporary folder.
      EXPECT_TRUE(log.lines()[0].starts_with(c.logged)) << log.lines()[0];
    } else {
      EXPECT_TRUE(log.lines().empty()) << c.name;
    }
  }
  fs::current_path(cwd);
}

}  // namespace
