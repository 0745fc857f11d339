// Fuzz target: the settings file as a launch finds it on disk. Whatever entries the store reads
// must come back unchanged after it saves them and reads them again, and a file it cannot read
// must be kept aside, never lost.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/fuzz_input.h"
#include "platform/engine/settings.h"

namespace {

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "fuzz settings: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  fuzzing::quietLog();
  const std::string& folder = fuzzing::scratchFolder();
  engine::FileSettingsStore store(folder);
  const std::string content = fuzzing::asText(data, size);
  fuzzing::writeFile(store.path(), content);

  engine::SettingEntries entries = store.load();
  std::error_code error;
  bool keptAside = fs::exists(store.path() + ".corrupt", error);
  // Either the file was read (and stays) or it was moved aside (and is gone).
  if (keptAside == fs::exists(store.path(), error))
    fail("the file was neither read nor kept aside");
  if (keptAside && !entries.empty()) fail("entries read from a file kept aside");
  if (keptAside) {
    std::ifstream in(store.path() + ".corrupt", std::ios::binary);
    std::string aside((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (aside != content) fail("the file kept aside is not the file that was there");
  }
  if (!store.save(entries)) fail("cannot save what was read");
  if (store.load() != entries) fail("the entries changed across a save");

  for (const auto& entry : fs::directory_iterator(folder, error)) fs::remove_all(entry, error);
  return 0;
}
