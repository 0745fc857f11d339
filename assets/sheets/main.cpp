// Lays screenshots out as one labelled contact sheet, for reviewing a scripted play at a glance.
//
// usage: contact_sheet_maker OUTPUT.png CAPTION_FONT LIST
// LIST holds one picture a line: the PNG file, a tab, and the label written under it.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "assets/generator/canvas.h"
#include "assets/generator/contact_sheet.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s OUTPUT.png CAPTION_FONT LIST\n", argv[0]);
    return 2;
  }
  if (SDL_Init(0) != 0 || IMG_Init(IMG_INIT_PNG) == 0 || !gen::openCaptionFont(argv[2])) {
    std::fprintf(stderr, "cannot start SDL_image or SDL_ttf with %s\n", argv[2]);
    return 1;
  }
  std::ifstream list(argv[3]);
  std::vector<std::unique_ptr<gen::Canvas>> frames;
  std::vector<std::pair<std::string, const gen::Canvas*>> sheet;
  bool ok = bool(list);
  for (std::string line; ok && std::getline(list, line);) {
    size_t tab = line.find('\t');
    if (tab == std::string::npos) continue;
    auto frame = gen::Canvas::load(line.substr(0, tab));
    if (!frame) {
      std::fprintf(stderr, "cannot read %s\n", line.substr(0, tab).c_str());
      ok = false;
      break;
    }
    sheet.emplace_back(line.substr(tab + 1), frame.get());
    frames.push_back(std::move(frame));
  }
  ok = ok && gen::writeContactSheet(sheet, argv[1], {320, 192, 5});
  if (!ok) std::fprintf(stderr, "cannot write the contact sheet %s\n", argv[1]);
  frames.clear();
  gen::closeCaptionFonts();
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
  return ok ? 0 : 1;
}
