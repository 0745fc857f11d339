// Checks the generated asset pack against its manifests: every listed file exists and loads, with
// the size, slots, animations, regions, texture and sound that the manifest promises.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <plist/plist.h>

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

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

const std::string kPack = ZEN_ASSET_PACK_DIR;

std::string replaceNumber(std::string text, int number) {
  const std::string digits = std::to_string(number);
  for (size_t at = text.find("%d"); at != std::string::npos; at = text.find("%d", at)) {
    text.replace(at, 2, digits);
    at += digits.size();
  }
  return text;
}

// The entries of one manifest list, with "%d" names expanded over their "range" and each number's
// "vary" element merged in.
std::vector<json> entries(const char* list) {
  std::vector<json> out;
  for (const auto& file : fs::directory_iterator(ZEN_ASSET_MANIFEST_DIR)) {
    if (file.path().extension() != ".json") continue;
    std::ifstream in(file.path());
    json manifest = json::parse(in);
    if (!manifest.contains(list)) continue;
    for (const json& entry : manifest[list]) {
      if (!entry.contains("range")) {
        out.push_back(entry);
        continue;
      }
      for (int n = entry["range"][0]; n <= entry["range"][1].get<int>(); ++n) {
        json one = entry;
        int first = entry["range"][0];
        if (entry.contains("vary") && n - first < int(entry["vary"].size())) {
          one.merge_patch(entry["vary"][n - first]);
        }
        one["name"] = replaceNumber(entry["name"], n);
        out.push_back(one);
      }
    }
  }
  return out;
}

std::string path(const json& entry, const char* key = "name") {
  return kPack + "/" + entry[key].get<std::string>();
}

json readJson(const std::string& file) {
  std::ifstream in(file);
  return json::parse(in, nullptr, false);
}

struct Region {
  int x = 0, y = 0, w = 0, h = 0;
};

struct Atlas {
  std::string page;
  int width = 0, height = 0;
  std::map<std::string, Region> regions;
};

// Reads the page line, the page size and each region's xy and size of a text atlas.
Atlas readAtlas(const std::string& file) {
  Atlas atlas;
  std::ifstream in(file);
  std::string line, current;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    bool indented = line[0] == ' ' || line[0] == '\t';
    size_t colon = line.find(':');
    if (!indented && colon == std::string::npos) {
      if (atlas.page.empty()) {
        atlas.page = line;
      } else {
        current = line;
        atlas.regions[current] = {};
      }
      continue;
    }
    std::string key = line.substr(line.find_first_not_of(" \t"), std::string::npos);
    key = key.substr(0, key.find(':'));
    int a = 0, b = 0;
    std::istringstream values(line.substr(colon + 1));
    char comma = 0;
    values >> a >> comma >> b;
    if (!indented && key == "size") {
      atlas.width = a;
      atlas.height = b;
    } else if (indented && key == "xy") {
      atlas.regions[current].x = a;
      atlas.regions[current].y = b;
    } else if (indented && key == "size") {
      atlas.regions[current].w = a;
      atlas.regions[current].h = b;
    }
  }
  return atlas;
}

// The last key time of every timeline of one animation: its duration.
double animationDuration(const json& animation) {
  double last = 0;
  for (const char* group : {"bones", "slots"}) {
    if (!animation.contains(group)) continue;
    for (const auto& [owner, timelines] : animation[group].items()) {
      for (const auto& [kind, keys] : timelines.items()) {
        for (const json& key : keys) last = std::max(last, key.value("time", 0.0));
      }
    }
  }
  return last;
}

TEST(AssetPack, ManifestsListFilesOfEveryKind) {
  EXPECT_FALSE(entries("pictures").empty());
  EXPECT_FALSE(entries("skeletons").empty());
  EXPECT_FALSE(entries("particles").empty());
  EXPECT_FALSE(entries("shapes").empty());
  EXPECT_FALSE(entries("sounds").empty());
  EXPECT_FALSE(entries("fonts").empty());
}

TEST(AssetPack, PicturesLoadAtTheirListedSize) {
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  for (const json& picture : entries("pictures")) {
    SCOPED_TRACE(picture["name"].get<std::string>());
    SDL_Surface* surface = IMG_Load(path(picture).c_str());
    ASSERT_NE(surface, nullptr) << IMG_GetError();
    EXPECT_EQ(surface->w, picture["size"][0].get<int>());
    EXPECT_EQ(surface->h, picture["size"][1].get<int>());
    SDL_FreeSurface(surface);
  }
}

TEST(AssetPack, RoundFadeHoleCoversTheHalfDiagonalAtSeventeenTimes) {
  SDL_Surface* loaded = IMG_Load((kPack + "/RoundFade.png").c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* fade = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  auto alpha = [&](int x, int y) {
    return static_cast<const Uint8*>(fade->pixels)[y * fade->pitch + x * 4 + 3];
  };
  const int cx = fade->w / 2, cy = fade->h / 2;
  EXPECT_EQ(alpha(cx, cy), 0);
  EXPECT_EQ(alpha(0, 0), 255);
  EXPECT_EQ(alpha(fade->w - 1, fade->h - 1), 255);
  int radius = 0;
  while (cx + radius < fade->w && alpha(cx + radius, cy) < 128) ++radius;
  EXPECT_GE(radius * 17.0, 640.0);
  SDL_FreeSurface(fade);
}

TEST(AssetPack, SkeletonsHaveTheirSlotsAndAnimations) {
  for (const json& skeleton : entries("skeletons")) {
    SCOPED_TRACE(skeleton["json"].get<std::string>());
    json data = readJson(path(skeleton, "json"));
    ASSERT_FALSE(data.is_discarded());
    ASSERT_TRUE(data.contains("skeleton"));
    std::vector<std::string> bones, slots;
    for (const json& bone : data["bones"]) bones.push_back(bone["name"]);
    for (const json& slot : data["slots"]) {
      slots.push_back(slot["name"]);
      EXPECT_NE(std::find(bones.begin(), bones.end(), slot["bone"]), bones.end());
    }
    for (const json& slot : skeleton["slots"]) {
      EXPECT_NE(std::find(slots.begin(), slots.end(), slot["name"]), slots.end())
          << "slot " << slot["name"];
    }
    for (const json& animation : skeleton["animations"]) {
      const std::string name = animation["name"];
      ASSERT_TRUE(data["animations"].contains(name)) << "animation " << name;
      EXPECT_NEAR(animationDuration(data["animations"][name]), animation["duration"].get<double>(),
                  0.001)
          << "animation " << name;
    }
  }
}

TEST(AssetPack, AtlasRegionsCoverEveryAttachment) {
  for (const json& skeleton : entries("skeletons")) {
    SCOPED_TRACE(skeleton["atlas"].get<std::string>());
    Atlas atlas = readAtlas(path(skeleton, "atlas"));
    SDL_Surface* page = IMG_Load((kPack + "/" + atlas.page).c_str());
    ASSERT_NE(page, nullptr) << atlas.page;
    EXPECT_EQ(page->w, atlas.width);
    EXPECT_EQ(page->h, atlas.height);
    SDL_FreeSurface(page);
    for (const auto& [name, region] : atlas.regions) {
      EXPECT_TRUE(region.w > 0 && region.h > 0 && region.x >= 0 && region.y >= 0 &&
                  region.x + region.w <= atlas.width && region.y + region.h <= atlas.height)
          << "region " << name;
    }
    json data = readJson(path(skeleton, "json"));
    ASSERT_FALSE(data.is_discarded());
    for (const json& skin : data["skins"]) {
      for (const auto& [slot, attachments] : skin["attachments"].items()) {
        for (const auto& [name, attachment] : attachments.items()) {
          const std::string region = attachment.value("path", name);
          ASSERT_TRUE(atlas.regions.contains(region)) << "attachment " << slot << "/" << name;
          EXPECT_EQ(atlas.regions[region].w, attachment["width"].get<int>());
          EXPECT_EQ(atlas.regions[region].h, attachment["height"].get<int>());
        }
      }
    }
  }
}

TEST(AssetPack, ParticleListsNameALoadableTexture) {
  for (const json& particle : entries("particles")) {
    SCOPED_TRACE(particle["name"].get<std::string>());
    std::ifstream in(path(particle), std::ios::binary);
    std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    plist_t root = nullptr;
    plist_from_xml(xml.data(), uint32_t(xml.size()), &root);
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(plist_get_node_type(root), PLIST_DICT);
    for (const char* key : {"maxParticles", "duration", "particleLifespan", "startParticleSize",
                            "blendFuncSource", "blendFuncDestination", "emitterType"}) {
      EXPECT_NE(plist_dict_get_item(root, key), nullptr) << key;
    }
    plist_t texture = plist_dict_get_item(root, "textureFileName");
    ASSERT_NE(texture, nullptr);
    char* name = nullptr;
    plist_get_string_val(texture, &name);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(std::string(name), particle["texture"].get<std::string>());
    SDL_Surface* surface = IMG_Load((kPack + "/" + name).c_str());
    EXPECT_NE(surface, nullptr) << name;
    SDL_FreeSurface(surface);
    std::free(name);
    plist_free(root);
  }
}

TEST(AssetPack, ShapeListsHoldEveryListedBodyWithFixtures) {
  for (const json& shapes : entries("shapes")) {
    SCOPED_TRACE(shapes["name"].get<std::string>());
    std::ifstream in(path(shapes), std::ios::binary);
    std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    plist_t root = nullptr;
    plist_from_xml(xml.data(), uint32_t(xml.size()), &root);
    ASSERT_NE(root, nullptr);
    plist_t metadata = plist_dict_get_item(root, "metadata");
    ASSERT_NE(metadata, nullptr);
    double ratio = 0;
    plist_get_real_val(plist_dict_get_item(metadata, "ptm_ratio"), &ratio);
    EXPECT_EQ(ratio, shapes.value("ptm_ratio", 32.0));
    plist_t bodies = plist_dict_get_item(root, "bodies");
    ASSERT_NE(bodies, nullptr);
    for (const json& body : shapes["bodies"]) {
      const std::string name = body["name"];
      plist_t one = plist_dict_get_item(bodies, name.c_str());
      ASSERT_NE(one, nullptr) << name;
      plist_t fixtures = plist_dict_get_item(one, "fixtures");
      ASSERT_NE(fixtures, nullptr) << name;
      EXPECT_EQ(plist_array_get_size(fixtures), body["fixtures"].size()) << name;
    }
    plist_free(root);
  }
}

TEST(AssetPack, SoundsDecodeAsMp3OfTheirLength) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
  ASSERT_NE(Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3, 0) << Mix_GetError();
  ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  const double bytesPerSecond = frequency * channels * (SDL_AUDIO_BITSIZE(format) / 8);
  for (const json& sound : entries("sounds")) {
    SCOPED_TRACE(sound["name"].get<std::string>());
    Mix_Chunk* chunk = Mix_LoadWAV(path(sound).c_str());
    ASSERT_NE(chunk, nullptr) << Mix_GetError();
    double seconds = chunk->alen / bytesPerSecond;
    EXPECT_GT(seconds, 0.05);
    if (sound.contains("duration")) {
      EXPECT_NEAR(seconds, sound["duration"].get<double>(), 0.15);
    }
    if (sound.value("kind", "") == "music") {
      EXPECT_GT(seconds, 4.0);
    }
    Mix_FreeChunk(chunk);
  }
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

TEST(AssetPack, FontsOpenAsTrueType) {
  ASSERT_EQ(TTF_Init(), 0);
  for (const json& font : entries("fonts")) {
    SCOPED_TRACE(font["name"].get<std::string>());
    TTF_Font* opened = TTF_OpenFont(path(font).c_str(), 30);
    ASSERT_NE(opened, nullptr) << TTF_GetError();
    int width = 0, height = 0;
    EXPECT_EQ(TTF_SizeUTF8(opened, "Are you sure?", &width, &height), 0);
    EXPECT_GT(width, 0);
    TTF_CloseFont(opened);
  }
  TTF_Quit();
}

}  // namespace
