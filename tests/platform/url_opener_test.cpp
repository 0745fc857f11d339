/*
 * Checks which addresses openURL lets through and how the xdg-open launcher passes them on. The
 * first fixture installs a recorder as the process-wide opener, so accepted addresses are noted
 * instead of opened, and the log and trace show the rest. The second runs the launcher itself
 * against a script found through a changed PATH. Both fixtures change process-wide settings and
 * put usable ones back in TearDown.
 */
#include "platform/engine/url_opener.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/log.h"
#include "platform/engine/trace.h"
#include "platform/engine/url_opener_recorder.h"
#include "platform/engine/url_opener_xdg.h"

namespace {
namespace fs = std::filesystem;

class UrlOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto recorder = std::make_unique<engine::UrlOpenerRecorder>();
    // Ownership moves to the global opener on the next line. This pointer is good until TearDown
    // installs another one.
    recorder_ = recorder.get();
    engine::setUrlOpener(std::move(recorder));
    engine::setLogToStderr(false);
  }
  void TearDown() override {
    // Leaves a recorder in place, so that a later test in this process cannot open a real browser
    // by accident.
    engine::setUrlOpener(std::make_unique<engine::UrlOpenerRecorder>());
    // A test's sink may refer to that test's local variables, so it must not stay installed.
    engine::setTraceSink({});
    engine::setLogToStderr(true);
  }
  engine::UrlOpenerRecorder* recorder_ = nullptr;
};

TEST_F(UrlOpenerTest, RefusesAnythingButAWebAddress) {
  // Covers other schemes, near misses of the web ones, a missing host, a leading space or dash,
  // and control characters inside the address.
  for (std::string bad : {"file:///etc/passwd", "javascript:alert(1)", "mailto:a@b.org", "",
                          "http://", "https:/example.org", " https://example.org",
                          "ftp://example.org", "https://example.org/\npage", "http://a\x7f",
                          "-https://example.org", "httpx://example.org"}) {
    SCOPED_TRACE(bad);
    engine::LogCapture log;
    EXPECT_FALSE(engine::openURL(bad));
    EXPECT_TRUE(log.contains("refusing"));
  }
  EXPECT_TRUE(recorder_->urls().empty());
}

TEST_F(UrlOpenerTest, HandsWebAddressesOverAsGivenAndTracesThem) {
  std::vector<std::string> traced;
  engine::setTraceSink([&](std::string_view kind, std::string_view detail) {
    if (kind == "url") traced.emplace_back(detail);
  });
  // The scheme is matched in any letter case but passed on as written, and shell characters are
  // neither escaped nor refused.
  std::vector<std::string> good = {"HTTPS://Example.org/privacy",
                                   "http://store.example/app?id=1&x='a b';$(rm)"};
  for (const std::string& url : good) EXPECT_TRUE(engine::openURL(url));
  EXPECT_EQ(recorder_->urls(), good);
  EXPECT_EQ(traced, good);

  // The opener now reports failure, which openURL must both return and log, in words other than
  // those of a refusal.
  recorder_->setResult(false);
  engine::LogCapture log;
  EXPECT_FALSE(engine::openURL("https://example.org"));
  EXPECT_TRUE(log.contains("could not open"));
}

// xdg-open is found through PATH; a stand-in writes down the arguments it was given.
class XdgUrlOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs that go on at the same time out of each other's folder.
    dir_ = fs::temp_directory_path() / ("zen_xdg_" + std::to_string(::getpid()));
    fs::create_directories(dir_ / "bin");
    const char* path = std::getenv("PATH");
    // Copied into a string because the pointer from getenv may go stale once setenv changes the
    // variable.
    savedPath_ = path ? path : "";
    engine::setLogToStderr(false);
  }
  void TearDown() override {
    ::setenv("PATH", savedPath_.c_str(), 1);
    engine::setLogToStderr(true);
    fs::remove_all(dir_);
  }
  fs::path dir_;
  std::string savedPath_;
};

TEST_F(XdgUrlOpenerTest, PassesTheAddressAsOneArgumentWithoutAShell) {
  fs::path script = dir_ / "bin" / "xdg-open";
  // The script writes the number of arguments, a line break and the first argument with nothing
  // after it. It names /bin/sh in full, since PATH will hold nothing but the test's own folder.
  std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n%s' \"$#\" \"$1\" > '"
                        << (dir_ / "args").string() << "'\n";
  // A newly written file is not executable, and xdg-open has to be.
  fs::permissions(script, fs::perms::owner_all);
  ::setenv("PATH", (dir_ / "bin").c_str(), 1);

  // A shell would split this at the spaces and expand $(id) and the backquotes; the script must
  // receive it unchanged as one argument.
  std::string url = "https://example.org/a b;echo hacked>x?q=$(id)&r=`id`|'\"";
  EXPECT_TRUE(engine::XdgUrlOpener(true).open(url));
  // Read as soon as open returns, so this relies on the script having finished by then.
  std::ifstream in(dir_ / "args");
  std::stringstream args;
  args << in.rdbuf();
  EXPECT_EQ(args.str(), "1\n" + url);
  EXPECT_FALSE(fs::exists(dir_ / "x"));
}

// The bin folder exists but is empty in this test, so the search through PATH finds no xdg-open.
TEST_F(XdgUrlOpenerTest, MissingXdgOpenIsLoggedAndRefused) {
  ::setenv("PATH", (dir_ / "bin").c_str(), 1);
  engine::LogCapture log;
  EXPECT_FALSE(engine::XdgUrlOpener(true).open("https://example.org"));
  EXPECT_TRUE(log.contains("cannot start xdg-open"));
}

}  // namespace
