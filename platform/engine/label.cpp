/*
 * Breaks text into lines and paints them into a texture that is drawn as one quad. Most setters
 * call layout(), which picks the font file and size, wraps the text, sets the content size and
 * drops the texture; setTextColor() and enableShadow() only mark the texture dirty. render() runs
 * at the next getTexture() or draw() and relies on the lines, size, style and padding that
 * layout() stored. Fonts are shared through FontCache, so style and outline are put back to plain
 * after use.
 */
#include "platform/engine/label.h"

#include <SDL2/SDL_ttf.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/engine/files.h"
#include "platform/engine/font_cache.h"
#include "platform/engine/log.h"
#include "platform/engine/renderer.h"
#include "platform/engine/sprite.h"

namespace engine {
namespace {
constexpr const char* kSystemFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kSystemBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Width in pixels at the font's current style and outline. Text that is empty or cannot be
// measured is 0 wide and so counts as fitting.
int textWidth(TTF_Font* font, const std::string& text) {
  int w = 0, h = 0;
  if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

// Bytes in the character that starts with this byte: 0xC3 gives 2 and 0xE2 gives 3. A stray
// continuation byte counts as 1, so a walk over malformed text still moves forward.
size_t utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;
}

// Breaks one word that is wider than the box into pieces that fit, whole characters each.
void breakWord(TTF_Font* font, const std::string& word, int maxWidth,
               std::vector<std::string>& lines, std::string& line) {
  for (size_t i = 0; i < word.size();) {
    // Capped at what is left of the word, for a character cut short at its end.
    size_t n = std::min(word.size() - i, utf8Length(static_cast<unsigned char>(word[i])));
    std::string candidate = line + word.substr(i, n);
    // A character goes on an empty line even when it is wider than the box; otherwise no progress
    // could be made. The last piece stays in the line, so the next word can follow it.
    if (!line.empty() && textWidth(font, candidate) > maxWidth) {
      lines.push_back(line);
      line = word.substr(i, n);
    } else {
      line = candidate;
    }
    i += n;
  }
}

std::vector<std::string> wrap(TTF_Font* font, const std::string& text, int maxWidth) {
  std::vector<std::string> lines;
  size_t start = 0;
  // The comparison includes the end of the text, so "a\n" gives two lines, "a" and an empty one.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string paragraph = text.substr(start, end - start);
    start = end + 1;
    if (maxWidth <= 0) {
      lines.push_back(paragraph);
      continue;
    }
    std::string line;
    size_t at = 0;
    while (at <= paragraph.size()) {
      size_t space = paragraph.find(' ', at);
      if (space == std::string::npos) space = paragraph.size();
      std::string word = paragraph.substr(at, space - at);
      at = space + 1;
      // Two spaces in a row yield an empty word, which keeps the extra space: "a  b" grows as "a",
      // "a ", "a  b".
      std::string candidate = line.empty() ? word : line + " " + word;
      if (textWidth(font, candidate) <= maxWidth) {
        line = candidate;
      } else if (textWidth(font, word) <= maxWidth) {
        if (!line.empty()) lines.push_back(line);
        line = word;
      } else {
        // The long word starts on the current line after a space, filling what room is left there
        // instead of moving to a new line.
        if (!line.empty()) line += " ";
        breakWord(font, word, maxWidth, lines, line);
      }
    }
    lines.push_back(line);
  }
  return lines;
}

// A texture's premultiplied ARGB pixels that coverage masks are painted onto, one colour at a
// time, each over what is there.
struct Canvas {
  uint32_t* pixels;
  int width, height;

  // Paints the mask with its top left corner at (left, top), y counted downwards. Parts outside
  // the canvas are clipped, so negative positions are allowed. The mask stays the caller's; only a
  // converted copy is freed here.
  void paint(SDL_Surface* mask, int left, int top, Color4B color, float strength = 1) {
    SDL_Surface* surface = mask->format->format == SDL_PIXELFORMAT_ARGB8888
                               ? mask
                               : SDL_ConvertSurfaceFormat(mask, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!surface) return;
    SDL_LockSurface(surface);
    // The colour's own alpha and the strength, as a factor on the mask's 0..255 coverage.
    const uint32_t weight = static_cast<uint32_t>(std::lround(color.a * strength * 256));
    // With top at -3 the first mask row used is 3, which lands on canvas row 0.
    for (int y = std::max(0, -top); y < surface->h && top + y < height; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(
          static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch);
      // Canvas rows are stepped by width pixels, so they must be packed, while mask rows follow
      // the surface's own pitch in bytes.
      uint32_t* out = pixels + static_cast<size_t>(top + y) * width;
      for (int x = std::max(0, -left); x < surface->w && left + x < width; ++x) {
        // Only the mask's alpha is used. For alpha 255 and strength 0.6 the weight is 39168, so
        // full coverage gives 153. The largest product, 255 * 65280, fits well within 32 bits.
        uint32_t a = ((row[x] >> 24) * weight + (255 * 256) / 2) / (255 * 256);
        if (a == 0) continue;
        uint32_t& d = out[left + x];
        // The source colour is multiplied by its alpha here, while the pixel beneath already is.
        // At most this gives a + (255 - a) = 255, so no channel carries into its neighbour.
        auto over = [a](uint32_t source, uint32_t under) {
          return (source * a + 127) / 255 + (under * (255 - a) + 127) / 255;
        };
        d = (a + ((d >> 24) * (255 - a) + 127) / 255) << 24 | over(color.r, d >> 16 & 0xff) << 16 |
            over(color.g, d >> 8 & 0xff) << 8 | over(color.b, d & 0xff);
      }
    }
    SDL_UnlockSurface(surface);
    if (surface != mask) SDL_FreeSurface(surface);
  }
};

// Returns a surface the caller must free, or null on failure. A mask with an outline is larger by
// that width on each side, so callers shift it left and up by as much. The outline goes back to 0
// because it would also alter later measurements with the shared font.
SDL_Surface* renderMask(TTF_Font* font, const std::string& line, int outline) {
  TTF_SetFontOutline(font, outline);
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, line.c_str(), {255, 255, 255, 255});
  TTF_SetFontOutline(font, 0);
  return surface;
}
}  // namespace

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            Size dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
  return createAutoreleased<Label>(text, fontFile, false, fontSize, dimensions, hAlign, vAlign);
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName,
                                   float fontSize, Size dimensions, TextHAlignment hAlign,
                                   TextVAlignment vAlign) {
  return createAutoreleased<Label>(text, fontName, true, fontSize, dimensions, hAlign, vAlign);
}

bool Label::init(const std::string& text, const std::string& fontPath, bool systemFont,
                 float fontSize, Size dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  text_ = text;
  fontPath_ = fontPath;
  systemFont_ = systemFont;
  // A size of zero or less falls back to 12.
  fontSize_ = fontSize > 0 ? fontSize : 12;
  dimensions_ = dimensions;
  hAlign_ = hAlign;
  vAlign_ = vAlign;
  layout();
  return true;
}

void Label::setString(const std::string& text) {
  // The same text keeps the finished texture and costs nothing.
  if (text == text_) return;
  text_ = text;
  layout();
}

void Label::setDimensions(float width, float height) {
  // Zero means unbounded in that direction, and negative values are brought to it.
  dimensions_ = Size(std::max(0.0f, width), std::max(0.0f, height));
  layout();
}

void Label::setAlignment(TextHAlignment hAlign, TextVAlignment vAlign) {
  hAlign_ = hAlign;
  vAlign_ = vAlign;
  layout();
}

void Label::setOverflow(Overflow overflow) {
  overflow_ = overflow;
  layout();
}

void Label::setSystemFontSize(float size) {
  if (size > 0) fontSize_ = size;
  layout();
}

void Label::enableBold() {
  bold_ = true;
  layout();
}

void Label::enableOutline(Color4B color, int width) {
  outlineColor_ = color;
  // At least 1, because a stored width of 0 is how the class notes that there is no outline.
  outlineWidth_ = std::max(1, width);
  layout();
}

void Label::enableGlow(Color4B color) {
  glow_ = true;
  glowColor_ = color;
  layout();
}

void Label::enableShadow(Color4B color, Size offset, int) {
  shadow_ = true;
  shadowColor_ = color;
  shadowOffset_ = offset;
  // The shadow takes no part in the padding, so line breaks and content size stand and only the
  // picture is redone. A shadow reaching past the box is clipped.
  textureDirty_ = true;
}

void Label::disableEffects() {
  outlineWidth_ = 0;
  glow_ = false;
  shadow_ = false;
  layout();
}

void Label::setTextColor(Color4B color) {
  textColor_ = color;
  textureDirty_ = true;
}

void Label::layout() {
  std::string path;
  bool styleBold = false;
  if (systemFont_) {
    // A font file of that name among the assets, else DejaVu Sans (bold when asked or named so).
    path = Files::instance().fullPathFor(fontPath_ + ".ttf");
    // The fallback has a bold file of its own, so the bold style is applied only to a font found
    // among the assets; otherwise the text would be emboldened twice.
    if (path.empty()) {
      bool boldName = fontPath_.find("Bold") != std::string::npos;
      path = bold_ || boldName ? kSystemBoldFont : kSystemFont;
    } else {
      styleBold = bold_;
    }
  } else {
    path = Files::instance().fullPathFor(fontPath_);
    if (path.empty()) {
      if (Files::instance().firstReportOfMissing(fontPath_)) {
        log("missing asset: %s", fontPath_.c_str());
      }
      path = bold_ ? kSystemBoldFont : kSystemFont;
    } else {
      styleBold = bold_;
    }
  }
  int size = std::max(1, static_cast<int>(std::lround(fontSize_)));
  // Room kept on each side for the effects: an outline of 2 needs 2, with glow 2 + 4 = 6, and glow
  // alone 2.
  int pad = outlineWidth_ + (glow_ ? outlineWidth_ + 2 : 0);
  // Zero means no wrapping; a box narrower than the effects still wraps at one pixel.
  int wrapWidth =
      dimensions_.width > 0 ? std::max(1, static_cast<int>(dimensions_.width) - 2 * pad) : 0;
  TTF_Font* font = nullptr;
  int blockWidth = 0, blockHeight = 0;
  // Only SHRINK goes round more than once, one size smaller each time until the block fits or the
  // size is 1. Each size tried stays open in the font cache.
  for (;; --size) {
    font = FontCache::instance().open(path, size);
    if (!font) break;
    TTF_SetFontStyle(font, styleBold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    lines_ = text_.empty() ? std::vector<std::string>() : wrap(font, text_, wrapWidth);
    blockWidth = 0;
    for (const std::string& line : lines_) blockWidth = std::max(blockWidth, textWidth(font, line));
    blockHeight = static_cast<int>(lines_.size()) * TTF_FontLineSkip(font);
    // An unbounded direction always fits. In a box 100 wide with a padding of 6, the widest line
    // may take 88.
    bool fits = (dimensions_.width <= 0 || blockWidth + 2 * pad <= dimensions_.width) &&
                (dimensions_.height <= 0 || blockHeight + 2 * pad <= dimensions_.height);
    if (overflow_ != Overflow::SHRINK || fits || size <= 1) break;
    TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
  }
  // Kept so that render() opens the very size these lines were wrapped for.
  renderedSize_ = static_cast<float>(size);
  float width =
      dimensions_.width > 0 ? dimensions_.width : static_cast<float>(blockWidth + 2 * pad);
  float height =
      dimensions_.height > 0 ? dimensions_.height : static_cast<float>(blockHeight + 2 * pad);
  if (overflow_ == Overflow::RESIZE_HEIGHT) {
    // The box may grow to hold all the lines but never falls below the height that was set.
    height = std::max(height, static_cast<float>(blockHeight + 2 * pad));
  }
  setContentSize(Size(width, height));
  if (font) TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
  fontFile_ = path;
  styleBold_ = styleBold;
  pad_ = pad;
  blockHeight_ = blockHeight;
  texture_.reset();
  textureDirty_ = true;
}

void Label::render() {
  // Cleared before anything can fail, so a label that cannot be painted is not retried at each
  // draw, only after the next change.
  textureDirty_ = false;
  texture_.reset();
  const Size& box = Node::getContentSize();
  // Rounded up, so a box 100.4 wide gets 101 pixels.
  int w = static_cast<int>(std::ceil(box.width)), h = static_cast<int>(std::ceil(box.height));
  TTF_Font* font = lines_.empty()
                       ? nullptr
                       : FontCache::instance().open(fontFile_, static_cast<int>(renderedSize_));
  if (!font || w <= 0 || h <= 0) return;
  TTF_SetFontStyle(font, styleBold_ ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
  int pad = pad_;
  int blockHeight = blockHeight_;
  RefPtr<Texture> texture(Texture::createBlank(w, h));
  if (!texture || !texture->image()) return;
  Canvas canvas{reinterpret_cast<uint32_t*>(pixman_image_get_data(texture->image())), w, h};
  // The first line's top, counted downwards: for h 100, a block of 40 and a padding of 2 it is 2,
  // 30 or 58.
  int top = vAlign_ == TextVAlignment::TOP      ? pad
            : vAlign_ == TextVAlignment::CENTER ? (h - blockHeight) / 2
                                                : h - blockHeight - pad;
  int skip = TTF_FontLineSkip(font);
  int shadowX = static_cast<int>(std::lround(shadowOffset_.width));
  // The offset's height points up while rows count down, hence the sign: a height of -2 moves the
  // shadow 2 rows lower.
  int shadowY = -static_cast<int>(std::lround(shadowOffset_.height));
  for (size_t i = 0; i < lines_.size(); ++i) {
    const std::string& line = lines_[i];
    // An empty line paints nothing but keeps its place, since y follows from the index.
    if (line.empty()) continue;
    int lineWidth = textWidth(font, line);
    int left = hAlign_ == TextHAlignment::LEFT     ? pad
               : hAlign_ == TextHAlignment::CENTER ? (w - lineWidth) / 2
                                                   : w - lineWidth - pad;
    int y = top + static_cast<int>(i) * skip;
    SDL_Surface* text = renderMask(font, line, 0);
    if (!text) continue;
    // Painted from back to front: shadow, glow, outline, then the text itself over them all.
    if (shadow_) canvas.paint(text, left + shadowX, y + shadowY, shadowColor_);
    if (glow_) {
      int spread = outlineWidth_ + 2;
      if (SDL_Surface* halo = renderMask(font, line, spread)) {
        canvas.paint(halo, left - spread, y - spread, glowColor_, 0.6f);
        SDL_FreeSurface(halo);
      }
    }
    if (outlineWidth_ > 0) {
      if (SDL_Surface* outline = renderMask(font, line, outlineWidth_)) {
        canvas.paint(outline, left - outlineWidth_, y - outlineWidth_, outlineColor_);
        SDL_FreeSurface(outline);
      }
    }
    canvas.paint(text, left, y, textColor_);
    SDL_FreeSurface(text);
  }
  TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
  texture->pixelsChanged();
  // Assigned last, so every early return above leaves the label without a texture.
  texture_ = texture;
}

Texture* Label::getTexture() const {
  // Painting waits until the texture is wanted, so several changes in a row cost one render.
  if (textureDirty_) const_cast<Label*>(this)->render();
  return texture_.get();
}

void Label::draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) {
  // This call also brings texture_ up to date, so it must come before the uses below.
  if (!getTexture()) return;
  Vertex quad[4];
  Size size = texture_->getContentSize();
  // The node's colour and opacity go into the vertices, so tinting or fading needs no repaint,
  // unlike the text colour, which is in the pixels.
  makeQuad(quad, toWorld, size, Renderer::vertexColor(getColor(), opacity), Rect(Vec2(), size),
           size, false, false);
  renderer.addQuad(texture_.get(), blend_, quad, getGlobalZOrder());
}

}  // namespace engine
