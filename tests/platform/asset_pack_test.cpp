// Checks the generated asset pack against its manifests: every listed file exists and loads, with
// the size, slots, animations, regions, texture and sound that the manifest promises.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "assets/generator/manifest.h"
#include "platform/engine/audio.h"
#include "platform/engine/audio_sdl_mixer.h"
#include "platform/engine/files.h"
#include "platform/engine/label.h"
#include "platform/engine/log.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/property_list.h"
#include "platform/engine/texture_cache.h"
#include "platform/skeleton/atlas.h"
#include "platform/skeleton/skeleton_animation.h"
#include "tests/harness/harness.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// The build passes in this directory and that of the manifests as macros, so the tests read the
// pack and manifests it was configured with.
const std::string kPack = ZEN_ASSET_PACK_DIR;

// The entries of one manifest list, over every manifest, expanded as the generator expands them.
std::vector<json> entries(const char* list) {
  // Lists of the same name are joined over all the manifests, in whatever order the directory
  // yields them. A manifest without the list adds nothing, so a misspelt name gives an empty
  // result rather than an error.
  std::vector<json> out;
  for (const auto& file : fs::directory_iterator(ZEN_ASSET_MANIFEST_DIR)) {
    if (file.path().extension() != ".json") continue;
    std::ifstream in(file.path());
    json manifest = json::parse(in);
    if (!manifest.contains(list)) continue;
    for (json& entry : gen::expandEntries(manifest[list])) out.push_back(std::move(entry));
  }
  return out;
}

// The entry must have the key, since nlohmann's operator[] doesn't check for a missing one on a
// const object.
std::string path(const json& entry, const char* key = "name") {
  return kPack + "/" + entry[key].get<std::string>();
}

// Finds files in the pack through the engine, as the game does, while it lives.
struct PackSearchPath {
  // The search paths belong to a single shared object, so they are cleared again when the test
  // ends. They go back to an empty list, not to what was set before.
  PackSearchPath() { engine::Files::instance().setSearchPaths({kPack}); }
  ~PackSearchPath() { engine::Files::instance().setSearchPaths({}); }
};

// The other tests loop over these lists and would pass without checking anything if one came back
// empty. This test rules that out.
TEST(AssetPack, ManifestsListFilesOfEveryKind) {
  EXPECT_FALSE(entries("pictures").empty());
  EXPECT_FALSE(entries("skeletons").empty());
  EXPECT_FALSE(entries("particles").empty());
  EXPECT_FALSE(entries("shapes").empty());
  EXPECT_FALSE(entries("sounds").empty());
  EXPECT_FALSE(entries("fonts").empty());
}

// The sizes are compared in pixels. The log is captured as well, so a file that the engine reports
// as missing fails the test.
TEST(AssetPack, PicturesLoadThroughTheEngineAtTheirListedSize) {
  PackSearchPath pack;
  engine::LogCapture capture;
  for (const json& picture : entries("pictures")) {
    SCOPED_TRACE(picture["name"].get<std::string>());
    engine::Texture* texture = engine::TextureCache::instance().addImage(picture["name"]);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), picture["size"][0].get<int>());
    EXPECT_EQ(texture->getPixelsHigh(), picture["size"][1].get<int>());
  }
  // Frees the pack's pictures, which the shared cache would otherwise hold for the tests that
  // follow.
  engine::TextureCache::instance().removeAllTextures();
  EXPECT_EQ(capture.count("missing asset"), 0);
}

// Checks a picture with a clear middle and opaque corners, and measures how far the hole reaches.
TEST(AssetPack, RoundFadeHoleCoversTheHalfDiagonalAtSeventeenTimes) {
  SDL_Surface* loaded = IMG_Load((kPack + "/RoundFade.png").c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // Brings the picture into a fixed byte order of red, green, blue and alpha, so that alpha is the
  // fourth byte of a pixel whatever format the file has.
  SDL_Surface* fade = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  // Rows are found by the pitch, not by width x 4, since a surface may pad its rows.
  auto alpha = [&](int x, int y) {
    return static_cast<const Uint8*>(fade->pixels)[y * fade->pitch + x * 4 + 3];
  };
  const int cx = fade->w / 2, cy = fade->h / 2;
  EXPECT_EQ(alpha(cx, cy), 0);
  EXPECT_EQ(alpha(0, 0), 255);
  EXPECT_EQ(alpha(fade->w - 1, fade->h - 1), 255);
  // Walks right from the centre to the first pixel that is at least half opaque. The picture's
  // edge ends the walk if there is none.
  int radius = 0;
  while (cx + radius < fade->w && alpha(cx + radius, cy) < 128) ++radius;
  // The hole needs a radius of at least 38 pixels: 38 x 17 = 646 is enough, while 37 x 17 = 629
  // falls short.
  EXPECT_GE(radius * 17.0, 640.0);
  SDL_FreeSurface(fade);
}

// The manifest is the lower limit: its slots and animations have to be there, with durations
// within a millisecond, but others in the skeleton go unnoticed.
TEST(AssetPack, SkeletonsLoadThroughTheEngineWithTheirSlotsAndAnimations) {
  harness::Harness h;
  PackSearchPath pack;
  for (const json& entry : entries("skeletons")) {
    SCOPED_TRACE(entry["json"].get<std::string>());
    engine::RefPtr<skeleton::SkeletonAnimation> node(
        skeleton::SkeletonAnimation::createWithFiles(entry["json"], entry["atlas"]));
    ASSERT_TRUE(node);
    const skeleton::SkeletonData* data = node->getData();
    for (const json& slot : entry["slots"]) {
      EXPECT_NE(data->findSlot(slot["name"].get<std::string>()), nullptr)
          << "slot " << slot["name"];
    }
    for (const json& animation : entry["animations"]) {
      const skeleton::Animation* found = data->findAnimation(animation["name"].get<std::string>());
      // Leaves the test on a missing animation, because the next check reads through the pointer.
      ASSERT_NE(found, nullptr) << "animation " << animation["name"];
      EXPECT_NEAR(found->duration, animation["duration"].get<double>(), 0.001)
          << "animation " << animation["name"];
    }
  }
}

// Follows the data from the atlas to the skeleton: each page has the size of its picture, each
// region lies inside its page, and each attachment in the skins has a region of the right size.
TEST(AssetPack, AtlasPagesMatchTheirPicturesAndRegionsCoverTheAttachments) {
  PackSearchPath pack;
  for (const json& entry : entries("skeletons")) {
    SCOPED_TRACE(entry["atlas"].get<std::string>());
    std::shared_ptr<skeleton::Atlas> atlas = skeleton::Atlas::load(entry["atlas"]);
    ASSERT_TRUE(atlas);
    for (const skeleton::AtlasPage& page : atlas->pages) {
      engine::Texture* texture = engine::TextureCache::instance().addImage(page.path);
      ASSERT_NE(texture, nullptr) << page.path;
      EXPECT_EQ(texture->getPixelsWide(), page.width);
      EXPECT_EQ(texture->getPixelsHigh(), page.height);
    }
    for (const skeleton::AtlasRegion& region : atlas->regions) {
      // at() throws if a region names a page that doesn't exist, where [] would read past the end
      // of the list.
      const skeleton::AtlasPage& page = atlas->pages.at(static_cast<size_t>(region.page));
      EXPECT_TRUE(region.width > 0 && region.height > 0 && region.x >= 0 && region.y >= 0 &&
                  region.x + region.width <= page.width && region.y + region.height <= page.height)
          << "region " << region.name;
    }
    auto data = skeleton::SkeletonData::load(entry["json"], atlas);
    ASSERT_TRUE(data);  // every attachment found its region
    // A region holds its attachment at the page's texels per skeleton unit.
    double texelScale = entry.value("texel_scale", 1.0);
    for (const skeleton::Skin& skin : data->skins) {
      for (const auto& slot : skin.slots) {
        for (const auto& [name, attachment] : slot) {
          // Regions are looked up by the attachment's path, which may differ from the name it has
          // in the slot.
          const skeleton::AtlasRegion* region = atlas->findRegion(attachment.path);
          ASSERT_NE(region, nullptr) << name;
          // Regions are whole texels, so half a texel of rounding is allowed. At a scale of 0.5,
          // an attachment 101 units wide wants 50.5 texels, and a region of 50 or 51 passes.
          EXPECT_NEAR(region->width, attachment.width * texelScale, 0.5) << name;
          EXPECT_NEAR(region->height, attachment.height * texelScale, 0.5) << name;
        }
      }
    }
  }
  engine::TextureCache::instance().removeAllTextures();
}

TEST(AssetPack, ParticleListsLoadThroughTheEngineWithTheirTexture) {
  harness::Harness h;
  PackSearchPath pack;
  engine::LogCapture capture;
  for (const json& particle : entries("particles")) {
    SCOPED_TRACE(particle["name"].get<std::string>());
    engine::RefPtr<engine::ParticleSystem> system(engine::ParticleSystem::create(particle["name"]));
    ASSERT_TRUE(system);
    EXPECT_EQ(system->getTextureFile(), particle["texture"].get<std::string>());
    // Only looks the texture up and doesn't load it, so a result proves that creating the system
    // brought it into the cache.
    EXPECT_NE(engine::TextureCache::instance().getTextureForKey(system->getTextureFile()), nullptr);
  }
  EXPECT_EQ(capture.count("missing asset"), 0);
  engine::TextureCache::instance().removeAllTextures();
}

TEST(AssetPack, ShapeListsHoldEveryListedBodyWithFixtures) {
  PackSearchPath pack;
  for (const json& shapes : entries("shapes")) {
    SCOPED_TRACE(shapes["name"].get<std::string>());
    auto root = engine::loadPropertyList(shapes["name"]);
    ASSERT_TRUE(root);
    // A manifest entry may leave the ratio out; the list must then hold 32.
    EXPECT_EQ((*root)["metadata"]["ptm_ratio"].get<double>(), shapes.value("ptm_ratio", 32.0));
    for (const json& body : shapes["bodies"]) {
      const std::string name = body["name"];
      ASSERT_TRUE((*root)["bodies"].contains(name)) << name;
      // Compares only the number of fixtures, not their shapes.
      EXPECT_EQ((*root)["bodies"][name]["fixtures"].size(), body["fixtures"].size()) << name;
    }
  }
}

TEST(AssetPack, SoundsPlayThroughTheEngineAndDecodeAsMp3OfTheirLength) {
  harness::Harness h;
  PackSearchPath pack;
  // Has to be set before the mixer opens, since SDL reads it when it picks the audio driver. The
  // dummy driver lets the test run on machines without sound hardware.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto mixer = engine::SdlMixerAudio::open();
  ASSERT_NE(mixer, nullptr);
  // Taken before the mixer is moved into the audio engine, which owns it from then on. The pointer
  // may be used only until the backend is replaced at the end of the test.
  engine::SdlMixerAudio* played = mixer.get();
  engine::Audio& audio = engine::Audio::instance();
  audio.setBackend(std::move(mixer));
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  // Asks for the format the device was really opened with, which may differ from the one
  // requested.
  Mix_QuerySpec(&frequency, &format, &channels);
  // Mix_LoadWAV converts sounds to the device's format, so the byte length of a chunk divided by
  // this rate is its time in seconds. At 44100 Hz, two channels and 16 bits the rate is 44100 x 2
  // x 2 = 176400.
  const double bytesPerSecond = frequency * channels * (SDL_AUDIO_BITSIZE(format) / 8);
  for (const json& sound : entries("sounds")) {
    const std::string name = sound["name"];
    SCOPED_TRACE(name);
    unsigned id = audio.playEffect(name);
    EXPECT_NE(id, 0u);
    EXPECT_TRUE(played->isLive(id));
    audio.stopEffect(id);

    Mix_Chunk* chunk = Mix_LoadWAV(engine::Files::instance().fullPathFor(name).c_str());
    ASSERT_NE(chunk, nullptr) << Mix_GetError();
    double seconds = chunk->alen / bytesPerSecond;
    EXPECT_GT(seconds, 0.05);
    // Not every sound lists a duration; those that don't only have to be longer than 0.05 s, or 4
    // s for music.
    if (sound.contains("duration")) {
      EXPECT_NEAR(seconds, sound["duration"].get<double>(), 0.15);
    }
    if (sound.value("kind", "") == "music") {
      EXPECT_GT(seconds, 4.0);
    }
    Mix_FreeChunk(chunk);
  }
  audio.setBackend(nullptr);
}

// Opens each font twice: directly from its path in the pack, which shows that SDL_ttf can read the
// file, and by name through a label, which shows that the engine finds it.
TEST(AssetPack, FontsOpenAsTrueTypeAndLabelsFindThem) {
  harness::Harness h;
  PackSearchPath pack;
  engine::LogCapture capture;
  // Needed for opening fonts directly. SDL_ttf counts its starts, so the TTF_Quit at the end takes
  // back only this one.
  ASSERT_EQ(TTF_Init(), 0);
  for (const json& font : entries("fonts")) {
    const std::string name = font["name"];
    SCOPED_TRACE(name);
    TTF_Font* opened = TTF_OpenFont(path(font).c_str(), 30);
    ASSERT_NE(opened, nullptr) << TTF_GetError();
    TTF_CloseFont(opened);
    engine::RefPtr<engine::Label> label(engine::Label::createWithTTF("Are you sure?", name, 30));
    ASSERT_TRUE(label);
    EXPECT_GT(label->getContentSize().width, 0);
  }
  EXPECT_EQ(capture.count("missing asset"), 0);
  TTF_Quit();
}

}  // namespace
