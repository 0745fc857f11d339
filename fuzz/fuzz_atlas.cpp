// Fuzz target: texture atlas text, read as the skeleton loader reads it. Whatever the atlas
// accepts must be safe to draw from: every region on an existing page, its box inside the page.

#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzz_input.h"
#include "platform/skeleton/atlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::quietLog();
  auto atlas = skeleton::Atlas::parse(fuzzing::asText(data, size), "pages", "fuzz.atlas");
  if (!atlas) return 0;
  for (const skeleton::AtlasRegion& region : atlas->regions) {
    bool onPage = region.page >= 0 && static_cast<size_t>(region.page) < atlas->pages.size();
    bool inside = 0 <= region.u && region.u <= region.u2 && region.u2 <= 1 && 0 <= region.v &&
                  region.v <= region.v2 && region.v2 <= 1;
    if (!onPage || !inside || atlas->findRegion(region.name) == nullptr) {
      std::fprintf(stderr, "fuzz atlas: region \"%s\" accepted off its page\n",
                   region.name.c_str());
      std::abort();
    }
  }
  return 0;
}
