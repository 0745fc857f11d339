#include "platform/engine/pixman_backend.h"

#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "platform/engine/log.h"
#include "platform/engine/png_writer.h"

namespace engine {
namespace {
using F = BlendFactor;

// The compositing operator of each blend the engine draws with. Sources reach pixman
// premultiplied, so SRC_ALPHA and ONE as source factors are one and the same.
struct OperatorFor {
  BlendFunc blend;
  pixman_op_t op;
};
constexpr OperatorFor kOperators[] = {
    {BlendFunc::alphaNonPremultiplied(), PIXMAN_OP_OVER},
    {BlendFunc::alphaPremultiplied(), PIXMAN_OP_OVER},
    {BlendFunc::additive(), PIXMAN_OP_ADD},
    {{F::ONE, F::ONE}, PIXMAN_OP_ADD},
    {BlendFunc::erase(), PIXMAN_OP_OUT_REVERSE},
    {BlendFunc::disable(), PIXMAN_OP_SRC},
    {{F::ZERO, F::ONE}, PIXMAN_OP_DST},
    // Multiply and screen as skeleton slots blend; multiply is exact on an opaque target.
    {{F::DST_COLOR, F::ONE_MINUS_SRC_ALPHA}, PIXMAN_OP_MULTIPLY},
    {{F::ONE, F::ONE_MINUS_SRC_COLOR}, PIXMAN_OP_SCREEN},
};

// The blends without an operator that were logged, each once until forgetReportedBlends.
std::set<std::pair<int, int>>& reportedBlends() {
  static auto* reported = new std::set<std::pair<int, int>>();
  return *reported;
}

pixman_op_t operatorFor(BlendFunc blend) {
  for (const OperatorFor& entry : kOperators) {
    if (entry.blend == blend) return entry.op;
  }
  if (reportedBlends().insert({static_cast<int>(blend.src), static_cast<int>(blend.dst)}).second) {
    log("renderer: blend %d, %d is drawn as alpha blending", static_cast<int>(blend.src),
        static_cast<int>(blend.dst));
  }
  return PIXMAN_OP_OVER;
}

// A straight colour as pixman's premultiplied 16-bit colour.
pixman_color_t premultiplied(Color4B c) {
  auto channel = [&](uint8_t v) {
    return static_cast<uint16_t>((static_cast<uint32_t>(v) * c.a * 257 + 127) / 255);
  };
  return {channel(c.r), channel(c.g), channel(c.b), static_cast<uint16_t>(c.a * 257)};
}

// An image reference released when it goes out of scope.
struct Unref {
  void operator()(pixman_image_t* image) const { pixman_image_unref(image); }
};
using ImageRef = std::unique_ptr<pixman_image_t, Unref>;

ImageRef solid(Color4B color) {
  pixman_color_t c = premultiplied(color);
  return ImageRef(pixman_image_create_solid_fill(&c));
}

bool near(Vec2 a, Vec2 b, float tolerance) {
  return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

bool sameVertex(const Vertex& a, const Vertex& b) {
  return a.position == b.position && a.uv == b.uv && a.color == b.color;
}

// Whether a draw in `color` through `op` leaves the target as it is: a fully transparent source
// changes nothing under any operator but replacing.
bool drawsNothing(int op, Color4B color) {
  return color.a == 0 && op != PIXMAN_OP_SRC;
}

// 0xRRGGBBAA, as picture keys hold colours.
uint32_t packed(Color4B c) {
  return static_cast<uint32_t>(c.r) << 24 | static_cast<uint32_t>(c.g) << 16 |
         static_cast<uint32_t>(c.b) << 8 | c.a;
}

bool isWhite(Color4B c) {
  return c.r == 255 && c.g == 255 && c.b == 255;
}

// The affine map from three points `d` to three points `t`, as a pixman transform that takes
// pixel (0, 0) of a box at `origin` to where `origin` lands; false when the points are in a line
// or the map does not fit pixman's fixed point.
bool affineMap(const Vec2 (&d)[3], const Vec2 (&t)[3], Vec2 origin, pixman_transform_t& out,
               double (*linear)[2] = nullptr) {
  double e1x = d[1].x - d[0].x, e1y = d[1].y - d[0].y;
  double e2x = d[2].x - d[0].x, e2y = d[2].y - d[0].y;
  double det = e1x * e2y - e2x * e1y;
  if (std::fabs(det) < 1e-9) return false;
  double f1x = t[1].x - t[0].x, f1y = t[1].y - t[0].y;
  double f2x = t[2].x - t[0].x, f2y = t[2].y - t[0].y;
  double l00 = (f1x * e2y - f2x * e1y) / det, l01 = (f2x * e1x - f1x * e2x) / det;
  double l10 = (f1y * e2y - f2y * e1y) / det, l11 = (f2y * e1x - f1y * e2x) / det;
  double ox = origin.x - d[0].x, oy = origin.y - d[0].y;
  pixman_f_transform_t m = {{{l00, l01, t[0].x + l00 * ox + l01 * oy},
                             {l10, l11, t[0].y + l10 * ox + l11 * oy},
                             {0, 0, 1}}};
  if (linear) {
    linear[0][0] = l00;
    linear[0][1] = l01;
    linear[1][0] = l10;
    linear[1][1] = l11;
  }
  return pixman_transform_from_pixman_f_transform(&out, &m);
}

// The whole texels that texture coordinates `uv` reach, as [x0, x1) x [y0, y1).
struct TexelRect {
  int x0, y0, x1, y1;
};
TexelRect texelsOf(const Texture& texture, const Vertex* v, size_t count) {
  float u0 = 1e30f, u1 = -1e30f, t0 = 1e30f, t1 = -1e30f;
  for (size_t i = 0; i < count; ++i) {
    u0 = std::min(u0, v[i].uv.x);
    u1 = std::max(u1, v[i].uv.x);
    t0 = std::min(t0, v[i].uv.y);
    t1 = std::max(t1, v[i].uv.y);
  }
  int w = texture.getPixelsWide(), h = texture.getPixelsHigh();
  auto clampTo = [](double value, int limit) {
    return static_cast<int>(std::clamp(value, 0.0, static_cast<double>(limit)));
  };
  // A hair of slack so that rounding in the coordinates does not reach the next texel.
  return {clampTo(std::floor(u0 * w + 1e-3), w), clampTo(std::floor(t0 * h + 1e-3), h),
          clampTo(std::ceil(u1 * w - 1e-3), w), clampTo(std::ceil(t1 * h - 1e-3), h)};
}

// The texels of `rect` as an image sharing the texture's pixels.
ImageRef texelImage(const Texture& texture, const TexelRect& rect) {
  pixman_image_t* whole = texture.image();
  if (rect.x0 == 0 && rect.y0 == 0 && rect.x1 == texture.getPixelsWide() &&
      rect.y1 == texture.getPixelsHigh()) {
    return ImageRef(pixman_image_ref(whole));
  }
  uint32_t* bits = pixman_image_get_data(whole) +
                   static_cast<size_t>(rect.y0) * texture.getPixelsWide() + rect.x0;
  return ImageRef(pixman_image_create_bits(PIXMAN_a8r8g8b8, rect.x1 - rect.x0, rect.y1 - rect.y0,
                                           bits, texture.getPixelsWide() * 4));
}

// Reads `image` row by row, one word a cache line, so that its texels are in the cache before a
// turned quad samples them: a turned walk crosses a row at every few pixels, which no prefetcher
// follows, and halves in cost when its texels are already near. Pictures past the cache's size
// are left alone, for they would not stay.
void bringIntoCache(pixman_image_t* image) {
  constexpr size_t kCached = 1 << 20;  // bytes
  constexpr int kLine = 64 / sizeof(uint32_t);
  int w = pixman_image_get_width(image), h = pixman_image_get_height(image);
  if (static_cast<size_t>(w) * h * sizeof(uint32_t) > kCached) return;
  const uint32_t* row = pixman_image_get_data(image);
  int stride = pixman_image_get_stride(image) / 4;
  uint32_t sum = 0;
  for (int y = 0; y < h; ++y, row += stride) {
    for (int x = 0; x < w; x += kLine) sum += row[x];
    sum += row[w - 1];
  }
  volatile uint32_t read = sum;  // kept, so that the reads are made
  static_cast<void>(read);
}

// The pixels a target of `width` x `height` keeps brought to the screen: three screens' worth,
// room for the large pictures of a busy scene.
size_t keptPixelsFor(int width, int height) {
  return static_cast<size_t>(width) * height * 3;
}

// A solid of the premultiplied `pixel` as a quad of `color` shows it: channel by channel times
// the colour premultiplied, as compositeIn() and multiply() treat a picture's texels.
ImageRef tintedSolid(uint32_t pixel, Color4B color) {
  pixman_color_t factor = premultiplied(color);
  auto channel = [pixel](int shift, uint16_t by) {
    uint32_t value = (pixel >> shift & 0xff) * 257;
    return static_cast<uint16_t>((value * by + 32767) / 65535);
  };
  pixman_color_t c{channel(16, factor.red), channel(8, factor.green), channel(0, factor.blue),
                   channel(24, factor.alpha)};
  return ImageRef(pixman_image_create_solid_fill(&c));
}

// Whether the first w x h pixels of `image` are all fully opaque.
bool everyPixelOpaque(pixman_image_t* image, int w, int h) {
  const uint32_t* row = pixman_image_get_data(image);
  int stride = pixman_image_get_stride(image) / 4;
  for (int y = 0; y < h; ++y, row += stride) {
    for (int x = 0; x < w; ++x) {
      if (row[x] >> 24 != 0xff) return false;
    }
  }
  return true;
}

// Multiplies the first w x h pixels of `image`, channel by channel, by `color`.
void multiply(pixman_image_t* image, Color4B color, int w, int h) {
  ImageRef white = solid(Color4B(255, 255, 255, 255));
  ImageRef tint = solid(color);
  pixman_image_set_component_alpha(tint.get(), 1);
  pixman_image_composite32(PIXMAN_OP_IN_REVERSE, white.get(), tint.get(), image, 0, 0, 0, 0, 0, 0,
                           w, h);
}
}  // namespace

struct PixmanBackend::Source {
  pixman_image_t* image;
  bool solid;  // a plain colour: the vertex colour is already in it
};

std::unique_ptr<PixmanBackend> PixmanBackend::createOffscreen(int width, int height) {
  std::unique_ptr<PixmanBackend> backend(new PixmanBackend());
  if (!backend->makeTarget(width, height)) {
    log("renderer: cannot make a %dx%d picture", width, height);
    return nullptr;
  }
  backend->design_ = Size(static_cast<float>(width), static_cast<float>(height));
  backend->kept_ = std::make_unique<PictureCache>(keptPixelsFor(width, height));
  return backend;
}

std::unique_ptr<PixmanBackend> PixmanBackend::createForTexture(Texture* texture) {
  if (!texture) return nullptr;
  std::unique_ptr<PixmanBackend> backend(new PixmanBackend());
  backend->texture_ = RefPtr<Texture>(texture);
  backend->target_ = pixman_image_ref(texture->image());
  backend->width_ = texture->getPixelsWide();
  backend->height_ = texture->getPixelsHigh();
  backend->areas_ = {{0, 0, backend->width_, backend->height_}};
  backend->design_ = texture->getContentSize();
  return backend;
}

std::unique_ptr<PixmanBackend> PixmanBackend::createForWindow(SDL_Window* window) {
  // The window's own pixels, not SDL's stand-in of a texture on a renderer (which may be the very
  // software OpenGL that sent the window here); the environment can still say otherwise.
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
  if (!window || !SDL_GetWindowSurface(window)) {
    log("renderer: the window has no surface: %s", SDL_GetError());
    return nullptr;
  }
  int width = 0, height = 0;
  SDL_GetWindowSizeInPixels(window, &width, &height);
  std::unique_ptr<PixmanBackend> backend(new PixmanBackend());
  if (!backend->makeTarget(width, height)) return nullptr;
  backend->window_ = window;
  backend->kept_ = std::make_unique<PictureCache>(keptPixelsFor(width, height));
  return backend;
}

PixmanBackend::~PixmanBackend() {
  if (target_) pixman_image_unref(target_);
}

bool PixmanBackend::makeTarget(int width, int height) {
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return false;
  pixman_image_t* image =
      pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, nullptr, width * 4);
  if (!image) return false;
  if (target_) pixman_image_unref(target_);
  target_ = image;
  width_ = width;
  height_ = height;
  areas_ = {{0, 0, width, height}};
  return true;
}

Vec2 PixmanBackend::toPixels(Vec2 p) const {
  float sx = design_.width > 0 ? width_ / design_.width : 1;
  float sy = design_.height > 0 ? height_ / design_.height : 1;
  return {p.x * sx, height_ - p.y * sy};
}

void PixmanBackend::clear(Color4B color) {
  if (window_) {
    int width = windowBox_.w, height = windowBox_.h;
    if (width <= 0 || height <= 0) SDL_GetWindowSizeInPixels(window_, &width, &height);
    if (width != width_ || height != height_) {
      partial_ = false;  // the new picture has nothing to keep
      if (!makeTarget(width, height)) return;
      // Every quad lands elsewhere now, and the room for pictures follows the window's size.
      kept_ = std::make_unique<PictureCache>(keptPixelsFor(width, height));
    }
  }
  if (!partial_) areas_ = {{0, 0, width_, height_}};
  clearColor_ = color;
  clearPending_ = true;
  // A texture's pixels are read as soon as it is cleared; a frame's only once it is drawn.
  if (!kept_) fillClear();
}

void PixmanBackend::setRedrawAreas(const std::vector<Rect>& areas) {
  if (!kept_ || areas.empty()) return;  // a texture has no frames to keep
  // Filtering and antialiased edges reach a pixel past a quad's own.
  constexpr int kMargin = 2;
  areas_.clear();
  for (const Rect& area : areas) {
    Vec2 a = toPixels(area.origin), b = toPixels({area.maxX(), area.maxY()});
    Box box{std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x))) - kMargin),
            std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y))) - kMargin),
            std::min(width_, static_cast<int>(std::ceil(std::max(a.x, b.x))) + kMargin),
            std::min(height_, static_cast<int>(std::ceil(std::max(a.y, b.y))) + kMargin)};
    if (box.empty()) continue;
    // Each pixel is drawn once a frame: boxes that meet become the box around both.
    for (size_t i = 0; i < areas_.size();) {
      const Box& other = areas_[i];
      if (other.x0 < box.x1 && box.x0 < other.x1 && other.y0 < box.y1 && box.y0 < other.y1) {
        box = {std::min(box.x0, other.x0), std::min(box.y0, other.y0), std::max(box.x1, other.x1),
               std::max(box.y1, other.y1)};
        areas_.erase(areas_.begin() + static_cast<long>(i));
        i = 0;
      } else {
        ++i;
      }
    }
    areas_.push_back(box);
  }
  long pixels = 0;
  for (const Box& box : areas_) pixels += static_cast<long>(box.x1 - box.x0) * (box.y1 - box.y0);
  // Many small areas cost each drawing a composite apiece, large ones save little.
  constexpr size_t kMostAreas = 16;
  if (areas_.size() > kMostAreas || pixels > static_cast<long>(width_) * height_ / 2) {
    areas_ = {{0, 0, width_, height_}};
    return;
  }
  if (areas_.empty()) areas_ = {{0, 0, 0, 0}};
  partial_ = true;
}

void PixmanBackend::fillClear() const {
  if (!clearPending_) return;
  clearPending_ = false;
  pixman_color_t c = premultiplied(clearColor_);
  std::vector<pixman_box32_t> boxes;
  for (const Box& area : areas_) boxes.push_back({area.x0, area.y0, area.x1, area.y1});
  pixman_image_fill_boxes(PIXMAN_OP_SRC, target_, &c, static_cast<int>(boxes.size()), boxes.data());
}

void PixmanBackend::drawTriangles(const Texture* texture, BlendFunc blend, const Vertex* v,
                                  size_t count) {
  int op = operatorFor(blend);
  if (op == PIXMAN_OP_DST) return;
  size_t i = 0;
  while (i + 2 < count) {
    // The renderer's quads: lower left, lower right, upper left, then upper left, lower right,
    // upper right, one colour, a parallelogram in both position and texture.
    const Vertex* q = v + i;
    bool quad = i + 5 < count && sameVertex(q[3], q[2]) && sameVertex(q[4], q[1]) &&
                q[0].color == q[1].color && q[0].color == q[2].color && q[0].color == q[5].color &&
                near(q[0].position + q[5].position, q[1].position + q[2].position, 1e-2f) &&
                near(q[0].uv + q[5].uv, q[1].uv + q[2].uv, 1e-5f);
    if (quad) {
      drawQuad(texture, op, q);
      i += 6;
      continue;
    }
    // Triangles of one colour drawn through one affine map go through one mask.
    size_t end = i + 3;
    while (end + 2 < count && v[end].color == q[0].color && v[end + 1].color == q[0].color &&
           v[end + 2].color == q[0].color) {
      if (texture) {
        const Texture& t = *texture;
        auto texel = [&t](const Vertex& x) {
          return Vec2(x.uv.x * t.getPixelsWide(), x.uv.y * t.getPixelsHigh());
        };
        Vec2 d[3] = {q[0].position, q[1].position, q[2].position};
        Vec2 tx[3] = {texel(q[0]), texel(q[1]), texel(q[2])};
        pixman_transform_t unused;
        double l[2][2];
        if (!affineMap(d, tx, d[0], unused, l)) break;
        bool same = true;
        for (int k = 0; k < 3 && same; ++k) {
          Vec2 p = v[end + k].position - d[0];
          Vec2 mapped(static_cast<float>(tx[0].x + l[0][0] * p.x + l[0][1] * p.y),
                      static_cast<float>(tx[0].y + l[1][0] * p.x + l[1][1] * p.y));
          same = near(mapped, texel(v[end + k]), 0.05f);
        }
        if (!same) break;
      }
      end += 3;
    }
    drawTriangleRun(texture, op, q, end - i);
    i = end;
  }
}

void PixmanBackend::drawQuad(const Texture* texture, int op, const Vertex* q) {
  if (drawsNothing(op, q[0].color)) return;
  // Pixel corners: lower left, lower right, upper left, upper right.
  Vec2 p[4] = {toPixels(q[0].position), toPixels(q[1].position), toPixels(q[2].position),
               toPixels(q[5].position)};
  Vec2 e1 = p[1] - p[0], e2 = p[2] - p[0];
  constexpr float kFlat = 1e-3f;
  bool axisAligned = (std::fabs(e1.y) < kFlat && std::fabs(e2.x) < kFlat) ||
                     (std::fabs(e1.x) < kFlat && std::fabs(e2.y) < kFlat);
  if (!axisAligned && (!texture || op == PIXMAN_OP_SRC)) {
    // Untextured or replacing: only the quad's own pixels may change, so it takes a mask.
    const Vertex triangles[6] = {q[0], q[1], q[2], q[2], q[1], q[5]};
    drawTriangleRun(texture, op, triangles, 6);
    return;
  }
  float minX = std::min({p[0].x, p[1].x, p[2].x, p[3].x});
  float maxX = std::max({p[0].x, p[1].x, p[2].x, p[3].x});
  float minY = std::min({p[0].y, p[1].y, p[2].y, p[3].y});
  float maxY = std::max({p[0].y, p[1].y, p[2].y, p[3].y});
  auto clampX = [this](double x) { return static_cast<int>(std::clamp(x, 0.0, 1.0 * width_)); };
  auto clampY = [this](double y) { return static_cast<int>(std::clamp(y, 0.0, 1.0 * height_)); };
  Box box;
  if (axisAligned) {
    // The pixels whose centres the quad covers.
    box = {clampX(std::ceil(minX - 0.5)), clampY(std::ceil(minY - 0.5)),
           clampX(std::ceil(maxX - 0.5)), clampY(std::ceil(maxY - 0.5))};
  } else {
    box = {clampX(std::floor(minX)), clampY(std::floor(minY)), clampX(std::ceil(maxX)),
           clampY(std::ceil(maxY))};
  }
  if (box.empty()) return;
  if (!texture) {
    ImageRef colour = solid(q[0].color);
    Source source{colour.get(), true};
    composite(op, source, q[0].color, box, nullptr);
    return;
  }
  drawTexturedQuad(*texture, op, q, p, axisAligned, box);
}

// One textured quad made ready to draw: its texels seen through the map from the box's pixels,
// filtered and edged as its sampling asks.
struct PixmanBackend::QuadPlan {
  ImageRef texels;
  std::array<int, 4> region;       // the texels it reaches: x0, y0, x1, y1 of the texture
  pixman_transform_t boxToTexels;  // box pixel to region texel, as the quad lies
  Sampling sampling;
  int width, height;  // the box's
  Color4B color;
};

bool PixmanBackend::planQuad(const Texture& texture, const Vertex* q, const Vec2 (&p)[4],
                             bool axisAligned, const Box& box, QuadPlan& plan) {
  TexelRect rect = texelsOf(texture, q, 6);
  if (rect.x1 <= rect.x0 || rect.y1 <= rect.y0) return false;
  plan.texels = texelImage(texture, rect);
  if (!plan.texels) return false;
  auto texel = [&](const Vertex& x) {
    return Vec2(x.uv.x * texture.getPixelsWide() - rect.x0,
                x.uv.y * texture.getPixelsHigh() - rect.y0);
  };
  Vec2 d[3] = {p[0], p[1], p[2]};
  Vec2 t[3] = {texel(q[0]), texel(q[1]), texel(q[2])};
  pixman_transform_t transform;
  if (!affineMap(d, t, Vec2(static_cast<float>(box.x0), static_cast<float>(box.y0)), transform)) {
    return false;  // too small or too thin to show
  }
  plan.region = {rect.x0, rect.y0, rect.x1, rect.y1};
  plan.boxToTexels = transform;
  plan.width = box.x1 - box.x0;
  plan.height = box.y1 - box.y0;
  plan.color = q[0].color;
  plan.sampling = Sampling::kTurned;
  if (axisAligned) {
    // Mirrored left to right, pixman filters only on its slow general path (four times the
    // cost): such a quad is drawn from its texels unmirrored, its pixels then turned round.
    bool mirrored = transform.matrix[0][1] == 0 && transform.matrix[0][0] < 0;
    plan.sampling = mirrored ? Sampling::kMirrored : Sampling::kFiltered;
    if (mirrored) {
      // The unmirrored pixel x samples where the box's pixel w - 1 - x does.
      transform.matrix[0][2] += transform.matrix[0][0] * plan.width;
      transform.matrix[0][0] = -transform.matrix[0][0];
    }
  }
  pixman_image_set_transform(plan.texels.get(), &transform);
  if (plan.sampling == Sampling::kTurned) {
    // The nearest texel (filtering a turned picture costs four times as much), and nothing past
    // the region, so that the box around the quad changes only under it.
    pixman_image_set_filter(plan.texels.get(), PIXMAN_FILTER_NEAREST, nullptr, 0);
    pixman_image_set_repeat(plan.texels.get(), PIXMAN_REPEAT_NONE);
  } else {
    // Filtered, reading no texel past the region's edge.
    pixman_image_set_filter(plan.texels.get(), PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_set_repeat(plan.texels.get(), PIXMAN_REPEAT_PAD);
  }
  return true;
}

void PixmanBackend::bringQuad(const QuadPlan& plan, pixman_image_t* into) {
  pixman_image_composite32(PIXMAN_OP_SRC, plan.texels.get(), nullptr, into, 0, 0, 0, 0, 0, 0,
                           plan.width, plan.height);
  if (plan.sampling != Sampling::kMirrored) return;
  uint32_t* row = pixman_image_get_data(into);
  int stride = pixman_image_get_stride(into) / 4;
  for (int y = 0; y < plan.height; ++y, row += stride) std::reverse(row, row + plan.width);
}

void PixmanBackend::drawTexturedQuad(const Texture& texture, int op, const Vertex* q,
                                     const Vec2 (&p)[4], bool axisAligned, const Box& box) {
  QuadPlan plan;
  if (!planQuad(texture, q, p, axisAligned, box, plan)) return;
  if (plan.sampling != Sampling::kTurned && texture.version() == 0) {
    if (std::optional<uint32_t> only = texture.onlyPixel()) {
      // A picture of one colour (a dimmer) filtered anywhere shows that colour: a plain fill.
      ImageRef colour = tintedSolid(*only, plan.color);
      Source source{colour.get(), true};
      composite(op, source, plan.color, box, nullptr);
      return;
    }
  }
  constexpr int kKeptArea = 96 * 96;  // smaller quads cost little to draw afresh
  bool keepable = kept_ && plan.width * plan.height >= kKeptArea;
  if (keepable && drawKeptQuad(texture, op, plan, box)) return;
  // Filtered from opaque texels, an opaque quad replaces what is under it. (Pictures drawn into
  // change too often to be worth looking through.)
  bool opaque = plan.sampling != Sampling::kTurned && plan.color.a == 255 &&
                texture.version() == 0 && texture.isOpaque();
  if (op == PIXMAN_OP_OVER && opaque) op = PIXMAN_OP_SRC;
  if (plan.sampling == Sampling::kMirrored) {
    drawMirroredQuad(texture, op, plan, box, keepable);
    return;
  }
  Source source{plan.texels.get(), false};
  if (plan.sampling == Sampling::kTurned) {
    bringIntoCache(plan.texels.get());
    drawTurned(op, source, plan.color, box, p);
  } else {
    composite(op, source, plan.color, box, nullptr);
  }
}

bool PixmanBackend::drawKeptQuad(const Texture& texture, int op, const QuadPlan& plan,
                                 const Box& box) {
  // A kept picture holds the tint; plain opacity is applied as it is drawn.
  Color4B white(255, 255, 255, 255);
  Color4B tint = isWhite(plan.color) ? white : plan.color;
  PictureCache::Key key = keyFor(texture, plan.region, plan.sampling, plan.width, plan.height);
  const pixman_transform_t& m = plan.boxToTexels;
  key.transform = {m.matrix[0][0], m.matrix[0][1], m.matrix[0][2],
                   m.matrix[1][0], m.matrix[1][1], m.matrix[1][2]};
  key.tint = packed(tint);
  if (const PictureCache::Picture* picture = keptPicture(key, plan, tint)) {
    drawKept(op, *picture, tint == white ? plan.color : white, box);
    return true;
  }
  if (tint == white) return false;
  // A tint that changes frame after frame (a fade to a colour) is never kept; the quad's picture
  // untinted is, and the tint is applied to it as it is drawn, which spares the filtering.
  key.tint = packed(white);
  const PictureCache::Picture* plain = keptPicture(key, plan, white);
  if (!plain) return false;
  drawKept(op, *plain, plan.color, box);
  return true;
}

const PictureCache::Picture* PixmanBackend::keptPicture(const PictureCache::Key& key,
                                                        const QuadPlan& plan, Color4B tint) {
  if (const PictureCache::Picture* picture = kept_->find(key)) return picture;
  PictureCache::Picture* picture = kept_->make(key);
  if (!picture) return nullptr;
  bringQuad(plan, picture->image);
  if (tint != Color4B(255, 255, 255, 255)) multiply(picture->image, tint, plan.width, plan.height);
  picture->opaque = everyPixelOpaque(picture->image, plan.width, plan.height);
  return picture;
}

void PixmanBackend::drawMirroredQuad(const Texture& texture, int op, const QuadPlan& plan,
                                     const Box& box, bool keepable) {
  if (keepable) {
    if (pixman_image_t* flipped = flippedTexels(texture, plan.region, plan.texels.get())) {
      // Drawn upright from the texels turned round: texel x of the region is x' = width - x.
      pixman_transform_t toFlipped = plan.boxToTexels;
      for (int column = 0; column < 3; ++column) toFlipped.matrix[0][column] *= -1;
      toFlipped.matrix[0][2] += pixman_int_to_fixed(plan.region[2] - plan.region[0]);
      pixman_image_set_transform(flipped, &toFlipped);
      pixman_image_set_filter(flipped, PIXMAN_FILTER_BILINEAR, nullptr, 0);
      pixman_image_set_repeat(flipped, PIXMAN_REPEAT_PAD);
      Source source{flipped, false};
      composite(op, source, plan.color, box, nullptr);
      return;
    }
  }
  // Until its texels turned round are kept: filtered unmirrored into a picture whose rows are
  // then turned round.
  ImageRef mirrored(scratch(mirrored_, PIXMAN_a8r8g8b8, box));
  if (!mirrored) return;
  bringQuad(plan, mirrored.get());
  Source source{mirrored.get(), false};
  composite(op, source, plan.color, box, nullptr);
}

PictureCache::Key PixmanBackend::keyFor(const Texture& texture, const std::array<int, 4>& region,
                                        Sampling sampling, int width, int height) {
  PictureCache::Key key;
  key.texture = texture.serial();
  key.version = texture.version();
  key.texels = region;
  key.sampling = static_cast<int>(sampling);
  key.width = width;
  key.height = height;
  return key;
}

pixman_image* PixmanBackend::flippedTexels(const Texture& texture, const std::array<int, 4>& region,
                                           pixman_image* texels) {
  PictureCache::Key key = keyFor(texture, region, Sampling::kFlippedTexels, region[2] - region[0],
                                 region[3] - region[1]);
  if (const PictureCache::Picture* picture = kept_->find(key)) return picture->image;
  PictureCache::Picture* picture = kept_->make(key);
  if (!picture) return nullptr;
  const uint32_t* from = pixman_image_get_data(texels);
  uint32_t* to = pixman_image_get_data(picture->image);
  int fromStride = pixman_image_get_stride(texels) / 4, toStride = key.width;
  for (int y = 0; y < key.height; ++y, from += fromStride, to += toStride) {
    std::reverse_copy(from, from + key.width, to);
  }
  return picture->image;
}

void PixmanBackend::drawKept(int op, const PictureCache::Picture& picture, Color4B applied,
                             const Box& box) {
  if (op == PIXMAN_OP_OVER && picture.opaque && applied.a == 255) op = PIXMAN_OP_SRC;
  Source source{picture.image, false};
  composite(op, source, applied, box, nullptr);
}

void PixmanBackend::drawTurned(int op, Source& source, Color4B color, const Box& box,
                               const Vec2 (&p)[4]) {
  // Band by band, only the columns the quad reaches in that band: outside the quad the turned
  // texels are transparent, so the rest of its bounding box would be read for nothing.
  constexpr int kBand = 16;
  const Vec2 corners[4] = {p[0], p[1], p[3], p[2]};  // around the quad
  for (int y0 = box.y0; y0 < box.y1; y0 += kBand) {
    int y1 = std::min(box.y1, y0 + kBand);
    float lo = 1e30f, hi = -1e30f;
    for (int k = 0; k < 4; ++k) {
      Vec2 a = corners[k], b = corners[(k + 1) % 4];
      if (a.y == b.y) {
        if (a.y >= y0 && a.y <= y1) {
          lo = std::min({lo, a.x, b.x});
          hi = std::max({hi, a.x, b.x});
        }
        continue;
      }
      // The part of the edge inside the band.
      float ta = (y0 - a.y) / (b.y - a.y), tb = (y1 - a.y) / (b.y - a.y);
      float from = std::max(0.0f, std::min(ta, tb)), to = std::min(1.0f, std::max(ta, tb));
      if (from > to) continue;
      for (float t : {from, to}) {
        float x = a.x + (b.x - a.x) * t;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
      }
    }
    // Every pixel whose centre the quad covers in this band, which are all that sample a texel.
    Box band{std::max(box.x0, static_cast<int>(std::floor(lo))), y0,
             std::min(box.x1, static_cast<int>(std::ceil(hi))), y1};
    if (!band.empty()) composite(op, source, color, band, nullptr, band.x0 - box.x0, y0 - box.y0);
  }
}

void PixmanBackend::drawTriangleRun(const Texture* texture, int op, const Vertex* v, size_t count) {
  if (drawsNothing(op, v[0].color)) return;
  constexpr double kLimit = 16000;  // pixman's fixed point holds about twice that
  std::vector<pixman_triangle_t> triangles;
  triangles.reserve(count / 3);
  double minX = 1e30, minY = 1e30, maxX = -1e30, maxY = -1e30;
  Vec2 first[3];
  for (size_t i = 0; i + 2 < count; i += 3) {
    pixman_point_fixed_t corner[3];
    for (int k = 0; k < 3; ++k) {
      Vec2 p = toPixels(v[i + k].position);
      if (i == 0) first[k] = p;
      double x = std::clamp(static_cast<double>(p.x), -kLimit, kLimit);
      double y = std::clamp(static_cast<double>(p.y), -kLimit, kLimit);
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
      corner[k] = {pixman_double_to_fixed(x), pixman_double_to_fixed(y)};
    }
    triangles.push_back({corner[0], corner[1], corner[2]});
  }
  Box box{static_cast<int>(std::clamp(std::floor(minX), 0.0, 1.0 * width_)),
          static_cast<int>(std::clamp(std::floor(minY), 0.0, 1.0 * height_)),
          static_cast<int>(std::clamp(std::ceil(maxX), 0.0, 1.0 * width_)),
          static_cast<int>(std::clamp(std::ceil(maxY), 0.0, 1.0 * height_))};
  if (box.empty() || triangles.empty()) return;

  pixman_image_t* coverage = scratch(coverage_, PIXMAN_a8, box);
  if (!coverage) return;
  ImageRef coverageRef(coverage);
  pixman_add_triangles(coverage, -box.x0, -box.y0, static_cast<int>(triangles.size()),
                       triangles.data());

  Color4B color = v[0].color;
  if (!texture) {
    ImageRef colour = solid(color);
    Source source{colour.get(), true};
    composite(op, source, color, box, coverage);
    return;
  }
  TexelRect rect = texelsOf(*texture, v, count);
  if (rect.x1 <= rect.x0 || rect.y1 <= rect.y0) return;
  ImageRef texels = texelImage(*texture, rect);
  if (!texels.get()) return;
  auto texel = [&](const Vertex& x) {
    return Vec2(x.uv.x * texture->getPixelsWide() - rect.x0,
                x.uv.y * texture->getPixelsHigh() - rect.y0);
  };
  Vec2 t[3] = {texel(v[0]), texel(v[1]), texel(v[2])};
  pixman_transform_t transform;
  if (!affineMap(first, t, Vec2(static_cast<float>(box.x0), static_cast<float>(box.y0)),
                 transform)) {
    return;
  }
  pixman_image_set_transform(texels.get(), &transform);
  pixman_image_set_filter(texels.get(), PIXMAN_FILTER_BILINEAR, nullptr, 0);
  pixman_image_set_repeat(texels.get(), PIXMAN_REPEAT_PAD);
  Source source{texels.get(), false};
  composite(op, source, color, box, coverage);
}

pixman_image* PixmanBackend::scratch(std::vector<uint32_t>& store, int format, const Box& box) {
  int w = box.x1 - box.x0, h = box.y1 - box.y0;
  int bytesPerPixel = format == PIXMAN_a8 ? 1 : 4;
  int stride = (w * bytesPerPixel + 3) & ~3;
  size_t words = static_cast<size_t>(stride / 4) * h;
  if (store.size() < words) store.resize(words);
  if (format == PIXMAN_a8) std::memset(store.data(), 0, words * 4);
  return pixman_image_create_bits(static_cast<pixman_format_code_t>(format), w, h, store.data(),
                                  stride);
}

void PixmanBackend::composite(int op, Source& source, Color4B color, const Box& drawn,
                              pixman_image* coverage, int sourceX, int sourceY) {
  for (const Box& area : areas_) {
    compositeIn(area, op, source, color, drawn, coverage, sourceX, sourceY);
  }
}

void PixmanBackend::compositeIn(const Box& area, int opCode, Source& source, Color4B color,
                                const Box& drawn, pixman_image* coverage, int sourceX,
                                int sourceY) {
  auto op = static_cast<pixman_op_t>(opCode);
  // Only the frame's redraw areas change; the source and the mask keep their place.
  Box box{std::max(drawn.x0, area.x0), std::max(drawn.y0, area.y0), std::min(drawn.x1, area.x1),
          std::min(drawn.y1, area.y1)};
  if (box.empty()) return;
  int maskX = box.x0 - drawn.x0, maskY = box.y0 - drawn.y0;
  sourceX += maskX;
  sourceY += maskY;
  int w = box.x1 - box.x0, h = box.y1 - box.y0;
  pixman_image_t* src = source.image;
  pixman_image_t* mask = coverage;
  ImageRef opacity, tinted;
  // Replacing under a mask takes the colour in the source, not in the mask.
  bool replacing = op == PIXMAN_OP_SRC && coverage;
  if (!source.solid && color != Color4B(255, 255, 255, 255)) {
    if (isWhite(color) && !coverage) {
      // Opacity alone: a plain alpha mask.
      opacity = solid(Color4B(0, 0, 0, color.a));
      mask = opacity.get();
    } else if (isWhite(color) && !replacing) {
      ImageRef alpha = solid(Color4B(0, 0, 0, color.a));
      pixman_image_composite32(PIXMAN_OP_IN, alpha.get(), nullptr, coverage, 0, 0, 0, 0, maskX,
                               maskY, w, h);
    } else {
      // The texels times the colour, into a scratch picture first: copied (on pixman's fast
      // paths where the source is scaled, not turned), then multiplied in place, which is
      // cheaper than filtering through a per-channel mask in one pass.
      tinted = ImageRef(scratch(tinted_, PIXMAN_a8r8g8b8, box));
      if (!tinted.get()) return;
      pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, tinted.get(), sourceX, sourceY, 0, 0, 0,
                               0, w, h);
      multiply(tinted.get(), color, w, h);
      src = tinted.get();
      sourceX = sourceY = 0;
    }
  }
  if (clearPending_) {
    // The frame's clear is left out when the first thing drawn replaces every pixel of it (an
    // opaque background).
    bool replacesAll = op == PIXMAN_OP_SRC && !mask && areas_.size() == 1 && box.x0 <= area.x0 &&
                       box.y0 <= area.y0 && box.x1 >= area.x1 && box.y1 >= area.y1;
    if (replacesAll) clearPending_ = false;
    fillClear();
  }
  if (replacing) {
    // Replace only under the mask: clear what it covers, then add the source through it.
    ImageRef white = solid(Color4B(255, 255, 255, 255));
    pixman_image_composite32(PIXMAN_OP_OUT_REVERSE, white.get(), mask, target_, 0, 0, maskX, maskY,
                             box.x0, box.y0, w, h);
    op = PIXMAN_OP_ADD;
  }
  // The tinted copy and a solid opacity start at the box; the coverage where the quad does.
  int atX = mask == coverage ? maskX : 0, atY = mask == coverage ? maskY : 0;
  pixman_image_composite32(op, src, mask, target_, sourceX, sourceY, atX, atY, box.x0, box.y0, w,
                           h);
}

void PixmanBackend::present() {
  fillClear();
  if (kept_) kept_->endFrame();
  if (!screenshot_.empty()) {
    savePNG(screenshot_);
    screenshot_.clear();
  }
  std::vector<Box> shownAreas;
  shownAreas.swap(areas_);
  bool partial = partial_;
  partial_ = false;
  areas_ = {{0, 0, width_, height_}};
  if (!window_) return;
  SDL_Surface* shown = SDL_GetWindowSurface(window_);
  // A window shows no alpha: read as XRGB, the frame is a plain copy onto the usual window
  // surface rather than a conversion.
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormatFrom(
      pixman_image_get_data(target_), width_, height_, 32, width_ * 4, SDL_PIXELFORMAT_RGB888);
  if (shown && frame) {
    SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
    bool boxed = windowBox_.w > 0 && windowBox_.h > 0;
    SDL_Point origin = boxed ? SDL_Point{windowBox_.x, windowBox_.y} : SDL_Point{0, 0};
    if (partial) {
      // Only what changed goes to the screen.
      std::vector<SDL_Rect> changed;
      for (const Box& area : shownAreas) {
        SDL_Rect from{area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0};
        SDL_Rect at{origin.x + from.x, origin.y + from.y, from.w, from.h};
        SDL_BlitSurface(frame, &from, shown, &at);
        changed.push_back(at);
      }
      SDL_UpdateWindowSurfaceRects(window_, changed.data(), static_cast<int>(changed.size()));
    } else {
      SDL_Rect at{origin.x, origin.y, width_, height_};
      if (boxed) {
        // The bands around the picture: above, below, left and right of it.
        SDL_Rect bands[4] = {{0, 0, shown->w, at.y},
                             {0, at.y + at.h, shown->w, shown->h - at.y - at.h},
                             {0, at.y, at.x, at.h},
                             {at.x + at.w, at.y, shown->w - at.x - at.w, at.h}};
        for (const SDL_Rect& band : bands) {
          if (band.w > 0 && band.h > 0)
            SDL_FillRect(shown, &band, SDL_MapRGB(shown->format, 0, 0, 0));
        }
      }
      SDL_BlitSurface(frame, nullptr, shown, &at);
      SDL_UpdateWindowSurface(window_);
    }
  }
  if (frame) SDL_FreeSurface(frame);
}

uint32_t PixmanBackend::pixelAt(int x, int y) const {
  fillClear();
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  uint32_t p = pixman_image_get_data(target_)[static_cast<size_t>(y) * width_ + x];
  uint32_t a = p >> 24;
  auto channel = [a](uint32_t c) { return a ? std::min<uint32_t>(255, (c * 255 + a / 2) / a) : 0; };
  return channel(p >> 16 & 0xff) << 24 | channel(p >> 8 & 0xff) << 16 | channel(p & 0xff) << 8 | a;
}

std::vector<uint8_t> PixmanBackend::readPixels() const {
  std::vector<uint8_t> rgba(static_cast<size_t>(width_) * height_ * 4);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      uint32_t p = pixelAt(x, y);
      uint8_t* out = &rgba[(static_cast<size_t>(y) * width_ + x) * 4];
      out[0] = static_cast<uint8_t>(p >> 24);
      out[1] = static_cast<uint8_t>(p >> 16);
      out[2] = static_cast<uint8_t>(p >> 8);
      out[3] = static_cast<uint8_t>(p);
    }
  }
  return rgba;
}

bool PixmanBackend::savePNG(const std::string& path) const {
  return writePng(path, readPixels(), width_, height_);
}

void forgetReportedBlends() {
  reportedBlends().clear();
}

}  // namespace engine
