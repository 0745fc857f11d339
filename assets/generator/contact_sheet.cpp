/*
 * Lays the pictures out row by row, ten to a row, each scaled onto a checkerboard with its name
 * beneath, and saves the grid as a PNG.
 */
#include "assets/generator/contact_sheet.h"

#include <SDL_image.h>

#include <algorithm>

namespace gen {

bool writeContactSheet(const std::vector<std::pair<std::string, const Canvas*>>& pictures,
                       const std::string& path) {
  const int cell = 180, thumb = 150, columns = 10;
  // Rounds up: 23 pictures take 3 rows. With none, one blank row is kept so the surface has a
  // height.
  int rows = (int(pictures.size()) + columns - 1) / columns;
  Canvas sheet(columns * cell, std::max(rows, 1) * cell);
  sheet.clear({235, 235, 240, 255});
  for (size_t i = 0; i < pictures.size(); ++i) {
    int cx = int(i % columns) * cell, cy = int(i / columns) * cell;
    for (int y = 0; y < thumb; ++y) {
      for (int x = 0; x < thumb; ++x) {
        bool dark = ((x / 10) + (y / 10)) % 2 == 0;
        sheet.set(cx + 15 + x, cy + 4 + y,
                  dark ? Color{200, 200, 205, 255} : Color{250, 250, 250, 255});
      }
    }
    const Canvas& picture = *pictures[i].second;
    // Small pictures are not enlarged. A 300 x 60 picture gets scale 0.5 and becomes 150 x 30.
    float scale = std::min(1.0f, float(thumb) / float(std::max(picture.width(), picture.height())));
    int tw = std::max(1, int(picture.width() * scale)),
        th = std::max(1, int(picture.height() * scale));
    SDL_Rect target{cx + 15 + (thumb - tw) / 2, cy + 4 + (thumb - th) / 2, tw, th};
    // Blending lets the checkerboard show through; the mode stays set on the picture's own
    // surface.
    SDL_SetSurfaceBlendMode(picture.surface(), SDL_BLENDMODE_BLEND);
    SDL_BlitScaled(picture.surface(), nullptr, sheet.surface(), &target);
    sheet.caption(pictures[i].first, float(cx + 2), float(cy + thumb + 6), float(cell - 4), 18, 12,
                  {20, 20, 30, 255}, false);
  }
  return IMG_SavePNG(sheet.surface(), path.c_str()) == 0;
}

}  // namespace gen
