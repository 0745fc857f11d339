#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "platform/desktop/host.h"
#include "platform/engine/log.h"
#include "platform/engine/texture.h"

namespace {

class HostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("zen_host_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    options_.headless = true;
    options_.windowWidth = 512;  // half the demo's design size on each axis
    options_.windowHeight = 384;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string file(const std::string& name, const std::string& text = "") {
    std::string path = (dir_ / name).string();
    if (!text.empty()) std::ofstream(path) << text;
    return path;
  }
  static std::string read(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::filesystem::path dir_;
  desktop::Options options_;
};

TEST_F(HostTest, PlaysAScriptAndWritesPicturesAndTrace) {
  std::string shot = file("shot.png");
  // The demo moves its first ball to a touch; the picture is taken later in the run.
  options_.scriptFile =
      file("input.txt", "0.2 drag 100 600 800 200 0.3\n1.0 screenshot " + shot + "\n");
  options_.traceFile = file("trace.txt");
  options_.screenshotFile = file("end.png");
  options_.seconds = 1.5;
  ASSERT_EQ(desktop::runHost(options_), 0);

  engine::Texture* picture = engine::Texture::createFromFile(shot);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->getPixelsWide(), 512);
  // Design (800, 200) is pixel (400, 284) at half scale: the yellow ball; a corner shows the
  // backdrop.
  EXPECT_EQ(picture->pixelAt(400, 284) >> 8, 0xfac828u);
  EXPECT_EQ(picture->pixelAt(5, 380) >> 8, 0x285aa0u);
  EXPECT_NE(engine::Texture::createFromFile(options_.screenshotFile), nullptr);
  EXPECT_EQ(read(options_.traceFile).rfind("0.017 scene ", 0), 0u);
}

TEST_F(HostTest, RefusesABadScriptWithItsLineNumber) {
  options_.scriptFile = file("bad.txt", "0.5 tap 1 2\n1 wave\n");
  testing::internal::CaptureStderr();
  EXPECT_EQ(desktop::runHost(options_), 2);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("line 2: unknown event 'wave'"), std::string::npos) << err;
}

}  // namespace
