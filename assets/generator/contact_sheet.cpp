/*
 * Places each picture in its own grid cell, filling row by row, then saves the sheet as a PNG. The
 * picture pointers must be non-null, and their surfaces are left with blending switched on even
 * though the canvases are passed as const.
 */
#include "assets/generator/contact_sheet.h"

#include <SDL_image.h>

#include <algorithm>

namespace gen {

bool writeContactSheet(const std::vector<std::pair<std::string, const Canvas*>>& pictures,
                       const std::string& path, SheetLayout layout) {
  const int cellW = layout.thumbWidth + 30, cellH = layout.thumbHeight + 30;
  const int columns = std::max(layout.columns, 1);
  // Rounds up, so 23 pictures in 10 columns take 3 rows; an empty list still yields a sheet one
  // row high.
  int rows = (int(pictures.size()) + columns - 1) / columns;
  Canvas sheet(columns * cellW, std::max(rows, 1) * cellH);
  sheet.clear({235, 235, 240, 255});
  for (size_t i = 0; i < pictures.size(); ++i) {
    int cx = int(i % columns) * cellW, cy = int(i / columns) * cellH;
    for (int y = 0; y < layout.thumbHeight; ++y) {
      for (int x = 0; x < layout.thumbWidth; ++x) {
        bool dark = ((x / 10) + (y / 10)) % 2 == 0;
        sheet.set(cx + 15 + x, cy + 4 + y,
                  dark ? Color{200, 200, 205, 255} : Color{250, 250, 250, 255});
      }
    }
    const Canvas& picture = *pictures[i].second;
    // The 1.0 stops small pictures being enlarged. A 600 x 300 picture in a 150 x 150 box gets
    // 0.25 and becomes 150 x 75.
    float scale = std::min({1.0f, float(layout.thumbWidth) / float(picture.width()),
                            float(layout.thumbHeight) / float(picture.height())});
    int tw = std::max(1, int(picture.width() * scale)),
        th = std::max(1, int(picture.height() * scale));
    SDL_Rect target{cx + 15 + (layout.thumbWidth - tw) / 2, cy + 4 + (layout.thumbHeight - th) / 2,
                    tw, th};
    // Without blending the scaled copy would overwrite the checkerboard under transparent pixels.
    SDL_SetSurfaceBlendMode(picture.surface(), SDL_BLENDMODE_BLEND);
    SDL_BlitScaled(picture.surface(), nullptr, sheet.surface(), &target);
    sheet.caption(pictures[i].first, float(cx + 2), float(cy + layout.thumbHeight + 6),
                  float(cellW - 4), 18, 12, {20, 20, 30, 255}, false);
  }
  return IMG_SavePNG(sheet.surface(), path.c_str()) == 0;
}

}  // namespace gen
