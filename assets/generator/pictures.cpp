#include "assets/generator/pictures.h"

#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

namespace gen {

namespace {

using nlohmann::json;

constexpr float kPi = std::numbers::pi_v<float>;

struct Country {
  Color shirt, shirt2, trousers, skin, badge;
};

// An unknown or empty name gets the last outfit. The colours give three channels, so alpha keeps
// its default of 255.
Country countryOf(const std::string& name) {
  if (name == "india") {
    return {{255, 153, 51}, {255, 255, 255}, {19, 136, 8}, {198, 134, 66}, {0, 0, 128}};
  }
  if (name == "usa") {
    return {{178, 34, 52}, {255, 255, 255}, {60, 59, 110}, {241, 194, 125}, {60, 59, 110}};
  }
  if (name == "england") {
    return {{255, 255, 255}, {206, 17, 36}, {30, 40, 90}, {255, 219, 172}, {206, 17, 36}};
  }
  return {{120, 90, 200}, {250, 220, 90}, {60, 50, 90}, {230, 180, 140}, {250, 220, 90}};
}

// What the painters share about one entry. It refers to the JSON without copying it, so the entry
// must outlive it.
struct Look {
  const json& e;
  int w, h;
  Color color, color2, color3, text;
  std::string caption;

  // Gives the fallback when the key is absent. Whole numbers in the JSON are converted to float.
  float num(const char* key, float fallback) const { return e.value(key, fallback); }
  Point frac(const char* key, Point fallback) const {
    if (!e.contains(key)) return fallback;
    return {e[key][0].get<float>(), e[key][1].get<float>()};
  }
  // A point given in anchor fractions (y up) as canvas pixels (y down).
  Point pixel(Point f) const { return {f.x * w, (1 - f.y) * h}; }
};

// A band from `a` to `b`, `halfA` wide either side at `a` and `halfB` at `b` (a limb, a handle).
Distance bandBetween(Point a, Point b, float halfA, float halfB) {
  float lx = b.x - a.x, ly = b.y - a.y, l = std::max(1.0f, std::hypot(lx, ly));
  float nx = -ly / l, ny = lx / l;
  return polygon({{a.x + nx * halfA, a.y + ny * halfA},
                  {b.x + nx * halfB, b.y + ny * halfB},
                  {b.x - nx * halfB, b.y - ny * halfB},
                  {a.x - nx * halfA, a.y - ny * halfA}});
}

void drawCaption(Canvas& c, const Look& s, float x, float y, float w, float h) {
  // Without "caption_size" the text starts at 60% of the box height, at most 64: a box 50 high
  // starts at 30. Canvas::caption may then go smaller to fit.
  int size = int(s.num("caption_size", std::min(h * 0.6f, 64.0f)));
  c.caption(s.caption, x, y, w, h, size, s.text, s.e.value("outline", true));
}

// The caption in the entry's `caption_rect` (pixels from the top left), else in the given box.
void drawPlacedCaption(Canvas& c, const Look& s, float x, float y, float w, float h) {
  if (s.e.contains("caption_rect")) {
    const json& a = s.e["caption_rect"];
    drawCaption(c, s, a[0], a[1], a[2], a[3]);
  } else if (!s.caption.empty()) {
    drawCaption(c, s, x, y, w, h);
  }
}

// Four layers: a shadow 4 pixels lower, a dark rim, the face and a pale gloss. The rim stops 4
// pixels short at the bottom to leave room for the shadow. At 200 x 80 with the default margin the
// rim is 192 x 68 and the face 186 x 62.
void button(Canvas& c, const Look& s) {
  float r = std::min(s.w, s.h) * s.num("roundness", 0.3f);
  float m = s.num("margin", 4);
  c.fill(roundRect(m, m + 4, s.w - 2 * m, s.h - 2 * m - 4, r), {0, 0, 0, 90});
  c.fill(roundRect(m, m, s.w - 2 * m, s.h - 2 * m - 4, r), shade(s.color, 0.6f));
  // The radius shrinks by the same 3 pixels as the inset, so the rim keeps an even width around
  // the corners.
  c.fill(roundRect(m + 3, m + 3, s.w - 2 * m - 6, s.h - 2 * m - 10, r - 3), s.color);
  c.fill(roundRect(m + 8, m + 6, s.w - 2 * m - 16, (s.h - 2 * m) * 0.35f, r * 0.6f),
         withAlpha(shade(s.color, 1.5f), 110));
  drawCaption(c, s, m + 6, m, s.w - 2 * m - 12, s.h - 2 * m - 4);
}

void arrowGlyph(Canvas& c, float cx, float cy, float size, bool right, Color colour) {
  // The sign mirrors the triangle about cx, so one list of points serves both directions.
  float d = right ? 1 : -1;
  c.fill(polygon({{cx - d * size * 0.5f, cy - size * 0.6f},
                  {cx + d * size * 0.6f, cy},
                  {cx - d * size * 0.5f, cy + size * 0.6f}}),
         colour);
}

void roundButton(Canvas& c, const Look& s) {
  float cx = s.w / 2.0f, cy = s.h / 2.0f, r = std::min(s.w, s.h) / 2.0f - 3;
  c.fill(circle(cx, cy + 3, r), {0, 0, 0, 90});
  c.fill(circle(cx, cy, r), shade(s.color, 0.6f));
  c.fill(circle(cx, cy, r - 4), s.color);
  c.fill(ellipse(cx, cy - r * 0.45f, r * 0.6f, r * 0.3f), withAlpha(shade(s.color, 1.5f), 100));
  std::string glyph = s.e.value("glyph", "");
  if (glyph == "right" || glyph == "left") {
    arrowGlyph(c, cx, cy, r * 0.9f, glyph == "right", s.text);
    return;
  }
  // The caption keeps inside the disc's middle; a crossed-out switch gets a red bar over it.
  drawCaption(c, s, cx - r * 0.8f, cy - r * 0.6f, r * 1.6f, r * 1.2f);
  if (glyph == "cross") {
    c.fill(polygon({{cx - r * 0.7f, cy - r * 0.6f},
                    {cx - r * 0.55f, cy - r * 0.75f},
                    {cx + r * 0.7f, cy + r * 0.6f},
                    {cx + r * 0.55f, cy + r * 0.75f}}),
           {220, 30, 30, 255});
  }
}

void panel(Canvas& c, const Look& s) {
  // `inset_top` leaves the picture's top clear: the panel fills only what lies below it, so that
  // a picture placed by its centre shows the panel lower down.
  float top = s.num("inset_top", 0), h = s.h - top;
  float r = std::min(float(s.w), h) * s.num("roundness", 0.08f);
  float m = s.num("margin", 2);
  float border = s.num("border", 8);
  c.fill(roundRect(m, top + m, s.w - 2 * m, h - 2 * m, r), s.color2);
  c.fill(roundRect(m + border, top + m + border, s.w - 2 * (m + border), h - 2 * (m + border),
                   std::max(r - border, 2.0f)),
         s.color);
  if (s.e.contains("text_area")) {
    const json& a = s.e["text_area"];
    c.fill(roundRect(a[0], a[1], a[2], a[3], 10), withAlpha(shade(s.color, 1.4f), 150));
  }
  if (s.e.contains("figures")) {
    // The three contestants standing side by side in the given box.
    const json& box = s.e["figures"];
    float fw = box[2].get<float>() / 3, fh = box[3];
    int slot = 0;
    for (const char* country : {"india", "usa", "england"}) {
      json one = {{"kind", "figure"}, {"country", country}, {"size", {int(fw), int(fh)}}};
      auto drawn = drawPicture(one);
      c.draw(*drawn, int(box[0].get<float>() + slot * fw), box[1].get<int>());
      ++slot;
    }
  }
  float band = s.num("caption_band", 0.22f) * s.h;
  drawPlacedCaption(c, s, m + border * 2, m + border, s.w - 2 * (m + border * 2), band);
}

void background(Canvas& c, const Look& s) {
  float horizon = s.num("horizon", 0.4f);
  int hy = int((1 - horizon) * s.h);
  c.verticalGradient(0, hy, s.color, s.color2);
  c.verticalGradient(hy, s.h, s.color3, shade(s.color3, 0.6f));
  std::string style = s.e.value("style", "outdoor");
  if (style == "outdoor") {
    for (int i = 0; i < 4; ++i) {
      float cx = s.w * (0.1f + 0.28f * i), rx = s.w * 0.22f;
      c.fill(ellipse(cx, float(hy), rx, s.h * 0.12f), shade(s.color3, 0.85f + 0.05f * i), 0, 0, s.w,
             hy + 1);
    }
    for (int i = 0; i < 5; ++i) {
      float cx = s.w * (0.12f + 0.2f * i), cy = s.h * (0.12f + 0.05f * (i % 2));
      for (int k = 0; k < 3; ++k) {
        c.fill(circle(cx + k * s.w * 0.025f, cy, s.h * 0.03f), {255, 255, 255, 200});
      }
    }
  } else if (style == "stage") {
    c.fill(ellipse(s.w / 2.0f, hy + (s.h - hy) * 0.4f, s.w * 0.35f, (s.h - hy) * 0.35f),
           withAlpha(shade(s.color3, 1.6f), 160));
    for (int side = 0; side < 2; ++side) {
      float x0 = side == 0 ? 0.0f : float(s.w), d = side == 0 ? 1.0f : -1.0f;
      c.fill(polygon({{x0, 0},
                      {x0 + d * s.w * 0.16f, 0},
                      {x0 + d * s.w * 0.07f, s.h * 0.75f},
                      {x0, s.h * 0.8f}}),
             {150, 20, 40, 255});
    }
    c.fill(roundRect(0, 0, float(s.w), s.h * 0.07f, 4), {170, 30, 50, 255});
  } else if (style == "crowd") {
    // Rows of spectators in the stands, each row a little smaller towards the back.
    uint32_t seed = 7;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    static const Color shirts[] = {{230, 70, 60, 255},  {250, 200, 50, 255},  {70, 160, 230, 255},
                                   {90, 200, 110, 255}, {240, 240, 240, 255}, {200, 90, 200, 255}};
    static const Color skins[] = {{241, 194, 125, 255}, {198, 134, 66, 255}, {255, 219, 172, 255}};
    for (int row = 0; row < 5; ++row) {
      float r = hy * (0.035f + 0.007f * row), y = hy * (0.3f + 0.15f * row);
      for (float x = r * (row % 2 == 0 ? 1.0f : 2.2f); x < s.w; x += r * 2.5f) {
        c.fill(roundRect(x - r, y + r * 0.8f, 2 * r, r * 1.6f, r * 0.6f), shirts[next() % 6], 0, 0,
               s.w, hy);
        c.fill(circle(x, y, r * 0.75f), skins[next() % 3], 0, 0, s.w, hy);
      }
    }
  } else if (style == "map") {
    float step = s.w / 8.0f;
    for (int i = 0; i < 9; ++i) {
      c.fill(circle(i * step, s.h * (0.3f + 0.25f * std::sin(i * 1.3f)), s.h * 0.05f),
             {214, 190, 130, 255});
    }
  }
  float line = s.num("horizon_line", 2);
  for (int x = 0; x < s.w; ++x) {
    for (int k = 0; k < int(line); ++k) c.blend(x, hy + k, shade(s.color3, 0.7f), 0.7f);
  }
  drawPlacedCaption(c, s, s.w * 0.2f, s.h * 0.02f, s.w * 0.6f, s.h * 0.12f);
  // A backdrop that ends in the middle of a scene fades out over its last `fade_right` columns.
  int fade = int(s.num("fade_right", 0));
  for (int x = std::max(0, s.w - fade); x < s.w; ++x) {
    float keep = float(s.w - x) / float(fade);
    for (int y = 0; y < s.h; ++y) {
      auto* p = static_cast<uint8_t*>(c.surface()->pixels) + y * c.surface()->pitch + x * 4;
      p[3] = uint8_t(p[3] * keep);
    }
  }
}

void dimmer(Canvas& c, const Look& s) {
  // Clearing stores the colour with its alpha, so "#00000080" leaves uniform black at alpha 128.
  c.clear(s.color);
}

void figure(Canvas& c, const Look& s) {
  Country k = countryOf(s.e.value("country", ""));
  // A neutral figure wears no country's colours: a plain shirt with a collar band, in the entry's
  // colours when it gives them, so that it can stand for any contestant.
  if (s.e.value("country", "") == "neutral") {
    if (s.e.contains("color")) k.shirt = s.color;
    if (s.e.contains("color2")) k.shirt2 = s.color2;
  }
  float w = float(s.w), h = float(s.h);
  Point head = s.frac("head", {0.5f, 0.86f});
  Point hp = s.pixel(head);
  float hr = std::min(w * 0.26f, h * 0.09f);
  float shoulder = hp.y + hr * 1.3f, waist = h * 0.55f;
  float bodyW = std::min(w * 0.62f, hr * 3.2f);
  float cx = hp.x;
  // shadow at the feet
  c.fill(ellipse(cx, h - h * 0.02f, bodyW * 0.7f, h * 0.02f), {0, 0, 0, 80});
  // legs
  float legW = bodyW * 0.38f;
  c.fill(roundRect(cx - bodyW * 0.45f, waist - 4, legW, h * 0.96f - waist, legW * 0.3f),
         k.trousers);
  c.fill(roundRect(cx + bodyW * 0.45f - legW, waist - 4, legW, h * 0.96f - waist, legW * 0.3f),
         k.trousers);
  c.fill(ellipse(cx - bodyW * 0.3f, h * 0.96f, legW * 0.7f, h * 0.018f), {40, 30, 30, 255});
  c.fill(ellipse(cx + bodyW * 0.3f, h * 0.96f, legW * 0.7f, h * 0.018f), {40, 30, 30, 255});
  // arms
  float armW = bodyW * 0.22f;
  c.fill(roundRect(cx - bodyW / 2 - armW * 0.9f, shoulder + 4, armW, (waist - shoulder) * 1.15f,
                   armW / 2),
         k.shirt);
  c.fill(roundRect(cx + bodyW / 2 - armW * 0.1f, shoulder + 4, armW, (waist - shoulder) * 1.15f,
                   armW / 2),
         k.shirt);
  c.fill(circle(cx - bodyW / 2 - armW * 0.4f, shoulder + (waist - shoulder) * 1.2f, armW * 0.55f),
         k.skin);
  c.fill(circle(cx + bodyW / 2 + armW * 0.4f, shoulder + (waist - shoulder) * 1.2f, armW * 0.55f),
         k.skin);
  // torso with the country's colours
  c.fill(roundRect(cx - bodyW / 2, shoulder, bodyW, waist - shoulder + 6, bodyW * 0.2f), k.shirt);
  std::string country = s.e.value("country", "");
  float th = waist - shoulder;
  if (country == "india") {
    c.fill(roundRect(cx - bodyW / 2, shoulder + th * 0.38f, bodyW, th * 0.28f, 2), k.shirt2);
    c.fill(roundRect(cx - bodyW / 2, shoulder + th * 0.66f, bodyW, th * 0.34f + 6, 4), k.trousers);
    c.fill(ring(cx, shoulder + th * 0.52f, th * 0.1f, 2.5f), k.badge);
  } else if (country == "usa") {
    for (int i = 1; i < 6; i += 2) {
      c.fill(roundRect(cx - bodyW / 2, shoulder + th * i / 6.0f, bodyW, th / 6.0f, 1), k.shirt2);
    }
    c.fill(roundRect(cx - bodyW / 2, shoulder, bodyW * 0.45f, th * 0.45f, bodyW * 0.1f), k.badge);
  } else if (country == "neutral") {
    c.fill(roundRect(cx - bodyW / 2, shoulder, bodyW, th * 0.12f, 2), k.shirt2);
  } else {
    c.fill(roundRect(cx - bodyW * 0.08f, shoulder, bodyW * 0.16f, th + 6, 1), k.shirt2);
    c.fill(roundRect(cx - bodyW / 2, shoulder + th * 0.4f, bodyW, th * 0.16f, 1), k.shirt2);
  }
  // neck and head
  c.fill(roundRect(cx - hr * 0.3f, hp.y + hr * 0.6f, hr * 0.6f, hr * 0.9f, 3), k.skin);
  c.fill(circle(cx, hp.y, hr), k.skin);
  c.fill(ellipse(cx, hp.y - hr * 0.55f, hr * 1.02f, hr * 0.55f), {50, 35, 25, 255}, 0, 0, s.w,
         int(hp.y - hr * 0.2f));
  c.fill(circle(cx - hr * 0.35f, hp.y, hr * 0.12f), {30, 30, 40, 255});
  c.fill(circle(cx + hr * 0.35f, hp.y, hr * 0.12f), {30, 30, 40, 255});
  c.fill(ring(cx, hp.y + hr * 0.2f, hr * 0.45f, 2.5f), {150, 40, 40, 255}, 0,
         int(hp.y + hr * 0.35f), s.w, s.h);
  if (!s.caption.empty()) drawCaption(c, s, 0, h * 0.62f, w, h * 0.08f);
}

// A swimmer doing the crawl, seen from the side with his head to the left (the race flips him to
// swim right): his cap and back carry his country's colours and flag; `stroke` 0..9 turns the
// reaching arm and the splash round one stroke.
void swimmer(Canvas& c, const Look& s) {
  std::string country = s.e.value("country", "");
  Country k = countryOf(country);
  float w = float(s.w), h = float(s.h);
  float phase = s.num("stroke", 0) * 2 * kPi / 10;
  Point head = s.pixel(s.frac("head", {1.0f / 6, 0.72f}));
  float hr = h * 0.17f, cy = h / 2;
  Color foam{255, 255, 255, 200};
  // legs kicking behind, the splash they throw up
  float kick = std::sin(phase) * h * 0.06f;
  c.fill(roundRect(w * 0.66f, cy - h * 0.1f + kick, w * 0.26f, h * 0.09f, h * 0.04f), k.trousers);
  c.fill(roundRect(w * 0.66f, cy + h * 0.02f - kick, w * 0.26f, h * 0.09f, h * 0.04f), k.trousers);
  float splash = 0.6f + 0.4f * std::fabs(std::sin(phase));
  for (int i = 0; i < 3; ++i) {
    c.fill(circle(w * (0.9f + 0.03f * i), cy - h * 0.08f * i * splash, h * 0.07f * splash), foam);
  }
  // the torso along the water
  Distance torso = ellipse(w * 0.45f, cy, w * 0.22f, h * 0.16f);
  c.fill(torso, shade(k.shirt, 0.6f));
  c.fill([&](float x, float y) { return torso(x, y) + 2; }, k.shirt);
  // the flag on his back, drawn mirrored so that it reads the right way round once flipped
  json cloth = {{"kind", "flag"}, {"country", country}, {"size", {int(w * 0.2f), int(h * 0.3f)}}};
  auto flagPicture = drawPicture(cloth);
  Canvas mirrored{flagPicture->width(), flagPicture->height()};
  for (int y = 0; y < flagPicture->height(); ++y) {
    for (int x = 0; x < flagPicture->width(); ++x) {
      const auto* p = static_cast<const uint8_t*>(flagPicture->surface()->pixels) +
                      y * flagPicture->surface()->pitch + (flagPicture->width() - 1 - x) * 4;
      mirrored.set(x, y, {p[0], p[1], p[2], p[3]});
    }
  }
  c.draw(mirrored, int(w * 0.45f - mirrored.width() / 2.0f), int(cy - mirrored.height() / 2.0f));
  // the reaching arm goes round the shoulder
  float reach = w * 0.16f;
  Point shoulder{w * 0.3f, cy - h * 0.05f};
  Point hand{shoulder.x - std::cos(phase) * reach, shoulder.y - std::sin(phase) * reach * 0.6f};
  float arm = h * 0.05f;
  c.fill(bandBetween(shoulder, hand, arm, arm), k.skin);
  c.fill(circle(hand.x, hand.y, arm * 1.3f), k.skin);
  // the head out of the water, in a cap of his country's colours
  c.fill(circle(head.x, head.y, hr), k.skin);
  c.fill(ellipse(head.x, head.y - hr * 0.35f, hr * 1.05f, hr * 0.7f), k.shirt, 0, 0, s.w,
         int(head.y - hr * 0.1f));
  c.fill(roundRect(head.x - hr, head.y - hr * 0.35f, hr * 2, hr * 0.25f, 1), k.badge, 0, 0, s.w,
         int(head.y));
  c.fill(circle(head.x - hr * 0.45f, head.y + hr * 0.1f, hr * 0.13f), {30, 30, 40, 255});
  c.fill(ellipse(head.x, head.y + hr * 1.05f, hr * 1.5f, hr * 0.25f), foam);
}

// Paints two skin-coloured ovals, each with a dark line across the middle, and leaves the rest
// transparent. The skin tone comes from the same table as the figures, so both match for a given
// country.
void eyelids(Canvas& c, const Look& s) {
  Country k = countryOf(s.e.value("country", ""));
  float w = float(s.w), h = float(s.h);
  for (int side = 0; side < 2; ++side) {
    float cx = w * (side == 0 ? 0.27f : 0.73f);
    c.fill(ellipse(cx, h / 2, w * 0.2f, h * 0.42f), k.skin);
    c.fill(roundRect(cx - w * 0.17f, h / 2 - 1.5f, w * 0.34f, 3, 1.5f), {30, 30, 40, 255});
  }
}

void flag(Canvas& c, const Look& s) {
  std::string country = s.e.value("country", "");
  float w = float(s.w), h = float(s.h), m = 6;
  if (s.e.contains("flag_height")) {
    // The flag in the top rows on a pole whose foot, at the middle of the bottom edge, marks the
    // point the picture stands for.
    h = std::min(h, s.num("flag_height", h));
    c.fill(roundRect(w / 2 - 1.5f, h - m, 3, s.h - h + m - 2, 1.5f), {40, 40, 50, 255});
    c.fill(circle(w / 2, s.h - 3.0f, 3), {40, 40, 50, 255});
  }
  float fw = w - 2 * m, fh = h - 2 * m;
  c.fill(roundRect(m + 4, m + 4, fw, fh, 6), {0, 0, 0, 80});
  Canvas cloth{int(fw), int(fh)};
  if (country == "india") {
    cloth.fill(roundRect(0, 0, fw, fh / 3, 0), {255, 153, 51, 255});
    cloth.fill(roundRect(0, fh / 3, fw, fh / 3, 0), {255, 255, 255, 255});
    cloth.fill(roundRect(0, 2 * fh / 3, fw, fh / 3 + 1, 0), {19, 136, 8, 255});
    cloth.fill(ring(fw / 2, fh / 2, fh / 7, 3), {0, 0, 128, 255});
    for (int i = 0; i < 12; ++i) {
      float a = i * kPi / 6;
      float ex = fw / 2 + std::cos(a) * fh / 7, ey = fh / 2 + std::sin(a) * fh / 7;
      cloth.fill(polygon({{fw / 2 - 0.8f, fh / 2}, {ex, ey}, {fw / 2 + 0.8f, fh / 2}}),
                 {0, 0, 128, 255});
    }
  } else if (country == "usa") {
    for (int i = 0; i < 13; ++i) {
      Color stripe = i % 2 == 0 ? Color{178, 34, 52, 255} : Color{255, 255, 255, 255};
      cloth.fill(roundRect(0, i * fh / 13, fw, fh / 13 + 1, 0), stripe);
    }
    cloth.fill(roundRect(0, 0, fw * 0.4f, fh * 7 / 13, 0), {60, 59, 110, 255});
    for (int row = 0; row < 5; ++row) {
      for (int col = 0; col < 6; ++col) {
        cloth.fill(circle(fw * 0.4f * (col + 0.5f) / 6, fh * 7 / 13 * (row + 0.5f) / 5, 2.2f),
                   {255, 255, 255, 255});
      }
    }
  } else {
    cloth.clear({255, 255, 255, 255});
    cloth.fill(roundRect(fw / 2 - fh * 0.1f, 0, fh * 0.2f, fh, 0), {206, 17, 36, 255});
    cloth.fill(roundRect(0, fh * 0.4f, fw, fh * 0.2f, 0), {206, 17, 36, 255});
  }
  c.draw(cloth, int(m), int(m));
}

void label(Canvas& c, const Look& s) {
  drawCaption(c, s, 0, 0, float(s.w), float(s.h));
}

void light(Canvas& c, const Look& s) {
  Point tip = s.pixel(s.frac("tip", {0.5f, 1.0f}));
  float dx = s.w / 2.0f - tip.x, dy = s.h / 2.0f - tip.y;
  float dir = s.e.contains("direction") ? -s.num("direction", -90) * kPi / 180 : std::atan2(dy, dx);
  float spread = s.num("spread", 18) * kPi / 180;
  // How far a ray from the lamp through (px, py) runs before it leaves the picture.
  auto reach = [&](float px, float py) {
    float along = std::numeric_limits<float>::max();
    if (px > 0) along = std::min(along, (s.w - tip.x) / px);
    if (px < 0) along = std::min(along, -tip.x / px);
    if (py > 0) along = std::min(along, (s.h - tip.y) / py);
    if (py < 0) along = std::min(along, -tip.y / py);
    return along * std::hypot(px, py);
  };
  for (int y = 0; y < s.h; ++y) {
    for (int x = 0; x < s.w; ++x) {
      float px = x + 0.5f - tip.x, py = y + 0.5f - tip.y;
      float d = std::hypot(px, py);
      if (d < 1) continue;
      float a = std::atan2(py, px) - dir;
      while (a > kPi) a -= 2 * kPi;
      while (a < -kPi) a += 2 * kPi;
      float edge = 1 - std::fabs(a) / spread;
      if (edge <= 0) continue;
      // The beam dims with distance and is gone where it meets the picture's edge, so that no
      // edge of the picture shows.
      float left = std::max(0.0f, 1 - d / reach(px, py));
      float fade = std::sqrt(left) * std::min(1.0f, left * 4);
      c.blend(x, y, s.color, std::min(1.0f, edge * 3) * fade);
    }
  }
  float lamp = std::min(s.w, s.h) * s.num("lamp", 0.08f);
  c.fill(circle(tip.x, tip.y, lamp), {50, 50, 60, 255});
  c.fill(circle(tip.x, tip.y, lamp * 0.55f), shade(s.color, 1.3f));
}

void rays(Canvas& c, const Look& s) {
  float cx = s.w / 2.0f, cy = s.h / 2.0f, r = std::min(s.w, s.h) / 2.0f;
  int count = int(s.num("count", 16));
  for (int i = 0; i < count; ++i) {
    // Each ray fills half of its step, so rays and gaps are equally wide: 16 rays are 11.25
    // degrees each.
    float a0 = i * 2 * kPi / count, a1 = a0 + kPi / count;
    c.fill(polygon({{cx, cy},
                    {cx + std::cos(a0) * r, cy + std::sin(a0) * r},
                    {cx + std::cos(a1) * r, cy + std::sin(a1) * r}}),
           s.color);
  }
  for (int y = 0; y < s.h; ++y) {
    for (int x = 0; x < s.w; ++x) {
      // Blending cannot lower alpha, so the bytes are scaled in place and the colour stays.
      // Halfway out about 71% of the alpha remains, and beyond the radius none.
      auto* p = static_cast<uint8_t*>(c.surface()->pixels) + y * c.surface()->pitch + x * 4;
      float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / r;
      p[3] = uint8_t(p[3] * std::sqrt(std::max(0.0f, 1 - d)));
    }
  }
}

void wheel(Canvas& c, const Look& s) {
  float cx = s.w / 2.0f, cy = s.h / 2.0f, r = std::min(s.w, s.h) / 2.0f - 2;
  static const Color palette[] = {{231, 76, 60, 255},  {241, 196, 15, 255}, {46, 204, 113, 255},
                                  {52, 152, 219, 255}, {155, 89, 182, 255}, {230, 126, 34, 255},
                                  {26, 188, 156, 255}, {236, 100, 160, 255}};
  c.fill(circle(cx, cy, r), {255, 255, 255, 255});
  for (int i = 0; i < 8; ++i) {
    // Wedges start at the top and run clockwise, since y grows downwards. Eight of 45 degrees
    // close the circle.
    float a0 = i * kPi / 4 - kPi / 2, a1 = a0 + kPi / 4;
    std::vector<Point> wedge{{cx, cy}};
    // Thirteen points at steps of 3.75 degrees make the outer edge look round. They lie 6 pixels
    // inside the white disc, which leaves it showing as a rim.
    for (int k = 0; k <= 12; ++k) {
      float a = a0 + (a1 - a0) * k / 12;
      wedge.push_back({cx + std::cos(a) * (r - 6), cy + std::sin(a) * (r - 6)});
    }
    c.fill(polygon(wedge), palette[i]);
  }
  // The hub covers the point where the wedges meet.
  c.fill(circle(cx, cy, r * 0.12f), {255, 255, 255, 255});
}

void ringPicture(Canvas& c, const Look& s) {
  float cx = s.w / 2.0f, cy = s.h / 2.0f, r = std::min(s.w, s.h) / 2.0f;
  float t = s.num("thickness", 0.1f) * r;
  // The thickness is a fraction of the radius, and the ring stays one pixel inside the canvas. At
  // 200 x 200 with 0.1, the band covers radii 89 to 99.
  c.fill(ring(cx, cy, r - t / 2 - 1, t), s.color);
  int bulbs = int(s.num("bulbs", 0));
  for (int i = 0; i < bulbs; ++i) {
    // Bulbs are spaced evenly along the middle of the band; with none, the loop does not run.
    float a = i * 2 * kPi / bulbs;
    c.fill(
        circle(cx + std::cos(a) * (r - t / 2 - 1), cy + std::sin(a) * (r - t / 2 - 1), t * 0.22f),
        s.color2);
  }
}

void arrow(Canvas& c, const Look& s) {
  Point tip = s.pixel(s.frac("tip", {0.5f, 0.0f}));
  // The tail is the tip mirrored through the centre, so the arrow passes through the middle of the
  // picture.
  Point tail{s.w - tip.x, s.h - tip.y};
  // A tip close to the centre would leave a length near zero to divide by, so the tail moves to
  // the middle of the top edge.
  if (std::hypot(tail.x - tip.x, tail.y - tip.y) < 4) tail = {s.w / 2.0f, 0};
  float dx = tip.x - tail.x, dy = tip.y - tail.y, len = std::hypot(dx, dy);
  // The first pair is the unit direction from tail to tip and the second is at right angles to it.
  // The outline is built from these, so it works at any angle.
  float ux = dx / len, uy = dy / len, nx = -uy, ny = ux;
  float head = len * 0.45f, half = std::min(s.w, s.h) * 0.45f, shaft = half * 0.4f;
  Point base{tip.x - ux * head, tip.y - uy * head};
  std::vector<Point> shape{
      {tail.x + nx * shaft, tail.y + ny * shaft}, {base.x + nx * shaft, base.y + ny * shaft},
      {base.x + nx * half, base.y + ny * half},   tip,
      {base.x - nx * half, base.y - ny * half},   {base.x - nx * shaft, base.y - ny * shaft},
      {tail.x - nx * shaft, tail.y - ny * shaft}};
  Distance outer = polygon(shape);
  c.fill(outer, shade(s.color, 0.5f));
  // Adding 3 to the distance shrinks the shape by 3 pixels all round, leaving the darker fill as a
  // rim. The lambda refers to outer, which lives until the call returns.
  c.fill([&](float x, float y) { return outer(x, y) + 3; }, s.color);
}

// A garden tool seen from the side: a wooden handle through the grip (`grip`, where it is held) to
// the working end at `tip` (both in anchor fractions), which is a steel spade blade (`tool`
// spade) or a rake's head across the handle with its teeth (`tool` rake).
void tool(Canvas& c, const Look& s) {
  Point tip = s.pixel(s.frac("tip", {0.1f, 0.1f}));
  Point grip = s.pixel(s.frac("grip", {0.9f, 0.9f}));
  float dx = tip.x - grip.x, dy = tip.y - grip.y, len = std::max(1.0f, std::hypot(dx, dy));
  float ux = dx / len, uy = dy / len, nx = -uy, ny = ux;
  bool spade = s.e.value("tool", "spade") == "spade";
  float head = spade ? len * 0.38f : 0;
  float thick = std::min(s.w, s.h) * 0.035f + 1;
  Point neck{tip.x - ux * head, tip.y - uy * head};
  // the handle runs on past the grip, where the hand holds it, to a knob
  Point end{grip.x - ux * len * 0.3f, grip.y - uy * len * 0.3f};
  Color wood{150, 100, 50, 255};
  c.fill(bandBetween(end, neck, thick, thick), shade(wood, 0.7f));
  c.fill(bandBetween(end, neck, thick * 0.6f, thick * 0.6f), wood);
  c.fill(circle(end.x, end.y, thick * 1.6f), shade(wood, 0.8f));
  if (spade) {
    float half = std::min(s.w, s.h) * 0.16f;
    Distance blade = polygon(
        {{neck.x + nx * half, neck.y + ny * half},
         {tip.x + nx * half * 0.8f - ux * half * 0.4f, tip.y + ny * half * 0.8f - uy * half * 0.4f},
         {tip.x + ux * half * 0.2f, tip.y + uy * half * 0.2f},
         {tip.x - nx * half * 0.8f - ux * half * 0.4f, tip.y - ny * half * 0.8f - uy * half * 0.4f},
         {neck.x - nx * half, neck.y - ny * half}});
    c.fill(blade, shade(s.color, 0.55f));
    c.fill([&](float x, float y) { return blade(x, y) + 2.5f; }, s.color);
    c.fill(bandBetween(neck, {neck.x + ux * half * 0.5f, neck.y + uy * half * 0.5f}, thick * 1.4f,
                       thick * 1.4f),
           shade(s.color, 0.7f));
  } else {
    // the head across the handle's end, its teeth pointing on along the handle
    float half = std::min(s.w, s.h) * 0.3f;
    Point a{tip.x + nx * half, tip.y + ny * half}, b{tip.x - nx * half, tip.y - ny * half};
    c.fill(bandBetween(a, b, thick * 0.5f, thick * 0.5f), shade(s.color, 0.7f));
    for (int i = 0; i <= 6; ++i) {
      Point root{a.x + (b.x - a.x) * i / 6, a.y + (b.y - a.y) * i / 6};
      c.fill(bandBetween(root, {root.x + ux * half * 0.35f, root.y + uy * half * 0.35f},
                         thick * 0.6f, thick * 0.6f),
             s.color);
    }
  }
}

// The front of a basket: an open weave of cane up to the rim at `rim` (a fraction of the height
// from the bottom), so that what lies in the basket shows between the canes and over the rim.
void basketFront(Canvas& c, const Look& s) {
  float w = float(s.w), h = float(s.h), top = h * (1 - s.num("rim", 0.45f));
  Color dark = shade(s.color, 0.65f);
  for (float y = top + 14; y < h - 10; y += 16) c.fill(roundRect(6, y, w - 12, 5, 2.5f), s.color);
  for (float x = 12; x < w - 8; x += 28) {
    c.fill(roundRect(x, top + 4, 5, h - top - 8, 2.5f), shade(s.color, 1.15f));
  }
  c.fill(roundRect(4, h - 12, w - 8, 10, 5), dark);
  c.fill(roundRect(0, top - 4, w, 14, 7), dark);
}

// A kicking leg seen from behind the kicker: from the hip at `hip` through a bent knee to the boot
// at `foot` (both in anchor fractions), in shorts, a sock and a boot.
void kickingLeg(Canvas& c, const Look& s) {
  Point hip = s.pixel(s.frac("hip", {0.8f, 0.0f})), foot = s.pixel(s.frac("foot", {0.2f, 0.2f}));
  float dx = foot.x - hip.x, dy = foot.y - hip.y, len = std::max(1.0f, std::hypot(dx, dy));
  float bend = s.num("bend", 0.12f) * len;
  Point knee{(hip.x + foot.x) / 2 + dy / len * bend, (hip.y + foot.y) / 2 - dx / len * bend};
  float thick = len * 0.11f;
  Country k = countryOf("");
  c.fill(bandBetween(hip, knee, thick * 1.25f, thick), k.skin);
  c.fill(circle(knee.x, knee.y, thick), k.skin);
  c.fill(bandBetween(knee, foot, thick, thick * 0.75f), s.color2);
  c.fill(bandBetween(hip, {hip.x + (knee.x - hip.x) * 0.45f, hip.y + (knee.y - hip.y) * 0.45f},
                     thick * 1.5f, thick * 1.35f),
         s.color);
  // the boot, its toe pointing along the kick
  float tx = (foot.x - knee.x) / std::max(1.0f, std::hypot(foot.x - knee.x, foot.y - knee.y));
  float side = tx < 0 ? -1.0f : 1.0f;
  c.fill(ellipse(foot.x + side * thick * 0.5f, foot.y, thick * 1.3f, thick * 0.8f),
         {30, 30, 35, 255});
  c.fill(ellipse(foot.x + side * thick * 0.4f, foot.y - thick * 0.25f, thick * 0.8f, thick * 0.3f),
         {90, 90, 100, 255});
}

void rotateMark(Canvas& c, const Look& s) {
  float cx = s.w / 2.0f, cy = s.h / 2.0f, r = std::min(s.w, s.h) * 0.36f;
  float t = r * 0.28f;
  Distance band = ring(cx, cy, r, t);
  // The upper right quarter reports a huge distance and so stays empty, leaving three quarters of
  // the ring. The triangle below sits at the upper end of that gap.
  c.fill([&](float x, float y) { return (x > cx && y < cy) ? 1e9f : band(x, y); }, s.color);
  c.fill(polygon({{cx + t * 1.2f, cy - r - t * 1.3f},
                  {cx + t * 1.2f, cy - r + t * 1.3f},
                  {cx - t * 0.4f, cy - r}}),
         s.color);
}

void tree(Canvas& c, const Look& s) {
  Point base = s.pixel(s.frac("base", {0.5f, 0.0f}));
  float w = float(s.w);
  float trunkW = w * 0.12f, crownY = base.y - (base.y) * 0.55f;
  c.fill(roundRect(base.x - trunkW / 2, crownY, trunkW, base.y - crownY, trunkW * 0.3f),
         {110, 70, 40, 255});
  // The crown's blobs reach 2 radii above the trunk's top and 1.8 to either side; `fit` keeps them
  // inside the picture.
  float cr = s.e.value("fit", false) ? std::min(crownY / 2, std::min(base.x, w - base.x) / 1.8f)
                                     : std::min(w * 0.3f, base.y * 0.3f);
  Point blobs[] = {{0, 0}, {-0.8f, 0.4f}, {0.8f, 0.4f}, {0, -0.7f}, {-0.5f, -0.3f}, {0.5f, -0.3f}};
  for (auto [bx, by] : blobs) {
    c.fill(circle(base.x + bx * cr, crownY - cr * 0.3f + by * cr, cr), s.color);
  }
  c.fill(circle(base.x - cr * 0.3f, crownY - cr * 0.8f, cr * 0.4f),
         withAlpha(shade(s.color, 1.3f), 160));
}

void house(Canvas& c, const Look& s) {
  float w = float(s.w), h = float(s.h);
  // The wall's top lies slightly above the roof's lower edge, so the roof drawn next covers the
  // seam. Door and wall both end at 97% of the height.
  c.fill(roundRect(w * 0.12f, h * 0.45f, w * 0.76f, h * 0.52f, 4), s.color);
  c.fill(polygon({{w * 0.04f, h * 0.48f}, {w * 0.5f, h * 0.06f}, {w * 0.96f, h * 0.48f}}),
         s.color2);
  c.fill(roundRect(w * 0.42f, h * 0.65f, w * 0.16f, h * 0.32f, 3), {110, 70, 40, 255});
  c.fill(roundRect(w * 0.2f, h * 0.58f, w * 0.14f, h * 0.14f, 2), s.color3);
  c.fill(roundRect(w * 0.66f, h * 0.58f, w * 0.14f, h * 0.14f, 2), s.color3);
  if (!s.caption.empty()) drawCaption(c, s, w * 0.25f, h * 0.22f, w * 0.5f, h * 0.2f);
}

void stone(Canvas& c, const Look& s) {
  float w = float(s.w), h = float(s.h);
  // The dark oval lies a little lower and to the right of the lighter one, so its visible part
  // reads as shade, with the highlight at the upper left.
  c.fill(ellipse(w / 2, h * 0.58f, w * 0.46f, h * 0.38f), shade(s.color, 0.7f));
  c.fill(ellipse(w * 0.47f, h * 0.52f, w * 0.42f, h * 0.33f), s.color);
  c.fill(ellipse(w * 0.38f, h * 0.4f, w * 0.14f, h * 0.08f), withAlpha(shade(s.color, 1.4f), 150));
}

void hole(Canvas& c, const Look& s) {
  c.clear(s.color);
  float r = s.num("hole_radius", 40);
  float cx = s.w / 2.0f, cy = s.h / 2.0f;
  for (int y = int(cy - r - 2); y <= int(cy + r + 2); ++y) {
    for (int x = int(cx - r - 2); x <= int(cx + r + 2); ++x) {
      float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) - r;
      float alpha = std::clamp(0.5f + d, 0.0f, 1.0f);
      // Uses set, since blending a transparent colour would leave the covering one unchanged.
      // Alpha is 0 inside the radius and half on its edge. Pixels of a hole larger than the canvas
      // are ignored.
      c.set(x, y, withAlpha(s.color, uint8_t(std::lround(alpha * s.color.a))));
    }
  }
}

void dot(Canvas& c, const Look& s) {
  float cx = s.w / 2.0f, cy = s.h / 2.0f, r = std::min(s.w, s.h) / 2.0f;
  for (int y = 0; y < s.h; ++y) {
    for (int x = 0; x < s.w; ++x) {
      float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) / r;
      // The squared falloff gives a soft glow: halfway out the cover is 0.25.
      if (d < 1) c.blend(x, y, s.color, (1 - d) * (1 - d));
    }
  }
}

// Alternates outer and inner radius, starting with a tip at the top. Five tips make ten points 36
// degrees apart, and inner is a fraction of r.
std::vector<Point> starPoints(float cx, float cy, float r, float inner, int tips) {
  std::vector<Point> points;
  for (int i = 0; i < tips * 2; ++i) {
    float a = -kPi / 2 + i * kPi / tips;
    float rr = i % 2 == 0 ? r : r * inner;
    points.push_back({cx + std::cos(a) * rr, cy + std::sin(a) * rr});
  }
  return points;
}

void star(Canvas& c, const Look& s) {
  float cx = s.w / 2.0f, cy = s.h / 2.0f, r = std::min(s.w, s.h) / 2.0f - 1;
  // The glow in the first colour goes under the star, which uses the second.
  dot(c, s);
  c.fill(polygon(starPoints(cx, cy, r, 0.45f, 5)), s.color2);
}

// A football: white with black patches round a white middle, filling its picture.
void football(Canvas& c, const Look& s) {
  float cx = s.w / 2.0f, cy = s.h / 2.0f, r = std::min(s.w, s.h) / 2.0f - 1;
  c.fill(circle(cx, cy, r), {40, 40, 45, 255});
  c.fill(circle(cx, cy, r - 2.5f), {250, 250, 250, 255});
  Distance ball = circle(cx, cy, r - 2.5f);
  for (int ring = 0; ring < 2; ++ring) {
    for (int i = 0; i < 5; ++i) {
      float a = -kPi / 2 + (i + 0.5f * ring) * 2 * kPi / 5, d = r * (ring == 0 ? 0.55f : 1.0f);
      Distance patch = polygon(starPoints(cx + std::cos(a) * d, cy + std::sin(a) * d,
                                          r * (ring == 0 ? 0.24f : 0.3f), 0.81f, 5));
      c.fill([&](float x, float y) { return std::max(patch(x, y), ball(x, y)); },
             {35, 35, 40, 255});
    }
  }
  c.fill(ellipse(cx - r * 0.35f, cy - r * 0.45f, r * 0.3f, r * 0.16f), {255, 255, 255, 120});
}

void leaf(Canvas& c, const Look& s) {
  float w = float(s.w), h = float(s.h);
  c.fill(ellipse(w / 2, h / 2, w * 0.25f, h * 0.46f), s.color);
  c.fill(roundRect(w / 2 - 0.8f, h * 0.1f, 1.6f, h * 0.8f, 0.8f), shade(s.color, 0.6f));
}

// A corn plant standing on the middle of its bottom edge: a slender stalk with a tassel, and its
// leaves only in the lowest `leaves` of its height, so that it hides nothing above them (the cobs
// of a plant standing behind it).
void cornPlant(Canvas& c, const Look& s) {
  float w = float(s.w), h = float(s.h), cx = w / 2;
  float stalk = std::max(2.0f, w * 0.055f), low = h * (1 - s.num("leaves", 0.45f));
  Color dark = shade(s.color, 0.7f);
  c.fill(roundRect(cx - stalk / 2, h * 0.06f, stalk, h * 0.94f, stalk / 2), s.color);
  for (int i = 0; i < 3; ++i) {
    c.fill(polygon({{cx + stalk * 0.3f, h * (0.06f + 0.04f * i)},
                    {cx + (i - 1) * w * 0.12f, 0},
                    {cx - stalk * 0.3f, h * (0.06f + 0.04f * i)}}),
           {210, 180, 90, 255});
  }
  for (int side = 0; side < 2; ++side) {
    float d = side == 0 ? -1.0f : 1.0f;
    for (int k = 0; k < 2; ++k) {
      float root = low + (h - low) * (0.2f + 0.35f * k), tipY = root - (h - low) * 0.25f;
      c.fill(polygon({{cx, root - 3},
                      {cx + d * w * 0.48f, tipY},
                      {cx + d * w * 0.3f, tipY + (h - low) * 0.12f},
                      {cx, root + 4}}),
             k == 0 ? s.color : dark);
    }
  }
}

void bar(Canvas& c, const Look& s) {
  float r = s.h / 2.0f;
  if (s.e.value("frame", false)) {
    c.fill(roundRect(0, 0, float(s.w), float(s.h), r), s.color2);
    // The inset of 4 pixels is taken off the radius too, so the rounded ends keep an even frame.
    c.fill(roundRect(4, 4, s.w - 8.0f, s.h - 8.0f, r - 4), s.color);
  } else {
    c.fill(roundRect(0, 0, float(s.w), float(s.h), r), s.color);
    c.fill(roundRect(r * 0.5f, 2, s.w - r, s.h * 0.35f, r * 0.3f),
           withAlpha(shade(s.color, 1.5f), 140));
  }
}

void thought(Canvas& c, const Look& s) {
  // A thinking bubble: a round body `body_height` tall centred `lift` pixels above the picture's
  // middle (where its screen shows the thought), with an edge of `color2`, and two small rounds
  // below it leading down to the thinker's head at the picture's foot.
  float w = float(s.w), h = float(s.h), cx = w / 2, cy = h / 2 - s.num("lift", 0);
  float ry = s.num("body_height", h * 2 / 3) / 2, below = cy + ry;
  c.fill(ellipse(cx, cy, w / 2 - 1, ry - 1), s.color2);
  c.fill(ellipse(cx, cy, w / 2 - 4, ry - 4), s.color);
  for (auto [x, along, r] : {std::array{0.42f, 0.35f, 6.0f}, std::array{0.34f, 0.85f, 4.0f}}) {
    float y = below + (h - below) * along;
    c.fill(circle(w * x, y, r), s.color2);
    c.fill(circle(w * x, y, r - 2), s.color);
  }
}

void dumbbell(Canvas& c, const Look& s) {
  // A handle with a weight at each end, lying in the picture's bottom `band` (a fraction of its
  // height); what lies above the band stays clear.
  float w = float(s.w), band = s.h * s.num("band", 1.0f), cy = s.h - band / 2;
  c.fill(roundRect(w * 0.12f, cy - band * 0.08f, w * 0.76f, band * 0.16f, band * 0.08f),
         shade(s.color, 1.4f));
  for (float x : {w * 0.04f, w * 0.82f}) {
    c.fill(roundRect(x, cy - band * 0.45f, w * 0.14f, band * 0.9f, w * 0.03f), s.color);
  }
}

void prize(Canvas& c, const Look& s) {
  int index = s.e.value("index", 1);
  // The caption takes the top band and the token sits below it: on the wheel the picture's top
  // is its outer end, so neither reaches under the hub.
  float w = float(s.w), h = float(s.h), cx = w / 2, cy = h * 0.64f;
  float r = std::min(w * 0.32f, h * 0.25f);
  float hue = index * 22.5f * kPi / 180;
  Color base{uint8_t(128 + 110 * std::cos(hue)), uint8_t(128 + 110 * std::cos(hue - 2.1f)),
             uint8_t(128 + 110 * std::cos(hue + 2.1f)), 255};
  c.fill(circle(cx, cy, r), shade(base, 0.6f));
  c.fill(circle(cx, cy, r - 3), base);
  switch (index % 4) {
    case 0:
      c.fill(polygon(starPoints(cx, cy, r * 0.75f, 0.45f, 5)), {255, 240, 120, 255});
      break;
    case 1:
      c.fill(roundRect(cx - r * 0.55f, cy - r * 0.35f, r * 1.1f, r * 0.9f, 3),
             {255, 255, 255, 255});
      c.fill(roundRect(cx - r * 0.1f, cy - r * 0.35f, r * 0.2f, r * 0.9f, 1), {220, 40, 60, 255});
      c.fill(roundRect(cx - r * 0.55f, cy - r * 0.05f, r * 1.1f, r * 0.2f, 1), {220, 40, 60, 255});
      break;
    case 2:
      c.fill(polygon({{cx, cy - r * 0.7f},
                      {cx + r * 0.55f, cy},
                      {cx, cy + r * 0.7f},
                      {cx - r * 0.55f, cy}}),
             {200, 240, 255, 255});
      break;
    default:
      c.fill(polygon({{cx - r * 0.6f, cy + r * 0.4f},
                      {cx - r * 0.6f, cy - r * 0.4f},
                      {cx - r * 0.3f, cy},
                      {cx, cy - r * 0.55f},
                      {cx + r * 0.3f, cy},
                      {cx + r * 0.6f, cy - r * 0.4f},
                      {cx + r * 0.6f, cy + r * 0.4f}}),
             {255, 215, 0, 255});
      break;
  }
  drawCaption(c, s, 0, 0, w, h * 0.3f);
}

}  // namespace

std::unique_ptr<Canvas> drawPicture(const json& entry) {
  int w = entry["size"][0].get<int>(), h = entry["size"][1].get<int>();
  auto canvas = std::make_unique<Canvas>(w, h);
  if (entry.contains("inset")) {
    // Drawn at the inset's size and placed there, the rest of the picture clear: a picture whose
    // anchor must lie off the middle of what it shows.
    const json& box = entry["inset"];
    json inner = entry;
    inner.erase("inset");
    inner["size"] = {box[2], box[3]};
    canvas->draw(*drawPicture(inner), box[0].get<int>(), box[1].get<int>());
    return canvas;
  }
  Look s{entry,
         w,
         h,
         parseColor(entry.value("color", ""), {90, 140, 220, 255}),
         parseColor(entry.value("color2", ""), {40, 60, 120, 255}),
         parseColor(entry.value("color3", ""), {90, 170, 80, 255}),
         parseColor(entry.value("caption_color", ""), {255, 255, 255, 255}),
         entry.value("caption", "")};
  std::string kind = entry.value("kind", "panel");
  if (kind == "button") {
    button(*canvas, s);
  } else if (kind == "round_button") {
    roundButton(*canvas, s);
  } else if (kind == "background") {
    background(*canvas, s);
  } else if (kind == "dimmer") {
    dimmer(*canvas, s);
  } else if (kind == "figure") {
    figure(*canvas, s);
  } else if (kind == "swimmer") {
    swimmer(*canvas, s);
  } else if (kind == "eyelids") {
    eyelids(*canvas, s);
  } else if (kind == "flag") {
    flag(*canvas, s);
  } else if (kind == "label") {
    label(*canvas, s);
  } else if (kind == "light") {
    light(*canvas, s);
  } else if (kind == "rays") {
    rays(*canvas, s);
  } else if (kind == "wheel") {
    wheel(*canvas, s);
  } else if (kind == "ring") {
    ringPicture(*canvas, s);
  } else if (kind == "arrow") {
    arrow(*canvas, s);
  } else if (kind == "tool") {
    tool(*canvas, s);
  } else if (kind == "basket_front") {
    basketFront(*canvas, s);
  } else if (kind == "kicking_leg") {
    kickingLeg(*canvas, s);
  } else if (kind == "football") {
    football(*canvas, s);
  } else if (kind == "rotate_mark") {
    rotateMark(*canvas, s);
  } else if (kind == "tree") {
    tree(*canvas, s);
  } else if (kind == "house") {
    house(*canvas, s);
  } else if (kind == "stone") {
    stone(*canvas, s);
  } else if (kind == "hole") {
    hole(*canvas, s);
  } else if (kind == "dot") {
    dot(*canvas, s);
  } else if (kind == "star") {
    star(*canvas, s);
  } else if (kind == "leaf") {
    leaf(*canvas, s);
  } else if (kind == "corn_plant") {
    cornPlant(*canvas, s);
  } else if (kind == "bar") {
    bar(*canvas, s);
  } else if (kind == "dumbbell") {
    dumbbell(*canvas, s);
  } else if (kind == "prize") {
    prize(*canvas, s);
  } else if (kind == "ellipse") {
    // An optional `rim` colour draws a 2-pixel edge round it, for things that must stand out.
    float inset = 1;
    if (entry.contains("rim")) {
      canvas->fill(ellipse(w / 2.0f, h / 2.0f, w / 2.0f - 1, h / 2.0f - 1),
                   parseColor(entry["rim"].get<std::string>(), s.color));
      inset = 3;
    }
    canvas->fill(ellipse(w / 2.0f, h / 2.0f, w / 2.0f - inset, h / 2.0f - inset), s.color);
  } else if (kind == "thought") {
    thought(*canvas, s);
  } else {
    panel(*canvas, s);
  }
  return canvas;
}

}  // namespace gen
