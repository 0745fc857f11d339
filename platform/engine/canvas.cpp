/*
 * Composites triangles on the CPU into a buffer of premultiplied floats. drawTriangles passes
 * vertices on three at a time, and drawTriangle tests pixel centres, interpolates colour and
 * texture position, multiplies by alpha and blends through factor(). copyStraight and pixelAt
 * divide the alpha out again on reading. Clearing and drawing both widen one changed rectangle,
 * which takeChanged hands over and empties.
 */
#include "platform/engine/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/texture.h"

namespace engine {
namespace {
struct Rgba {
  float r, g, b, a;
};

// The factor for one channel. Sources arrive premultiplied, so SRC_ALPHA as a source factor is
// already applied and counts as ONE.
float factor(BlendFactor f, bool isSource, float s, float sa, float d, float da) {
  switch (f) {
    case BlendFactor::ZERO:
      return 0;
    case BlendFactor::ONE:
      return 1;
    case BlendFactor::SRC_COLOR:
      return s;
    case BlendFactor::ONE_MINUS_SRC_COLOR:
      return 1 - s;
    case BlendFactor::SRC_ALPHA:
      // Both ordinary alpha blends thus compute s + d * (1 - sa): red at alpha 0.5 over opaque
      // blue gives 0.5, 0, 0.5 with alpha 1.
      return isSource ? 1 : sa;
    case BlendFactor::ONE_MINUS_SRC_ALPHA:
      return 1 - sa;
    case BlendFactor::DST_COLOR:
      return d;
    case BlendFactor::ONE_MINUS_DST_COLOR:
      return 1 - d;
    case BlendFactor::DST_ALPHA:
      return da;
    case BlendFactor::ONE_MINUS_DST_ALPHA:
      return 1 - da;
  }
  return 1;
}

// Twice the signed area of the triangle a, b, p, and zero when p lies on the line through a and b.
// For (0,0), (4,0), (0,4) it is 4 * 4 - 0 = 16; swapping two points flips the sign.
float edge(Vec2 a, Vec2 b, Vec2 p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Top-left fill rule (y down): pixels exactly on an edge belong to it only for top or left edges.
bool ownsEdge(Vec2 a, Vec2 b) {
  // Relies on the positive winding that drawTriangle sets up: there a top edge runs to the right
  // and a left edge runs upwards, towards smaller y.
  return (a.y == b.y && b.x > a.x) || b.y < a.y;
}
}  // namespace

Canvas::Canvas(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(static_cast<size_t>(width_) * height_ * 4, 0.0f) {}

// The bounds are inclusive, so 10 to 12 is 3 pixels wide. A box clipped away entirely arrives with
// its end before its start and is dropped.
void Canvas::markChanged(int x0, int y0, int x1, int y1) {
  if (x1 < x0 || y1 < y0) return;
  SDL_Rect box{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
  if (changed_.w <= 0 || changed_.h <= 0) {
    changed_ = box;
  } else {
    SDL_UnionRect(&changed_, &box, &changed_);
  }
}

SDL_Rect Canvas::takeChanged() {
  SDL_Rect changed = changed_;
  changed_ = {0, 0, 0, 0};
  return changed;
}

// Overwrites every pixel without blending. The colour is premultiplied first to match the buffer:
// 255, 0, 0 at alpha 128 is stored as about 0.502, 0, 0, 0.502.
void Canvas::clear(Color4B color) {
  markChanged(0, 0, width_ - 1, height_ - 1);
  float a = color.a / 255.0f;
  Rgba c{color.r / 255.0f * a, color.g / 255.0f * a, color.b / 255.0f * a, a};
  for (size_t i = 0; i < pixels_.size(); i += 4) {
    pixels_[i] = c.r;
    pixels_[i + 1] = c.g;
    pixels_[i + 2] = c.b;
    pixels_[i + 3] = c.a;
  }
}

void Canvas::drawTriangles(const Texture* texture, BlendFunc blend, const Vertex* vertices,
                           size_t count) {
  // One or two leftover vertices are ignored: 7 vertices draw two triangles.
  for (size_t i = 0; i + 2 < count; i += 3) {
    drawTriangle(texture, blend, vertices[i], vertices[i + 1], vertices[i + 2]);
  }
}

void Canvas::drawTriangle(const Texture* texture, BlendFunc blend, const Vertex& va,
                          const Vertex& vb, const Vertex& vc) {
  // Canvas pixels with y down.
  Vec2 p0{va.position.x, height_ - va.position.y};
  Vec2 p1{vb.position.x, height_ - vb.position.y};
  Vec2 p2{vc.position.x, height_ - vc.position.y};
  float area = edge(p0, p1, p2);
  // A triangle without area covers nothing and would make the weights below divide by zero.
  if (area == 0) return;
  const Vertex* v[3] = {&va, &vb, &vc};
  // Either winding is drawn. Points and vertices must be swapped together, or the weights would be
  // applied to the wrong corners.
  if (area < 0) {
    std::swap(p1, p2);
    std::swap(v[1], v[2]);
    area = -area;
  }
  // Each number names the corner opposite the edge: own0 and w0 belong to the edge from p1 to p2,
  // whose distance gives the weight of v[0].
  bool own0 = ownsEdge(p1, p2), own1 = ownsEdge(p2, p0), own2 = ownsEdge(p0, p1);
  int x0 = std::max(0, static_cast<int>(std::floor(std::min({p0.x, p1.x, p2.x}))));
  int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(std::max({p0.x, p1.x, p2.x}))));
  int y0 = std::max(0, static_cast<int>(std::floor(std::min({p0.y, p1.y, p2.y}))));
  int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(std::max({p0.y, p1.y, p2.y}))));
  // Marks the whole clipped bounding box, so the region can include pixels the triangle never
  // touches.
  markChanged(x0, y0, x1, y1);
  int tw = texture ? texture->getPixelsWide() : 0;
  int th = texture ? texture->getPixelsHigh() : 0;
  const uint8_t* texels = texture ? texture->pixels().data() : nullptr;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      Vec2 p{x + 0.5f, y + 0.5f};
      float w0 = edge(p1, p2, p), w1 = edge(p2, p0, p), w2 = edge(p0, p1, p);
      if (w0 < 0 || w1 < 0 || w2 < 0) continue;
      // A centre exactly on an edge shared by two triangles is kept by just one of them; otherwise
      // a translucent seam would be blended twice.
      if ((w0 == 0 && !own0) || (w1 == 0 && !own1) || (w2 == 0 && !own2)) continue;
      // After the division the three weights sum to 1, so mix is a plain weighted average of the
      // corners.
      w0 /= area;
      w1 /= area;
      w2 /= area;
      auto mix = [&](auto get) { return get(*v[0]) * w0 + get(*v[1]) * w1 + get(*v[2]) * w2; };
      float r = mix([](const Vertex& q) { return q.color.r / 255.0f; });
      float g = mix([](const Vertex& q) { return q.color.g / 255.0f; });
      float b = mix([](const Vertex& q) { return q.color.b / 255.0f; });
      float a = mix([](const Vertex& q) { return q.color.a / 255.0f; });
      if (texels) {
        float u = mix([](const Vertex& q) { return q.uv.x; });
        float t = mix([](const Vertex& q) { return q.uv.y; });
        // The clamp holds positions at or beyond the border on the outermost texel: with 4 texels,
        // 0.6 gives 2 and 1.0 gives 4, cut to 3.
        int tx = std::clamp(static_cast<int>(u * tw), 0, tw - 1);
        int ty = std::clamp(static_cast<int>(t * th), 0, th - 1);
        const uint8_t* texel = texels + (static_cast<size_t>(ty) * tw + tx) * 4;
        r *= texel[0] / 255.0f;
        g *= texel[1] / 255.0f;
        b *= texel[2] / 255.0f;
        a *= texel[3] / 255.0f;
      }
      float* d = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
      // Vertex colours and texels are both taken as straight alpha; this is where the product
      // becomes premultiplied.
      const float s[4] = {r * a, g * a, b * a, a};
      float out[4];
      // Alpha goes through the same factors as the colours. Erasing with source alpha 0.25
      // therefore keeps 75% of all four channels.
      for (int k = 0; k < 4; ++k) {
        float fs = factor(blend.src, true, s[k], s[3], d[k], d[3]);
        float fd = factor(blend.dst, false, s[k], s[3], d[k], d[3]);
        out[k] = std::clamp(s[k] * fs + d[k] * fd, 0.0f, 1.0f);
      }
      std::copy(out, out + 4, d);
    }
  }
}

std::vector<uint8_t> Canvas::straightPixels() const {
  std::vector<uint8_t> out(pixels_.size());
  copyStraight({0, 0, width_, height_}, out);
  return out;
}

void Canvas::copyStraight(const SDL_Rect& rect, std::vector<uint8_t>& out) const {
  int x0 = std::max(0, rect.x), y0 = std::max(0, rect.y);
  int x1 = std::min(width_, rect.x + rect.w), y1 = std::min(height_, rect.y + rect.h);
  // A buffer of another size is left untouched, as are pixels outside the clipped region.
  if (out.size() != pixels_.size()) return;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      size_t i = (static_cast<size_t>(y) * width_ + x) * 4;
      float a = pixels_[i + 3];
      // Undoes the premultiplication: 0.25 at alpha 0.5 is scaled by 510 to 127.5 and rounds to
      // 128. Zero alpha yields black instead of a division by zero, and the cap at 255 is for
      // blends that leave a channel above its alpha.
      float scale = a > 0 ? 255 / a : 0;
      for (int k = 0; k < 3; ++k) {
        out[i + k] = static_cast<uint8_t>(std::lround(std::min(255.0f, pixels_[i + k] * scale)));
      }
      out[i + 3] = static_cast<uint8_t>(std::lround(a * 255));
    }
  }
}

uint32_t Canvas::pixelAt(int x, int y) const {
  // Positions off the canvas read as 0, the same as a fully transparent pixel.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const float* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  auto byte = [](float value) { return static_cast<uint32_t>(std::lround(value * 255)); };
  float a = p[3];
  auto channel = [&](float c) { return byte(a > 0 ? std::min(1.0f, c / a) : 0.0f); };
  return channel(p[0]) << 24 | channel(p[1]) << 16 | channel(p[2]) << 8 | byte(a);
}

}  // namespace engine
