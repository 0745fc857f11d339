#pragma once
// Key-value settings kept across launches: typed values under free-text keys, saved on flush.
// Settings and their stores are used on the frame thread only.

#include <map>
#include <memory>
#include <string>
#include <variant>

namespace engine {

/// One stored value; its type is part of the entry.
using SettingValue = std::variant<bool, int, float, std::string>;
using SettingEntries = std::map<std::string, SettingValue>;

/// Where the settings live between launches.
class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  /// Every entry kept by the store; a store that cannot be read answers with no entries.
  virtual SettingEntries load() = 0;
  /// Keeps `entries` so that the next load answers with them; false when they could not be kept.
  virtual bool save(const SettingEntries& entries) = 0;
};

/// Keeps the settings in `settings.json` of a folder. Saving replaces the file atomically (a new
/// temporary file of this process, `settings.json.tmp.PID.XXXXXX`, is written, synced and renamed
/// over it), so a crash leaves the old or the new file, never a half-written one, and instances
/// sharing the folder do not disturb each other's saves. Loading first removes the temporary
/// files of processes that no longer run, then keeps every readable entry: bytes that are not
/// UTF-8 read as U+FFFD, and an entry that is not readable (or whose number does not fit its type)
/// is dropped with a log line. A file that is not a settings file at all (or not a regular file,
/// or over kMaxFileBytes) is logged and moved aside to `settings.json.corrupt`, or
/// `settings.json.corrupt.N` with the first free N below kMaxKeptAside, never over an earlier
/// copy; when all are taken, the copy written longest ago is removed to make room.
class FileSettingsStore : public SettingsStore {
 public:
  /// The most copies of broken files kept aside.
  static constexpr int kMaxKeptAside = 100;
  /// The largest settings file read.
  static constexpr size_t kMaxFileBytes = 4u << 20;
  /// How the temporary files of a save begin.
  static constexpr const char* kTemporaryPrefix = "settings.json.tmp.";

  /// A store in `dir`/settings.json; nothing is read or written until load() or save().
  explicit FileSettingsStore(std::string dir);
  SettingEntries load() override;
  bool save(const SettingEntries& entries) override;

  /// The settings file's path.
  const std::string& path() const { return path_; }

 private:
  // Moves the file to the first free kept-aside name, which `aside` gives, making room when all
  // are taken (`dropped` names the copy removed); false (errno set) when it cannot.
  bool keepAside(std::string& aside, std::string& dropped) const;
  std::string asideName(int number) const;
  // The kept-aside copy written longest ago; empty when there is none.
  std::string oldestAside() const;

  std::string dir_;
  std::string path_;
};

/// Keeps the settings in memory, for tests: `saved()` is what a restart would load.
class MemorySettingsStore : public SettingsStore {
 public:
  SettingEntries load() override { return saved_; }
  bool save(const SettingEntries& entries) override;

  /// What the last save kept (nothing before one).
  const SettingEntries& saved() const { return saved_; }
  /// How many times save() was called.
  int saveCount() const { return saves_; }

 private:
  SettingEntries saved_;
  int saves_ = 0;
};

/// The game's settings. Only the frame thread touches them.
class Settings {
 public:
  /// The process-wide settings; until a store is chosen they use a file store in
  /// `Files::instance().writableDir()`, loaded on first use.
  static Settings& instance();

  /// Switches to `store` and loads its entries (unsaved changes to the old store are dropped); a
  /// null store goes back to the file store, chosen on next use.
  void setStore(std::unique_ptr<SettingsStore> store);
  /// Switches to a fresh in-memory store and returns it, owned by the settings until the next
  /// switch.
  MemorySettingsStore& useMemoryStore();

  /// The stored value of `key`, or `fallback` when it is missing or of another type.
  bool getBool(const std::string& key, bool fallback = false);
  int getInt(const std::string& key, int fallback = 0);
  float getFloat(const std::string& key, float fallback = 0.0f);
  std::string getString(const std::string& key, const std::string& fallback = {});

  /// Stores `value` under `key`, replacing any value of any type; kept across launches after flush.
  void setBool(const std::string& key, bool value) { set(key, value); }
  void setInt(const std::string& key, int value) { set(key, value); }
  /// A float that is not finite cannot be kept: it is logged and the old value stays.
  void setFloat(const std::string& key, float value);
  void setString(const std::string& key, const std::string& value) { set(key, value); }

  /// Saves every entry to the store when something changed since the last flush; false when the
  /// store could not keep them (the entries stay in memory and the next flush tries again).
  bool flush();

  /// The entries as they are now, with their types (what the next flush saves); valid until the
  /// next change.
  const SettingEntries& entries();

 private:
  Settings() = default;
  void ensureLoaded();
  void set(const std::string& key, SettingValue value);
  template <class T>
  T get(const std::string& key, T fallback);

  std::unique_ptr<SettingsStore> store_;
  SettingEntries entries_;
  bool dirty_ = false;
};

}  // namespace engine
