// The asset pack generator: reads the manifests and writes every picture, skeleton, particle
// list, shape list, sound and font they list into the pack folder, then the reviewers' contact
// sheet.
//
// usage: asset_generator OUTPUT_DIR CAPTION_FONT MANIFEST...

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "assets/generator/canvas.h"
#include "assets/generator/contact_sheet.h"
#include "assets/generator/manifest.h"
#include "assets/generator/particles.h"
#include "assets/generator/pictures.h"
#include "assets/generator/shapes.h"
#include "assets/generator/skeletons.h"
#include "assets/generator/sounds.h"

namespace fs = std::filesystem;

namespace {

bool savePicture(const gen::Canvas& canvas, const std::string& path) {
  // The choice goes by the exact lower-case ending; every other name is written as PNG, which
  // keeps the alpha that JPEG cannot hold.
  bool jpeg = path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0;
  int result = jpeg ? IMG_SaveJPG(canvas.surface(), path.c_str(), 90)
                    : IMG_SavePNG(canvas.surface(), path.c_str());
  if (result != 0) std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), IMG_GetError());
  return result == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR CAPTION_FONT MANIFEST...\n", argv[0]);
    return 2;
  }
  const std::string out = argv[1];
  gen::Pack pack;
  for (int i = 3; i < argc; ++i) {
    // All manifests load before the output folder is touched, so a bad one leaves the previous
    // pack as it was.
    if (!gen::loadManifest(argv[i], pack)) return 1;
  }
  // A folder that this program wrote before is emptied first, so that the pack holds exactly
  // what the manifests list.
  std::error_code error;
  const std::string marker = out + "/.zen-asset-pack";
  // Only a folder holding the marker is emptied; files in any other folder given by mistake are
  // not cleared out.
  if (fs::exists(marker, error)) {
    // The paths are collected first because deleting entries during the iteration could change
    // what the iterator visits.
    std::vector<fs::path> old;
    for (const auto& file : fs::directory_iterator(out, error)) old.push_back(file.path());
    for (const fs::path& file : old) fs::remove_all(file, error);
  }
  fs::create_directories(out, error);
  // Stamped before any output, so a run that stops halfway is still recognised and cleared next
  // time.
  std::FILE* stamp = std::fopen(marker.c_str(), "w");
  if (stamp != nullptr) std::fclose(stamp);
  const std::string work = out + "/.work";
  fs::create_directories(work, error);
  // This holds the result of the last call only, which is enough: the work folder cannot exist
  // without its parent.
  if (error) {
    std::fprintf(stderr, "cannot create %s\n", out.c_str());
    return 1;
  }

  // Sounds run as child processes while the pictures are drawn.
  std::vector<gen::Job> jobs;
  for (const auto& sound : pack.sounds) {
    jobs.push_back(gen::soundJob(sound, out, work, int(jobs.size())));
  }
  bool soundsOk = true;
  // hardware_concurrency may return 0 when unknown; the clamp then gives 2.
  unsigned cores = std::clamp(std::thread::hardware_concurrency(), 2u, 8u);
  // The thread uses jobs, cores and soundsOk by reference, so they must outlive it and stay
  // untouched here until the join.
  std::thread sounds([&] { soundsOk = gen::runJobs(jobs, int(cores)); });

  bool ok = true;
  if (SDL_Init(0) != 0 || IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) == 0 ||
      !gen::openCaptionFont(argv[2])) {
    std::fprintf(stderr, "cannot start SDL_image or SDL_ttf with %s\n", argv[2]);
    // No early return: destroying a thread that has not been joined would terminate the program.
    ok = false;
  }
  // Owns the canvases that `sheet` points to. Moving a unique_ptr in leaves the canvas at its
  // address, so those pointers hold until drawn is cleared.
  std::vector<std::unique_ptr<gen::Canvas>> drawn;
  std::vector<std::pair<std::string, const gen::Canvas*>> sheet;
  // The size of every picture and page, so that the game can stand in for one it cannot use.
  nlohmann::json sizes = nlohmann::json::object();
  // `ok` is tested once, as the loop starts: a failed start-up skips all drawing, but a later
  // failed save does not stop the rest.
  for (const auto& picture : ok ? pack.pictures : std::vector<nlohmann::json>{}) {
    auto canvas = gen::drawPicture(picture);
    const std::string name = picture["name"];
    // The call stands before `&& ok` so that it runs even after an earlier failure, and each bad
    // file is reported.
    ok = savePicture(*canvas, out + "/" + name) && ok;
    sizes[name] = {canvas->width(), canvas->height()};
    sheet.emplace_back(name, canvas.get());
    drawn.push_back(std::move(canvas));
  }
  for (const auto& skeleton : ok ? pack.skeletons : std::vector<nlohmann::json>{}) {
    std::unique_ptr<gen::Canvas> page, pose;
    ok = gen::writeSkeleton(skeleton, out, page, pose) && ok;
    // Both outputs are tested, as either may be left empty.
    if (page) {
      sizes[skeleton["page"].get<std::string>()] = {page->width(), page->height()};
      sheet.emplace_back(skeleton["page"].get<std::string>(), page.get());
      drawn.push_back(std::move(page));
    }
    if (pose) {
      sheet.emplace_back(skeleton["name"].get<std::string>() + " (setup pose)", pose.get());
      drawn.push_back(std::move(pose));
    }
  }
  for (const auto& particle : pack.particles) ok = gen::writeParticleList(particle, out) && ok;
  for (const auto& shapes : pack.shapes) ok = gen::writeShapeList(shapes, out) && ok;
  for (const auto& font : pack.fonts) {
    // The error_code form does not throw for a file error and clears `error` on success, so each
    // font is judged alone.
    fs::copy_file(font["source"].get<std::string>(), out + "/" + font["name"].get<std::string>(),
                  fs::copy_options::overwrite_existing, error);
    if (error) {
      std::fprintf(stderr, "cannot copy font %s\n", font["name"].get<std::string>().c_str());
      ok = false;
    }
  }
  // Written only when all went well so far, so the list never describes a partly failed set of
  // pictures.
  if (ok && !(std::ofstream(out + "/picture-sizes.json") << sizes.dump() << "\n")) {
    std::fprintf(stderr, "cannot write the picture sizes\n");
    ok = false;
  }
  if (ok && !gen::writeContactSheet(sheet, out + "/contact-sheet.png")) {
    std::fprintf(stderr, "cannot write the contact sheet\n");
    ok = false;
  }
  // Surfaces and fonts are released before the libraries behind them shut down; `sheet` holds
  // dangling pointers from here on.
  drawn.clear();
  gen::closeCaptionFonts();
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
  // The join must precede both the removal of the work folder, which the sound jobs were given,
  // and the reading of soundsOk.
  sounds.join();
  fs::remove_all(work, error);
  return ok && soundsOk ? 0 : 1;
}
