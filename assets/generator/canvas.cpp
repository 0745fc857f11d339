/*
 * Turns distance functions, gradients and text into RGBA pixels on an SDL surface. The shape
 * functions return closures that fill samples at pixel centres; fill, the gradient, captions and
 * draw all composite through blend, while clear and shrunk overwrite through set. Captions share
 * one font path and a cache of opened fonts, so openCaptionFont has to come before the first
 * caption and closeCaptionFonts before SDL_ttf is shut down.
 */
#include "assets/generator/canvas.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace gen {

namespace {

// Empty until openCaptionFont sets it; while it is empty, caption draws nothing.
std::string fontPath;
// Opened fonts by size. A null entry records a size that failed to open, so it is not tried again
// until the cache is cleared.
std::map<int, TTF_Font*> fonts;

TTF_Font* fontOfSize(int size) {
  auto found = fonts.find(size);
  if (found != fonts.end()) return found->second;
  TTF_Font* font = TTF_OpenFont(fontPath.c_str(), size);
  fonts[size] = font;
  return font;
}

float clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}

}  // namespace

Color parseColor(const std::string& text, Color fallback) {
  if (text.size() != 7 && text.size() != 9) return fallback;
  if (text[0] != '#') return fallback;
  // Reads the two hex digits at an offset past the '#': "#ff800040" gives 255, 128, 0 and alpha
  // 64.
  auto byte = [&](size_t at) { return uint8_t(std::stoi(text.substr(at, 2), nullptr, 16)); };
  Color c{byte(1), byte(3), byte(5), 255};
  if (text.size() == 9) c.a = byte(7);
  return c;
}

Color shade(Color c, float factor) {
  auto one = [&](uint8_t v) {
    // Below 1 the channel is scaled towards 0; from 1 up, factor - 1 is the share of the way to
    // 255. A channel of 100 becomes 50 at 0.5 and 177 at 1.5.
    float out = factor < 1 ? v * factor : v + (255 - v) * (factor - 1);
    return uint8_t(std::clamp(out, 0.0f, 255.0f));
  };
  return {one(c.r), one(c.g), one(c.b), c.a};
}

Color withAlpha(Color c, uint8_t a) {
  return {c.r, c.g, c.b, a};
}

Distance circle(float cx, float cy, float r) {
  return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}

Distance ellipse(float cx, float cy, float rx, float ry) {
  return [=](float x, float y) {
    float dx = (x - cx) / rx, dy = (y - cy) / ry;
    float k = std::hypot(dx, dy);
    // Exact only on the outline and for circles. With radii 40 and 10, a point 20 pixels beyond
    // the long end yields 5, so edges there come out softer than at the flat sides. Neither radius
    // may be zero.
    return (k - 1) * std::min(rx, ry);
  };
}

Distance roundRect(float x, float y, float w, float h, float radius) {
  float cx = x + w / 2, cy = y + h / 2;
  float hx = w / 2 - radius, hy = h / 2 - radius;
  return [=](float px, float py) {
    float qx = std::fabs(px - cx) - hx, qy = std::fabs(py - cy) - hy;
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    // Distance to the inner box left after taking the radius off each side, less the radius. For a
    // 100 x 40 box with radius 10 the centre gives -10 - 10 = -20, half the height.
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
  };
}

Distance polygon(std::vector<Point> points) {
  return [points = std::move(points)](float x, float y) {
    float best = 1e9f;
    bool inside = false;
    size_t n = points.size();
    // j trails i and starts at the last point, which closes the outline. With no points the loop
    // is skipped and the shape is infinitely far for practical purposes, so nothing is painted.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
      Point a = points[j], b = points[i];
      float ex = b.x - a.x, ey = b.y - a.y;
      float len2 = ex * ex + ey * ey;
      // Two equal neighbouring points make an edge of no length; t = 0 then measures to the point
      // itself.
      float t = len2 > 0 ? std::clamp(((x - a.x) * ex + (y - a.y) * ey) / len2, 0.0f, 1.0f) : 0;
      best = std::min(best, std::hypot(x - (a.x + t * ex), y - (a.y + t * ey)));
      // Even-odd test along a horizontal ray. Comparing both ends with > counts a shared corner
      // once and rules out level edges, so the division never meets a zero height.
      if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) {
        inside = !inside;
      }
    }
    return inside ? -best : best;
  };
}

Distance ring(float cx, float cy, float r, float thickness) {
  // r is the middle of the band: r = 50 with thickness 10 covers radii 45 to 55.
  return
      [=](float x, float y) { return std::fabs(std::hypot(x - cx, y - cy) - r) - thickness / 2; };
}

// RGBA32 puts the bytes in memory as r, g, b, a on any endianness, which the direct pixel access
// here and in the callers of surface() relies on.
Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)) {
  clear({0, 0, 0, 0});
}

std::unique_ptr<Canvas> Canvas::load(const std::string& path) {
  SDL_Surface* read = IMG_Load(path.c_str());
  if (read == nullptr) return nullptr;
  auto canvas = std::make_unique<Canvas>(read->w, read->h);
  // The blit converts the file's pixel format to the canvas's own.
  SDL_BlitSurface(read, nullptr, canvas->surface_, nullptr);
  SDL_FreeSurface(read);
  return canvas;
}

Canvas::~Canvas() {
  SDL_FreeSurface(surface_);
}

void Canvas::set(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  auto* p = static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

void Canvas::blend(int x, int y, Color c, float cover) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  float a = c.a / 255.0f * clamp01(cover);
  // Leaving here also keeps oa above zero for the division in mix.
  if (a <= 0) return;
  auto* p = static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
  float da = p[3] / 255.0f;
  float oa = a + da * (1 - a);
  auto mix = [&](uint8_t s, uint8_t d) {
    // Source-over with colours not premultiplied. Half-covering white over opaque black gives 128;
    // over a transparent pixel the source colour stays whole and only alpha drops.
    return uint8_t(std::lround((s * a + d * da * (1 - a)) / oa));
  };
  p[0] = mix(c.r, p[0]);
  p[1] = mix(c.g, p[1]);
  p[2] = mix(c.b, p[2]);
  p[3] = uint8_t(std::lround(oa * 255));
}

void Canvas::clear(Color c) {
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) set(x, y, c);
  }
}

void Canvas::verticalGradient(int y0, int y1, Color top, Color bottom) {
  y0 = std::max(y0, 0);
  y1 = std::min(y1, height_);
  for (int y = y0; y < y1; ++y) {
    // The last row, y1 - 1, reaches `bottom` exactly; a single row takes `top`. The rows were
    // clipped first, so the gradient spans just the part on the canvas.
    float t = y1 - y0 > 1 ? float(y - y0) / float(y1 - y0 - 1) : 0;
    auto lerp = [&](uint8_t a, uint8_t b) { return uint8_t(std::lround(a + (b - a) * t)); };
    Color c{lerp(top.r, bottom.r), lerp(top.g, bottom.g), lerp(top.b, bottom.b),
            lerp(top.a, bottom.a)};
    for (int x = 0; x < width_; ++x) blend(x, y, c, 1);
  }
}

void Canvas::fill(const Distance& shape, Color c, int x0, int y0, int x1, int y1) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, width_);
  y1 = std::min(y1, height_);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      float d = shape(x + 0.5f, y + 0.5f);
      // Coverage falls from 1 at half a pixel inside to 0 at half a pixel outside: d = 0.2 gives
      // 0.3. Deeper values exceed 1 and blend clamps them.
      if (d < 0.5f) blend(x, y, c, 0.5f - d);
    }
  }
}

void Canvas::caption(const std::string& text, float x, float y, float w, float h, int size, Color c,
                     bool outline) {
  if (text.empty() || fontPath.empty()) return;
  TTF_Font* font = nullptr;
  int tw = 0, th = 0;
  // Steps down by 2 until the text fits, allowing half the font size of extra height. If nothing
  // fits, the smallest size tried is used; a starting size under 6 leaves font null and draws
  // nothing.
  for (; size >= 6; size -= 2) {
    font = fontOfSize(size);
    if (font == nullptr) return;
    TTF_SizeUTF8(font, text.c_str(), &tw, &th);
    if (tw <= w && th <= h + size / 2) break;
  }
  if (font == nullptr) return;
  SDL_Color fg{c.r, c.g, c.b, c.a};
  SDL_Color dark{20, 20, 30, c.a};
  int left = int(x + (w - tw) / 2), top = int(y + (h - th) / 2);
  auto stamp = [&](SDL_Color colour, int dx, int dy) {
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), colour);
    if (rendered == nullptr) return;
    SDL_LockSurface(rendered);
    for (int ry = 0; ry < rendered->h; ++ry) {
      for (int rx = 0; rx < rendered->w; ++rx) {
        Uint32 pixel = 0;
        // The rendered text has its own channel order, so each pixel is decoded through its format
        // rather than read as canvas bytes.
        SDL_memcpy(&pixel, static_cast<uint8_t*>(rendered->pixels) + ry * rendered->pitch + rx * 4,
                   4);
        Uint8 r, g, b, a;
        SDL_GetRGBA(pixel, rendered->format, &r, &g, &b, &a);
        // The glyph's alpha goes in as coverage with an opaque colour, so it counts once.
        blend(left + rx + dx, top + ry + dy, {r, g, b, 255}, a / 255.0f);
      }
    }
    SDL_UnlockSurface(rendered);
    SDL_FreeSurface(rendered);
  };
  if (outline) {
    // Size 48 gives an offset of 3. The nine dark stamps must precede the coloured one, which
    // covers their middle.
    int o = std::max(1, size / 16);
    for (int dy = -o; dy <= o; dy += o) {
      for (int dx = -o; dx <= o; dx += o) stamp(dark, dx, dy);
    }
  }
  stamp(fg, 0, 0);
}

void Canvas::draw(const Canvas& other, int x, int y) {
  auto* src = static_cast<const uint8_t*>(other.surface_->pixels);
  for (int sy = 0; sy < other.height_; ++sy) {
    for (int sx = 0; sx < other.width_; ++sx) {
      const uint8_t* p = src + sy * other.surface_->pitch + sx * 4;
      blend(x + sx, y + sy, {p[0], p[1], p[2], 255}, p[3] / 255.0f);
    }
  }
}

std::unique_ptr<Canvas> Canvas::shrunk(int width, int height) const {
  auto out = std::make_unique<Canvas>(width, height);
  auto* src = static_cast<const uint8_t*>(surface_->pixels);
  // Each target pixel covers source columns [x0, x1) and rows [y0, y1), in whole pixels.
  for (int y = 0; y < height; ++y) {
    // The max keeps at least one source row per target. Shrinking 10 to 4 gives the spans 0-2,
    // 2-5, 5-7 and 7-10, with no gap or overlap.
    int y0 = y * height_ / height, y1 = std::max(y0 + 1, (y + 1) * height_ / height);
    for (int x = 0; x < width; ++x) {
      int x0 = x * width_ / width, x1 = std::max(x0 + 1, (x + 1) * width_ / width);
      double r = 0, g = 0, b = 0, a = 0;
      for (int sy = y0; sy < y1; ++sy) {
        for (int sx = x0; sx < x1; ++sx) {
          const uint8_t* p = src + sy * surface_->pitch + sx * 4;
          // Weighting by alpha keeps the colour of clear pixels out of the mean: opaque red beside
          // a transparent pixel becomes pure red at alpha 128.
          r += p[0] * p[3];
          g += p[1] * p[3];
          b += p[2] * p[3];
          a += p[3];
        }
      }
      int count = (x1 - x0) * (y1 - y0);
      auto channel = [](double v) { return static_cast<uint8_t>(std::clamp(v + 0.5, 0.0, 255.0)); };
      // Wholly transparent areas have no colour to divide out, and the new canvas is already
      // clear.
      if (a > 0) {
        out->set(x, y, {channel(r / a), channel(g / a), channel(b / a), channel(a / count)});
      }
    }
  }
  return out;
}

bool openCaptionFont(const std::string& path) {
  if (TTF_WasInit() == 0 && TTF_Init() != 0) return false;
  fontPath = path;
  // Opening one size tests the path; that font stays cached for captions.
  return fontOfSize(24) != nullptr;
}

void closeCaptionFonts() {
  for (auto& [size, font] : fonts) {
    if (font != nullptr) TTF_CloseFont(font);
  }
  fonts.clear();
  fontPath.clear();
}

}  // namespace gen
