/*
 * Tests command-line parsing, the check of the data folder and the help text. The parser hands
 * back a value that tests false on failure and puts the reason in the error string passed to it,
 * so the tests look at both. The folder check works on real files in a temporary directory, with
 * names built from process ids.
 */
#include "platform/desktop/options.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {
using desktop::Options;
using desktop::parseOptions;

TEST(Options, DefaultsAndEveryOption) {
  std::string error;
  auto defaults = parseOptions({}, error);
  ASSERT_TRUE(defaults) << error;
  // 5:3, the shape the screens are laid out for.
  EXPECT_EQ(defaults->windowWidth, 1280);
  EXPECT_EQ(defaults->windowHeight, 768);
  // Kept beside the size so that the default can be told from the same size asked for on the
  // command line.
  EXPECT_FALSE(defaults->windowGiven);
  EXPECT_FALSE(defaults->headless);
  // One check covers four fields: seconds, frames and seed count as true once they hold a value,
  // and help is a plain flag.
  EXPECT_FALSE(defaults->seconds || defaults->frames || defaults->seed || defaults->help);

  // Values come as arguments of their own, after their option. Help stands last and does not wipe
  // out what was read before it.
  auto all = parseOptions({"--window", "640x480",  "--assets",     "a",          "--data-dir",
                           "d",        "--seed",   "42",           "--headless", "--seconds",
                           "2.5",      "--frames", "90",           "--script",   "s.txt",
                           "--trace",  "t.txt",    "--screenshot", "out.png",    "--help"},
                          error);
  ASSERT_TRUE(all) << error;
  EXPECT_EQ(all->windowWidth, 640);
  EXPECT_EQ(all->windowHeight, 480);
  EXPECT_TRUE(all->windowGiven);
  EXPECT_EQ(all->assetsDir, "a");
  EXPECT_EQ(all->dataDir, "d");
  EXPECT_EQ(all->seed, 42u);
  EXPECT_TRUE(all->headless);
  EXPECT_EQ(all->seconds, 2.5);
  EXPECT_EQ(all->frames, 90);
  EXPECT_EQ(all->scriptFile, "s.txt");
  EXPECT_EQ(all->traceFile, "t.txt");
  EXPECT_EQ(all->screenshotFile, "out.png");
  EXPECT_TRUE(all->help);
}

// The messages are compared whole, so their wording is part of what is tested. The two spellings
// of help count as one option, and the message names the one met second: "--help", "-h" complains
// about "-h".
TEST(Options, BadArgumentsAreNamed) {
  struct Case {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"--fullscreen"}, "unknown argument: --fullscreen"},
      {{"--window", "800"}, "--window wants WIDTHxHEIGHT, got 800"},
      {{"--window", "0x600"}, "--window wants WIDTHxHEIGHT, got 0x600"},
      {{"--window", "800x-6"}, "--window wants WIDTHxHEIGHT, got 800x-6"},
      {{"--seed", "-1"}, "--seed wants a number, got -1"},
      {{"--seconds", "soon"}, "--seconds wants a number of seconds, got soon"},
      {{"--seconds", "nan"}, "--seconds wants a number of seconds, got nan"},
      {{"--frames", "-3"}, "--frames wants a count, got -3"},
      // Plain decimals only: nothing a reader could take for another number.
      {{"--seconds", "0x10"}, "--seconds wants a number of seconds, got 0x10"},
      {{"--seconds", " 3"}, "--seconds wants a number of seconds, got  3"},
      {{"--seconds", "1e3"}, "--seconds wants a number of seconds, got 1e3"},
      {{"--seed", "0x10"}, "--seed wants a number, got 0x10"},
      {{"--frames", " 3"}, "--frames wants a count, got  3"},
      // A repeated option is refused, never quietly the last one.
      {{"--seconds", "1", "--seconds", "2"}, "--seconds is given more than once"},
      {{"--help", "-h"}, "-h is given more than once"},
      {{"--assets", "a", "--headless", "--assets", "b"}, "--assets is given more than once"},
      {{"--headless", "--trace"}, "--trace needs a value"},
      // A forgotten value must not swallow the next option.
      {{"--trace", "--headless"}, "--trace needs a value, got the option --headless"},
      {{"--script", "-h"}, "--script needs a value, got the option -h"},
      // An empty folder name would quietly mean the user's own folder.
      {{"--data-dir", ""}, "--data-dir needs a name, got an empty one"},
      {{"--assets", ""}, "--assets needs a name, got an empty one"},
      {{"--screenshot", ""}, "--screenshot needs a name, got an empty one"},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so a message left by the case before cannot pass for this one's.
    std::string error;
    EXPECT_FALSE(parseOptions(c.args, error)) << c.error;
    EXPECT_EQ(error, c.error);
  }
}

TEST(Options, TheWriteCheckNeverWritesThroughAPlantedLinkAndClearsProbesOfEndedRuns) {
  namespace fs = std::filesystem;
  // The process id keeps runs at the same time apart, and the removal that follows clears what an
  // ended run with the same id may have left.
  fs::path dir = fs::temp_directory_path() / ("zen_options_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // check runs.
  std::ofstream(dir / "victim.txt") << "precious";
  // The link carries this process's id in a probe-like name and points at the file above. A check
  // that opened that name for writing would go through it and change "precious".
  fs::create_symlink(dir / "victim.txt",
                     dir / (".zentavo-write-check-" + std::to_string(::getpid())));
  // The child ends at once and is waited for, which yields a process id that no longer belongs to
  // a running process.
  pid_t child = ::fork();
  // Leaving by _exit skips the exit handlers and the flushing of buffers copied from the parent,
  // so the child adds nothing to the test's output.
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  // Named after the ended child, this leftover is one the check has to delete.
  fs::path stale = dir / (".zentavo-write-check-" + std::to_string(child) + ".a1b2c3");
  std::ofstream(stale) << "x";

  Options options;
  options.dataDir = dir.string();
  std::string error;
  // The link must not make the check fail either: the folder can be written to.
  EXPECT_TRUE(desktop::checkFolders(options, error)) << error;
  std::ifstream victim(dir / "victim.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(victim), {}), "precious");
  EXPECT_FALSE(fs::exists(stale));
  fs::remove_all(dir);
}

TEST(Options, HelpNamesEveryOption) {
  std::string text = desktop::usage();
  for (const char* option :
       {"--window WxH", "--assets DIR", "--data-dir DIR", "--seed N", "--headless", "--seconds S",
        "--frames N", "--script FILE", "--trace FILE", "--screenshot FILE", "--help"}) {
    // The search includes the placeholder of the value, so renaming "WxH" in the help text fails
    // here as well.
    EXPECT_NE(text.find(option), std::string::npos) << option;
  }
  // A player's controls, and what a script's lines hold.
  for (const char* part :
       {"mouse is the finger", "Escape or Backspace is the back", "design units",
        "seconds of game time", "T tap X Y", "T down X Y", "T move X Y", "T up X Y",
        "T drag X1 Y1 X2 Y2 D", "T back", "T background", "T foreground", "T screenshot FILE"}) {
    EXPECT_NE(text.find(part), std::string::npos) << part;
  }
}

}  // namespace
