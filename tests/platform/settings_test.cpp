#include "platform/engine/settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/log.h"

namespace {
namespace fs = std::filesystem;
using engine::FileSettingsStore;
using engine::Settings;

class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("zen_settings_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    engine::setLogToStderr(false);
  }
  void TearDown() override {
    Settings::instance().useMemoryStore();
    engine::setLogToStderr(true);
    fs::remove_all(dir_);
  }
  // A new store on the same folder: what the next launch sees.
  Settings& restart() {
    Settings::instance().setStore(std::make_unique<FileSettingsStore>(dir_.string()));
    return Settings::instance();
  }
  std::string file() const { return (dir_ / "settings.json").string(); }
  static void write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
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
  EXPECT_TRUE(std::holds_alternative<float>(next.entries().at("view.scale ratio")));
}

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
  EXPECT_EQ(restart().getInt("a", 9), 9);
  EXPECT_FALSE(fs::exists(file()));
}

TEST_F(SettingsFile, CrashBeforeRenameLeavesTheOldFileIntact) {
  restart().setInt("level", 3);
  ASSERT_TRUE(Settings::instance().flush());
  std::string before = read(file());
  // A crash after writing the temporary file but before renaming it leaves half a file behind.
  write(file() + ".tmp", "{\"level\": {\"int\": 4");

  Settings& next = restart();
  EXPECT_EQ(next.getInt("level"), 3);
  EXPECT_EQ(read(file()), before);
  EXPECT_FALSE(fs::exists(file() + ".corrupt"));

  next.setInt("level", 5);
  ASSERT_TRUE(next.flush());
  EXPECT_FALSE(fs::exists(file() + ".tmp"));
  EXPECT_EQ(restart().getInt("level"), 5);
}

TEST_F(SettingsFile, CorruptFileIsKeptAsideAndTheStoreStartsEmpty) {
  for (std::string bad : {"{\"level\": {\"int\": 3", "[1, 2]", "", "\x89PNG\r\n"}) {
    SCOPED_TRACE(bad);
    fs::remove(file() + ".corrupt");
    write(file(), bad);
    engine::LogCapture log;
    Settings& settings = restart();
    EXPECT_EQ(settings.getInt("level", -1), -1);
    EXPECT_TRUE(settings.entries().empty());
    EXPECT_TRUE(log.contains("settings.json.corrupt"));
    EXPECT_EQ(read(file() + ".corrupt"), bad);
    EXPECT_FALSE(fs::exists(file()));

    settings.setInt("level", 2);
    ASSERT_TRUE(settings.flush());
    EXPECT_EQ(restart().getInt("level"), 2);
    EXPECT_EQ(read(file() + ".corrupt"), bad);
  }
}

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
  Settings::instance().setStore(std::make_unique<FileSettingsStore>((dir_ / "blocker").string()));
  engine::LogCapture log;
  Settings& settings = Settings::instance();
  settings.setInt("a", 1);
  EXPECT_FALSE(settings.flush());
  EXPECT_TRUE(log.contains("cannot write"));
  EXPECT_EQ(settings.getInt("a"), 1);
}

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
  engine::MemorySettingsStore& store = settings.useMemoryStore();
  settings.setFloat("ratio", 0.5f);
  EXPECT_TRUE(store.saved().empty());
  EXPECT_TRUE(settings.flush());
  ASSERT_EQ(store.saved().size(), 1u);
  EXPECT_EQ(store.saved().at("ratio"), engine::SettingValue(0.5f));
  settings.setFloat("ratio", 0.5f);
  EXPECT_TRUE(settings.flush());
  EXPECT_EQ(store.saveCount(), 1);
  engine::LogCapture log;
  settings.setFloat("ratio", std::nanf(""));  // JSON cannot keep it: the old value stays
  EXPECT_FLOAT_EQ(settings.getFloat("ratio"), 0.5f);
  EXPECT_TRUE(log.contains("not storing"));
}

}  // namespace
