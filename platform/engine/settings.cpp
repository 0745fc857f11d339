/*
 * Holds typed settings in a map and carries them to and from a JSON file. Getters and setters
 * first make sure a store is loaded, then work on the map alone; flush() hands the whole map to
 * the store, and only when a setter has marked it dirty. On load each entry is checked by itself,
 * so a bad one costs no other. A file that is unusable as a whole is renamed out of the way where
 * possible, because the empty map returned for it would otherwise replace it at the next save.
 */
#include "platform/engine/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/engine/files.h"
#include "platform/engine/log.h"
#include "platform/engine/temporary_file.h"

namespace engine {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Each entry is saved as a one-member object that names its type: {"int": 3}.
json toJson(const SettingValue& value) {
  // The tests compare exact types, so a bool is never saved as an int and each value comes back as
  // the alternative it left as.
  return std::visit(
      [](const auto& v) -> json {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, bool>) return {{"bool", v}};
        if constexpr (std::is_same_v<T, int>) return {{"int", v}};
        if constexpr (std::is_same_v<T, float>) return {{"float", v}};
        if constexpr (std::is_same_v<T, std::string>) return {{"string", v}};
      },
      value);
}

// An entry as saved; nothing when it is not one, or when its number does not fit its type.
std::optional<SettingValue> fromJson(const json& entry) {
  if (!entry.is_object() || entry.size() != 1) return std::nullopt;
  auto member = entry.begin();
  const std::string& type = member.key();
  const json& value = member.value();
  if (type == "bool" && value.is_boolean()) return SettingValue(value.get<bool>());
  // The parser marks non-negative integers as unsigned, and these must be tested first: read as
  // int64_t, 18446744073709551615 would become -1 and pass the range check below. Here 2147483648,
  // one past INT32_MAX, is dropped.
  if (type == "int" && value.is_number_unsigned()) {
    auto number = value.get<uint64_t>();
    if (number > static_cast<uint64_t>(INT32_MAX)) return std::nullopt;
    return SettingValue(static_cast<int>(number));
  }
  if (type == "int" && value.is_number_integer()) {
    auto number = value.get<int64_t>();
    if (number < INT32_MIN || number > INT32_MAX) return std::nullopt;
    return SettingValue(static_cast<int>(number));
  }
  // Any JSON number will do, so {"float": 3} loads as 3.0.
  if (type == "float" && value.is_number()) {
    double number = value.get<double>();
    // Written as a negated comparison so that NaN fails it too. A number such as 1e39 is finite as
    // a double but beyond the largest float, about 3.4e38, and converting it would be undefined.
    if (!(std::abs(number) <= std::numeric_limits<float>::max())) return std::nullopt;
    return SettingValue(static_cast<float>(number));
  }
  if (type == "string" && value.is_string()) return SettingValue(value.get<std::string>());
  return std::nullopt;
}

// `text` with each byte that is not part of a well-formed UTF-8 sequence replaced by U+FFFD, so
// that one bad byte in a string spoils only that string.
std::string repairedUtf8(const std::string& text) {
  static const char kReplacement[] = "\xef\xbf\xbd";
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  // Answers false past the end of the text, so a sequence cut off there counts as malformed and no
  // byte beyond the text is read.
  auto continuation = [&](size_t at, unsigned char low = 0x80, unsigned char high = 0xbf) {
    if (at >= text.size()) return false;
    auto byte = static_cast<unsigned char>(text[at]);
    return byte >= low && byte <= high;
  };
  while (i < text.size()) {
    auto lead = static_cast<unsigned char>(text[i]);
    // Stays 0 for a lead byte that no branch accepts: 80..C1 and F5..FF.
    size_t length = 0;
    if (lead < 0x80) {
      length = 1;
    } else if (lead >= 0xc2 && lead <= 0xdf) {
      length = continuation(i + 1) ? 2 : 0;
    } else if (lead >= 0xe0 && lead <= 0xef) {
      // No overlong forms (E0 80..9F) and no surrogates (ED A0..BF).
      unsigned char low = lead == 0xe0 ? 0xa0 : 0x80, high = lead == 0xed ? 0x9f : 0xbf;
      length = continuation(i + 1, low, high) && continuation(i + 2) ? 3 : 0;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
      // No overlong forms (F0 80..8F) and nothing past U+10FFFF (F4 90..BF).
      unsigned char low = lead == 0xf0 ? 0x90 : 0x80, high = lead == 0xf4 ? 0x8f : 0xbf;
      length = continuation(i + 1, low, high) && continuation(i + 2) && continuation(i + 3) ? 4 : 0;
    }
    // Only one byte is skipped, since the next may start a good sequence. E2 82 41 gives two
    // replacements and then "A": E2 lacks its third byte, 82 cannot lead, and 41 is plain ASCII.
    if (length == 0) {
      out += kReplacement;
      ++i;
    } else {
      out.append(text, i, length);
      i += length;
    }
  }
  return out;
}

// write() may take only part of the text, so the loop resumes where it stopped. A result of 0
// counts as failure, which keeps the loop from spinning.
bool writeAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The rename that puts a new file in place is an entry of the folder, and survives a power cut
// only once the folder is synced. Failure is ignored: the new file is already in place by then.
void syncFolder(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

FileSettingsStore::FileSettingsStore(std::string dir)
    : dir_(std::move(dir)), path_((fs::path(dir_) / "settings.json").string()) {}

SettingEntries FileSettingsStore::load() {
  // Saves cut short by a kill leave their temporary files behind; none of them is the settings.
  if (int stale = removeStaleTemporaryFiles(dir_, kTemporaryPrefix)) {
    log("settings: removed %d temporary files of earlier runs", stale);
  }
  std::error_code error;
  // The link itself is examined, not its target, so a dangling link does not pass for a first run.
  // A first run returns empty without logging.
  if (!fs::exists(fs::symlink_status(path_, error))) return {};
  std::string why;
  std::optional<std::string> text = readRegularFile(path_, kMaxFileBytes, why);
  std::string problem;
  SettingEntries entries;
  if (!text) {
    problem = "cannot be read (" + why + ")";
  } else {
    // With exceptions turned off, a syntax error yields a discarded value, tested next.
    json document = json::parse(repairedUtf8(*text), nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
      problem = "is not a settings file";
    } else {
      for (const auto& [key, entry] : document.items()) {
        if (auto value = fromJson(entry)) {
          entries.emplace(key, std::move(*value));
        } else {
          log("settings: dropping unreadable entry \"%s\"", key.c_str());
        }
      }
      // An object counts as a settings file even when every entry in it was dropped; it is not
      // moved aside.
      return entries;
    }
  }
  std::string aside, dropped;
  if (keepAside(aside, dropped)) {
    std::string making = dropped.empty() ? "" : " (the oldest copy, " + dropped + ", made room)";
    log("settings: %s %s; kept aside as %s%s, starting empty", path_.c_str(), problem.c_str(),
        aside.c_str(), making.c_str());
  } else {
    log("settings: %s %s and cannot be moved aside (%s); starting empty", path_.c_str(),
        problem.c_str(), std::strerror(errno));
  }
  return {};
}

// Number 0 gives settings.json.corrupt, number 7 gives settings.json.corrupt.7.
std::string FileSettingsStore::asideName(int number) const {
  return path_ + ".corrupt" + (number == 0 ? "" : "." + std::to_string(number));
}

// The first round looks for a free name; the second runs only after one copy has been deleted, and
// finds the name that this freed.
bool FileSettingsStore::keepAside(std::string& aside, std::string& dropped) const {
  for (int round = 0; round < 2; ++round) {
    for (int number = 0; number < kMaxKeptAside; ++number) {
      aside = asideName(number);
      // Never over an earlier copy, even one that another instance makes meanwhile.
      if (::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
      }
      if (errno == EINVAL) {  // a file system that cannot refuse to replace
        std::error_code error;
        if (fs::exists(aside, error)) continue;
        return std::rename(path_.c_str(), aside.c_str()) == 0;
      }
      // Only a taken name is worth another try; any other error is left in errno for the caller to
      // log.
      if (errno != EEXIST) return false;
    }
    // Every name is taken: the newest damage is the one worth keeping, so the copy written
    // longest ago goes.
    if (round == 0) {
      dropped = oldestAside();
      if (dropped.empty() || ::unlink(dropped.c_str()) != 0) break;
    }
  }
  // Looking for the oldest copy and deleting it may have changed errno, which load() prints.
  errno = EEXIST;
  return false;
}

// Goes by modification time, which a rename leaves alone, so age counts from when the damaged
// content was written. Names not in use give an error and are passed over; on a tie the lowest
// number wins.
std::string FileSettingsStore::oldestAside() const {
  std::string oldest;
  fs::file_time_type oldestTime = fs::file_time_type::max();
  for (int number = 0; number < kMaxKeptAside; ++number) {
    std::error_code error;
    fs::file_time_type time = fs::last_write_time(asideName(number), error);
    if (!error && time < oldestTime) {
      oldestTime = time;
      oldest = asideName(number);
    }
  }
  return oldest;
}

bool FileSettingsStore::save(const SettingEntries& entries) {
  // Made an object explicitly: with no entries a default json would be saved as null, which load()
  // rejects.
  json document = json::object();
  for (const auto& [key, value] : entries) document[key] = toJson(value);
  // Text that is not UTF-8 is saved with its bad bytes replaced, never refused: the rest stays.
  std::string text = document.dump(2, ' ', false, json::error_handler_t::replace) + "\n";

  std::error_code error;
  // The error is not examined, because a folder that could not be made shows up when the temporary
  // file is created.
  fs::create_directories(dir_, error);
  // A new file under a name of this process, so that instances sharing the folder never write
  // each other's and nothing planted under the name is written through.
  std::string temporary;
  int fd = createTemporaryFile((fs::path(dir_) / kTemporaryPrefix).string(), temporary);
  if (fd < 0) {
    log("settings: cannot write a temporary file in %s (%s)", dir_.c_str(), std::strerror(errno));
    return false;
  }
  ::fchmod(fd, 0644);
  // The data must reach the disk before the rename, or a crash could leave the final name on an
  // incomplete file.
  bool written = writeAll(fd, text) && ::fsync(fd) == 0;
  int savedErrno = errno;
  // close() stands first so that the descriptor is released even after a failed write.
  written = (::close(fd) == 0) && written;
  if (!written) {
    log("settings: cannot write %s (%s)", temporary.c_str(), std::strerror(savedErrno));
    ::unlink(temporary.c_str());
    return false;
  }
  if (std::rename(temporary.c_str(), path_.c_str()) != 0) {
    log("settings: cannot replace %s (%s)", path_.c_str(), std::strerror(errno));
    ::unlink(temporary.c_str());
    return false;
  }
  syncFolder(dir_);
  return true;
}

bool MemorySettingsStore::save(const SettingEntries& entries) {
  saved_ = entries;
  ++saves_;
  return true;
}

Settings& Settings::instance() {
  static Settings settings;
  return settings;
}

// Loading replaces the whole map, so nothing carries over from the former store. With a null store
// the map is emptied and ensureLoaded() fills it later.
void Settings::setStore(std::unique_ptr<SettingsStore> store) {
  store_ = std::move(store);
  entries_ = store_ ? store_->load() : decltype(entries_){};
  dirty_ = false;
}

// The reference stays good after the move, since only ownership of the heap object changes hands.
MemorySettingsStore& Settings::useMemoryStore() {
  auto store = std::make_unique<MemorySettingsStore>();
  MemorySettingsStore& memory = *store;
  setStore(std::move(store));
  return memory;
}

// A null store_ is the sign that nothing has been loaded yet.
void Settings::ensureLoaded() {
  if (!store_) setStore(std::make_unique<FileSettingsStore>(Files::instance().writableDir()));
}

// No conversion takes place: an int 3 asked for as a float gives the fallback.
template <class T>
T Settings::get(const std::string& key, T fallback) {
  ensureLoaded();
  auto found = entries_.find(key);
  if (found == entries_.end()) return fallback;
  if (const T* value = std::get_if<T>(&found->second)) return *value;
  return fallback;
}

bool Settings::getBool(const std::string& key, bool fallback) {
  return get(key, fallback);
}
int Settings::getInt(const std::string& key, int fallback) {
  return get(key, fallback);
}
float Settings::getFloat(const std::string& key, float fallback) {
  return get(key, fallback);
}
std::string Settings::getString(const std::string& key, const std::string& fallback) {
  return get(key, fallback);
}

// Equality covers the type as well, so int 1 over bool true is a change, while storing the same
// value again causes no write at the next flush.
void Settings::set(const std::string& key, SettingValue value) {
  ensureLoaded();
  auto found = entries_.find(key);
  if (found != entries_.end() && found->second == value) return;
  entries_[key] = std::move(value);
  dirty_ = true;
}

// JSON has no NaN or infinity; one would be saved as null and dropped on the next load.
void Settings::setFloat(const std::string& key, float value) {
  if (!std::isfinite(value)) {
    log("settings: not storing %f under \"%s\"", static_cast<double>(value), key.c_str());
    return;
  }
  set(key, value);
}

bool Settings::flush() {
  ensureLoaded();
  if (!dirty_) return true;
  if (!store_->save(entries_)) return false;
  dirty_ = false;
  return true;
}

const SettingEntries& Settings::entries() {
  ensureLoaded();
  return entries_;
}

}  // namespace engine
