#pragma once
// A small RGBA raster on an SDL_Surface: anti-aliased shapes from signed distances, gradients and
// captions, enough to draw the pack's pictures.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gen {

struct Color {
  uint8_t r = 0, g = 0, b = 0, a = 255;
};

/// Parses "#rrggbb" or "#rrggbbaa"; anything else gives `fallback`.
Color parseColor(const std::string& text, Color fallback);
/// The colour scaled towards black (factor < 1) or white (factor > 1), alpha kept.
Color shade(Color c, float factor);
/// The colour with its alpha replaced.
Color withAlpha(Color c, uint8_t a);

struct Point {
  float x = 0, y = 0;
};

/// A signed distance in pixels: negative inside the shape, positive outside.
using Distance = std::function<float(float x, float y)>;

Distance circle(float cx, float cy, float r);
Distance ellipse(float cx, float cy, float rx, float ry);
Distance roundRect(float x, float y, float w, float h, float radius);
Distance polygon(std::vector<Point> points);
Distance ring(float cx, float cy, float r, float thickness);

class Canvas {
 public:
  /// A transparent canvas of the given size (the surface is owned by the canvas).
  Canvas(int width, int height);
  /// A canvas holding the picture in an image file; null when it cannot be read.
  static std::unique_ptr<Canvas> load(const std::string& path);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  SDL_Surface* surface() const { return surface_; }

  /// Blends `c` with coverage `cover` (0..1) over the pixel (x, y); outside pixels are ignored.
  void blend(int x, int y, Color c, float cover);
  /// Overwrites the pixel (x, y).
  void set(int x, int y, Color c);
  /// Fills the whole canvas with one colour (no blending).
  void clear(Color c);
  /// Fills the rows y0..y1 with a vertical gradient from `top` to `bottom`, blended.
  void verticalGradient(int y0, int y1, Color top, Color bottom);
  /// Fills a shape with anti-aliased edges; the shape is searched only inside the box.
  void fill(const Distance& shape, Color c, int x0, int y0, int x1, int y1);
  /// Fills a shape over the whole canvas.
  void fill(const Distance& shape, Color c) { fill(shape, c, 0, 0, width_, height_); }
  /// Draws `text` centred in the box, at the largest size up to `size` that fits its width, with a
  /// dark outline when `outline` is set.
  void caption(const std::string& text, float x, float y, float w, float h, int size, Color c,
               bool outline);
  /// Copies another canvas onto this one at (x, y), blending.
  void draw(const Canvas& other, int x, int y);
  /// This canvas shrunk to `width` x `height` (each at most this one's), every pixel the mean of
  /// the pixels it covers, weighted by their opacity.
  std::unique_ptr<Canvas> shrunk(int width, int height) const;

 private:
  int width_;
  int height_;
  SDL_Surface* surface_;
};

/// Opens the caption fonts once (a DejaVu TrueType file); false when it cannot be opened.
bool openCaptionFont(const std::string& path);
/// Closes the caption fonts.
void closeCaptionFonts();

}  // namespace gen
