/*
 * Checks what Settings keeps, drops and reports, over a store in a file and over one in memory.
 * Settings is one shared instance, so a test changes what lies behind it by putting a new store in
 * place. The usual path is restart(), some set calls, flush() to write settings.json, and
 * restart() again to read it back. Other tests plant damaged, odd or leftover files first and then
 * look at the values, the folder and the log.
 */
#include "platform/engine/settings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <sstream>

#include "platform/engine/log.h"

namespace {
namespace fs = std::filesystem;
using engine::FileSettingsStore;
using engine::SettingEntries;
using engine::Settings;

// Gives each test a folder of its own and returns the shared Settings to a memory store
// afterwards, so that no later test writes into a folder that is gone.
class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep runs at the same time out of each other's folders.
    dir_ = fs::temp_directory_path() /
           ("zen_settings_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // An earlier run with the same process id may have left its folder behind.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    engine::setLogToStderr(false);
  }
  void TearDown() override {
    // The store is replaced before its folder is removed.
    Settings::instance().useMemoryStore();
    engine::setLogToStderr(true);
    fs::remove_all(dir_);
  }
  // A new store on the same folder: what the next launch sees.
  Settings& restart() {
    // Loading happens here, so a LogCapture must exist before the call to see what it reports.
    // Changes not flushed to the old store are lost. The reference returned is to the same
    // instance each time: `settings` and `next` in the tests below are one object, and what
    // differs is the store behind it.
    Settings::instance().setStore(std::make_unique<FileSettingsStore>(dir_.string()));
    return Settings::instance();
  }
  std::string file() const { return (dir_ / "settings.json").string(); }
  static void write(const std::string& path, const std::string& text) {
    // The stream is a temporary, closed at the end of this statement, so the file is complete when
    // write() returns.
    std::ofstream(path, std::ios::binary) << text;
  }
  // A file that cannot be opened reads as an empty string.
  static std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path dir_;
};

TEST_F(SettingsFile, ValuesOfEveryTypeSurviveARestartUnderAnyKey) {
  Settings& settings = restart();
  settings.setBool("skeleton/cache [0].loaded", true);
  settings.setInt("banner placement", -7);
  settings.setFloat("view.scale ratio", 0.85f);
  settings.setString("", "empty key \"quoted\" \n line");
  settings.setString("ключ", "значение");
  ASSERT_TRUE(settings.flush());

  Settings& next = restart();
  EXPECT_TRUE(next.getBool("skeleton/cache [0].loaded"));
  EXPECT_EQ(next.getInt("banner placement"), -7);
  EXPECT_FLOAT_EQ(next.getFloat("view.scale ratio"), 0.85f);
  EXPECT_EQ(next.getString(""), "empty key \"quoted\" \n line");
  EXPECT_EQ(next.getString("ключ"), "значение");
  EXPECT_EQ(next.entries().size(), 5u);
  // The type is stored with the value, so a float comes back as a float and not as some other kind
  // of number.
  EXPECT_TRUE(std::holds_alternative<float>(next.entries().at("view.scale ratio")));
}

// Neither byte can stand alone in UTF-8. Each is saved as U+FFFD, the bytes ef bf bd, in keys as
// well as in values, and the other entries are saved as they are.
TEST_F(SettingsFile, TextThatIsNotUtf8IsSavedWithABadByteReplaced) {
  Settings& settings = restart();
  settings.setInt("level", 4);
  settings.setString("name\xff", "caf\xe9");
  ASSERT_TRUE(settings.flush());

  Settings& next = restart();
  EXPECT_EQ(next.getInt("level"), 4);
  EXPECT_EQ(next.getString("name\xef\xbf\xbd"), "caf\xef\xbf\xbd");
  EXPECT_FALSE(fs::exists(file() + ".corrupt"));
}

TEST_F(SettingsFile, UnflushedChangesAreNotKept) {
  restart().setInt("a", 1);
  // This restart drops the first store without a flush, so the default 9 comes back and no file
  // was ever made.
  EXPECT_EQ(restart().getInt("a", 9), 9);
  EXPECT_FALSE(fs::exists(file()));
}

// The id of a process that has ended.
pid_t endedProcess() {
  pid_t child = ::fork();
  // _exit ends the child at once, without running the exit handlers it copied from the test
  // program.
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  // The child has been waited for, so its id no longer belongs to a process, at least until the
  // system hands it out again.
  return child;
}

TEST_F(SettingsFile, CrashBeforeRenameLeavesTheOldFileIntactAndItsLeftoversGoAtTheNextStart) {
  restart().setInt("level", 3);
  ASSERT_TRUE(Settings::instance().flush());
  std::string before = read(file());
  // Saves killed after writing the temporary file but before renaming it leave half a file
  // behind, in either way of naming it.
  const std::string dead = std::to_string(endedProcess());
  // The process id in the name is what tells a dead save's leftover from the file of a save still
  // under way.
  const std::string leftovers[] = {file() + ".tmp." + dead, file() + ".tmp." + dead + ".a1b2c3"};
  for (const std::string& leftover : leftovers) write(leftover, "{\"level\": {\"int\": 4");
  // One of a process that still runs (the first one) stays.
  const std::string running = file() + ".tmp.1.a1b2c3";
  write(running, "{}");

  engine::LogCapture log;
  Settings& next = restart();
  EXPECT_EQ(next.getInt("level"), 3);
  // The half-written leftovers are neither read in place of the settings nor merged into them.
  EXPECT_EQ(read(file()), before);
  EXPECT_FALSE(fs::exists(file() + ".corrupt"));
  EXPECT_TRUE(log.contains("settings: removed 2 temporary files of earlier runs"));
  for (const std::string& leftover : leftovers) EXPECT_FALSE(fs::exists(leftover)) << leftover;
  EXPECT_TRUE(fs::exists(running));

  next.setInt("level", 5);
  ASSERT_TRUE(next.flush());
  EXPECT_EQ(restart().getInt("level"), 5);
  // A save leaves no temporary file of its own.
  int temporaries = 0;
  for (const auto& entry : fs::directory_iterator(dir_)) {
    temporaries += entry.path().filename().string().starts_with("settings.json.tmp.");
  }
  // The one left is the file planted for process 1.
  EXPECT_EQ(temporaries, 1);
}

TEST_F(SettingsFile, ASaveNeverWritesThroughALinkPlantedUnderItsName) {
  const fs::path target = dir_ / "victim.txt";
  write(target.string(), "precious");
  // The link has the name a save by this process would use if it built the name from its id alone.
  // Opening that name for writing would follow the link and overwrite victim.txt.
  fs::create_symlink(target, file() + ".tmp." + std::to_string(::getpid()));
  Settings& settings = restart();
  settings.setInt("level", 1);
  ASSERT_TRUE(settings.flush());
  EXPECT_EQ(read(target.string()), "precious");
  EXPECT_EQ(restart().getInt("level"), 1);
}

TEST_F(SettingsFile, ASettingsFileThatIsNotARegularFileIsKeptAsideWithoutWaitingOrFillingMemory) {
  // One byte over the limit, the smallest size that must be refused.
  const std::string big(FileSettingsStore::kMaxFileBytes + 1, ' ');
  // Simply opening and reading these paths would go wrong in different ways: a fifo with no writer
  // blocks the open, /dev/zero never ends, and the large file would be taken into memory whole.
  const struct {
    std::function<void(const std::string&)> make;
    const char* why;
  } cases[] = {
      {[](const std::string& path) { ::mkfifo(path.c_str(), 0600); }, "not a regular file"},
      {[](const std::string& path) { fs::create_symlink("/dev/zero", path); },
       "not a regular file"},
      {[&](const std::string& path) { write(path, big); },
       "larger than the limit of 4194304 bytes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // The folder is emptied for each case, so the name .corrupt is free every time and the copy
    // gets no number.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    c.make(file());
    engine::LogCapture log;
    Settings& settings = restart();
    EXPECT_TRUE(settings.entries().empty());
    EXPECT_TRUE(log.contains(file() + " cannot be read (" + c.why + "); kept aside as " + file() +
                             ".corrupt, starting empty"))
        << (log.lines().empty() ? "" : log.lines()[0]);
    // With the odd file moved away, its name is free for an ordinary save.
    settings.setInt("level", 2);
    ASSERT_TRUE(settings.flush());
    EXPECT_EQ(restart().getInt("level"), 2);
  }
}

TEST_F(SettingsFile, WhenEveryKeptAsideNameIsTakenTheOldestCopyMakesRoom) {
  // Copy 0 has no number in its name: .corrupt, .corrupt.1, .corrupt.2 and so on.
  auto aside = [&](int n) { return file() + ".corrupt" + (n == 0 ? "" : "." + std::to_string(n)); };
  auto now = fs::file_time_type::clock::now();
  // Fills every name. Copy n is 100 - n hours old, so copy 0 would be the oldest but for number 7
  // at 200 hours. The choice must therefore go by the time of writing and not by the number.
  for (int n = 0; n < FileSettingsStore::kMaxKeptAside; ++n) {
    write(aside(n), "copy " + std::to_string(n));
    // Number 7 was written first.
    fs::last_write_time(aside(n), now - std::chrono::hours(n == 7 ? 200 : 100 - n));
  }
  write(file(), "damaged again");
  engine::LogCapture log;
  EXPECT_TRUE(restart().entries().empty());
  EXPECT_EQ(read(aside(7)), "damaged again");
  EXPECT_TRUE(log.contains("kept aside as " + aside(7) + " (the oldest copy, " + aside(7) +
                           ", made room), starting empty"));
  for (int n = 0; n < FileSettingsStore::kMaxKeptAside; ++n) {
    if (n != 7) {
      EXPECT_EQ(read(aside(n)), "copy " + std::to_string(n));
    }
  }
}

TEST_F(SettingsFile, EachCorruptFileIsKeptAsideUnderItsOwnNumberAndTheStoreStartsEmpty) {
  // The order matters: the copies of earlier cases stay in the folder, so each case gets the next
  // free number. The contents are JSON cut short, JSON that is not an object, nothing at all, and
  // bytes that are not JSON.
  const struct {
    std::string bad;
    std::string aside;
  } cases[] = {
      {"{\"level\": {\"int\": 3", "settings.json.corrupt"},
      {"[1, 2]", "settings.json.corrupt.1"},
      {"", "settings.json.corrupt.2"},
      {"\x89PNG\r\n", "settings.json.corrupt.3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.aside);
    write(file(), c.bad);
    engine::LogCapture log;
    Settings& settings = restart();
    EXPECT_EQ(settings.getInt("level", -1), -1);
    EXPECT_TRUE(settings.entries().empty());
    EXPECT_TRUE(log.contains("kept aside as " + (dir_ / c.aside).string()));
    EXPECT_EQ(read((dir_ / c.aside).string()), c.bad);
    // The bad file is moved, not copied, and no new one appears until the next flush().
    EXPECT_FALSE(fs::exists(file()));

    settings.setInt("level", 2);
    ASSERT_TRUE(settings.flush());
    EXPECT_EQ(restart().getInt("level"), 2);
  }
  // Every earlier copy is still there as it was.
  for (const auto& c : cases) EXPECT_EQ(read((dir_ / c.aside).string()), c.bad) << c.aside;
}

// Each bad byte gives one replacement, so a broken sequence of three bytes reads as three. The
// last case is a valid sequence of four bytes and must come through unchanged.
TEST_F(SettingsFile, BytesThatAreNotUtf8ReadAsReplacementsAndSpoilNothingElse) {
  const std::string kBad = "\xef\xbf\xbd";
  const struct {
    std::string stored, read;
  } cases[] = {
      {"caf\xe9", "caf" + kBad},
      {"\x80x", kBad + "x"},
      {"\xc0\xaf", kBad + kBad},                        // an overlong '/'
      {"\xed\xa0\x80", kBad + kBad + kBad},             // a surrogate
      {"\xf4\x90\x80\x80", kBad + kBad + kBad + kBad},  // past U+10FFFF
      {"\xe2\x82", kBad + kBad},                        // cut short by the string's end
      {"\xf0\x9f\x98\x80 ok", "\xf0\x9f\x98\x80 ok"},
  };
  // The closing brace is left off here; it comes with the last entry, when the file is written.
  std::string text = R"({"level": {"int": 4})";
  for (size_t i = 0; i < std::size(cases); ++i) {
    text += ", \"s" + std::to_string(i) + "\": {\"string\": \"" + cases[i].stored + "\"}";
  }
  write(file(), text + ", \"key\xff\": {\"bool\": true}}");
  Settings& settings = restart();
  EXPECT_EQ(settings.getInt("level"), 4);
  EXPECT_TRUE(settings.getBool("key" + kBad));
  for (size_t i = 0; i < std::size(cases); ++i) {
    // The default "gone" shows a dropped entry apart from one that was read wrongly.
    EXPECT_EQ(settings.getString("s" + std::to_string(i), "gone"), cases[i].read) << i;
  }
  EXPECT_FALSE(fs::exists(file() + ".corrupt"));
}

TEST_F(SettingsFile, ANumberThatDoesNotFitItsTypeDropsOnlyItsEntry) {
  write(file(), R"({"huge float": {"float": 1e300}, "max unsigned": {"int": 18446744073709551615},
      "past int": {"int": 2147483648}, "below int": {"int": -2147483649},
      "int max": {"int": 2147483647}, "int min": {"int": -2147483648},
      "tiny float": {"float": 1e-50}, "float max": {"float": 3.4028234663852886e38}})");
  engine::LogCapture log;
  Settings& settings = restart();
  // The four are 1e300, which is past the largest float, and the three integers outside the range
  // of a 32-bit int. The limits themselves are kept. 1e-50 is too small for a float but does not
  // overflow, so it is kept as 0.
  EXPECT_EQ(log.count("dropping unreadable entry"), 4);
  SettingEntries expected = {{"int max", INT32_MAX},
                             {"int min", INT32_MIN},
                             {"tiny float", 0.0f},
                             {"float max", std::numeric_limits<float>::max()}};
  EXPECT_EQ(settings.entries(), expected);
  // What was kept is saved and read back as it is.
  settings.setBool("changed", true);
  // The new key counts as a change, so this flush() does write the file.
  ASSERT_TRUE(settings.flush());
  expected["changed"] = true;
  EXPECT_EQ(restart().entries(), expected);
}

TEST_F(SettingsFile, TwoProcessesSavingToOneFolderNeverFailEachOther) {
  constexpr int kRounds = 30;
  // Each process puts its own store on the same folder. The value differs in every round, so each
  // flush() has something to save.
  auto saveRounds = [&](const char* key) {
    Settings& settings = restart();
    int failures = 0;
    for (int i = 0; i < kRounds; ++i) {
      settings.setInt(key, i);
      if (!settings.flush()) ++failures;
    }
    return failures;
  };
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child reports through its exit status, since a failed expectation in it would not reach
  // the parent's results. _exit also keeps it from running TearDown, which would remove the folder
  // while the parent is still saving.
  if (child == 0) ::_exit(saveRounds("child") == 0 ? 0 : 1);
  EXPECT_EQ(saveRounds("parent"), 0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child's saves failed";
  // The last save of either wins whole.
  Settings& after = restart();
  // A save writes one process's entries and does not merge in the other's, so only the process
  // that saved last is sure to show its final value, 29.
  EXPECT_TRUE(after.getInt("parent", -1) == kRounds - 1 ||
              after.getInt("child", -1) == kRounds - 1);
  EXPECT_FALSE(fs::exists(file() + ".corrupt"));
}

// "b" names a type that does not exist and "c" holds text where an int belongs. Both are dropped
// one by one, and the file as a whole does not count as corrupt.
TEST_F(SettingsFile, UnreadableEntryIsDroppedAndTheRestIsKept) {
  write(file(),
        R"({"a": {"int": 1}, "b": {"colour": 2}, "c": {"int": "x"}, "d": {"string": "ok"}})");
  engine::LogCapture log;
  Settings& settings = restart();
  EXPECT_EQ(settings.getInt("a"), 1);
  EXPECT_EQ(settings.getString("d"), "ok");
  EXPECT_EQ(settings.entries().size(), 2u);
  EXPECT_EQ(log.count("dropping unreadable entry"), 2);
  EXPECT_FALSE(fs::exists(file() + ".corrupt"));
}

TEST_F(SettingsFile, FailedFlushKeepsTheValuesForTheNextTry) {
  write((dir_ / "blocker").string(), "a file where the folder should be");
  // The store's folder is a regular file here, so no settings file can be made inside it.
  Settings::instance().setStore(std::make_unique<FileSettingsStore>((dir_ / "blocker").string()));
  engine::LogCapture log;
  Settings& settings = Settings::instance();
  settings.setInt("a", 1);
  EXPECT_FALSE(settings.flush());
  EXPECT_TRUE(log.contains("cannot write"));
  EXPECT_EQ(settings.getInt("a"), 1);
}

// Nothing is converted: the int 3 does not read as 3.0, as true or as "3", and the string "3" does
// not read as a number.
TEST(SettingsMemory, TypeMismatchReadsAsTheDefault) {
  Settings& settings = Settings::instance();
  settings.useMemoryStore();
  settings.setInt("n", 3);
  settings.setString("s", "3");
  EXPECT_EQ(settings.getString("n", "none"), "none");
  EXPECT_FLOAT_EQ(settings.getFloat("n", 1.5f), 1.5f);
  EXPECT_TRUE(settings.getBool("n", true));
  EXPECT_EQ(settings.getInt("s", -1), -1);
  EXPECT_EQ(settings.getInt("missing", 42), 42);
  settings.setBool("n", false);  // a new type replaces the old entry
  EXPECT_EQ(settings.getInt("n", -1), -1);
  EXPECT_FALSE(settings.getBool("n", true));
}

TEST(SettingsMemory, FlushSavesTypedEntriesOnlyWhenSomethingChanged) {
  Settings& settings = Settings::instance();
  // A new store brings its own entries, here none, so values set by other tests are not counted
  // below.
  engine::MemorySettingsStore& store = settings.useMemoryStore();
  settings.setFloat("ratio", 0.5f);
  EXPECT_TRUE(store.saved().empty());
  EXPECT_TRUE(settings.flush());
  ASSERT_EQ(store.saved().size(), 1u);
  EXPECT_EQ(store.saved().at("ratio"), engine::SettingValue(0.5f));
  // Setting an equal value is no change: flush() still succeeds, but the save count stays at 1.
  settings.setFloat("ratio", 0.5f);
  EXPECT_TRUE(settings.flush());
  EXPECT_EQ(store.saveCount(), 1);
  engine::LogCapture log;
  settings.setFloat("ratio", std::nanf(""));  // JSON cannot keep it: the old value stays
  EXPECT_FLOAT_EQ(settings.getFloat("ratio"), 0.5f);
  EXPECT_TRUE(log.contains("not storing"));
}

}  // namespace
