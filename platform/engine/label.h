#pragma once
// A node showing UTF-8 text in a TrueType font: one line, or lines wrapped inside a box with
// horizontal and vertical alignment, optionally shrunk to fit; bold, outline, glow and shadow.
// Setters only lay the text out; its picture is drawn once per change, when next drawn or asked.
// Like every node, a label is made by its create functions (autoreleased; null only when out of
// memory) and used on the frame thread.

#include <string>
#include <vector>

#include "platform/engine/blend_func.h"
#include "platform/engine/node.h"
#include "platform/engine/texture.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

class Label : public Node {
 public:
  /// What a box does with text that does not fit: none and clamp cut it at the box, shrink makes
  /// the font smaller until it fits, resize-height grows the box's height.
  enum class Overflow { NONE, CLAMP, SHRINK, RESIZE_HEIGHT };

  /// Text in the TrueType file `fontFile` (through the asset search paths; a missing file is
  /// logged once and DejaVu Sans stands in). A zero `dimensions` means no box.
  static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                              Size dimensions = {}, TextHAlignment hAlign = TextHAlignment::LEFT,
                              TextVAlignment vAlign = TextVAlignment::TOP);
  /// Text in the system font `fontName`: "NAME.ttf" when the assets hold it, else DejaVu Sans
  /// (DejaVu Sans Bold for bold labels and names with "Bold" in them).
  static Label* createWithSystemFont(const std::string& text, const std::string& fontName,
                                     float fontSize, Size dimensions = {},
                                     TextHAlignment hAlign = TextHAlignment::LEFT,
                                     TextVAlignment vAlign = TextVAlignment::TOP);
  /// What the create functions call; `systemFont` picks createWithSystemFont()'s lookup of
  /// `fontPath`. Always true.
  bool init(const std::string& text, const std::string& fontPath, bool systemFont, float fontSize,
            Size dimensions, TextHAlignment hAlign, TextVAlignment vAlign);

  /// Replaces the text (the same text changes nothing).
  void setString(const std::string& text);
  /// The text as given.
  const std::string& getString() const { return text_; }
  /// The box; a zero width means no wrapping, a zero height fits the text.
  void setDimensions(float width, float height);
  /// The box as set (zero: none).
  Size getDimensions() const { return dimensions_; }
  /// Sets the box width, keeping its height.
  void setWidth(float width) { setDimensions(width, dimensions_.height); }
  /// Sets how the lines sit in the box across and down.
  void setAlignment(TextHAlignment hAlign, TextVAlignment vAlign);
  /// Sets the horizontal alignment alone.
  void setAlignment(TextHAlignment hAlign) { setAlignment(hAlign, vAlign_); }
  /// Sets the horizontal alignment alone.
  void setHorizontalAlignment(TextHAlignment hAlign) { setAlignment(hAlign, vAlign_); }
  /// Sets the vertical alignment alone.
  void setVerticalAlignment(TextVAlignment vAlign) { setAlignment(hAlign_, vAlign); }
  /// The alignments (left and top unless set).
  TextHAlignment getHorizontalAlignment() const { return hAlign_; }
  TextVAlignment getVerticalAlignment() const { return vAlign_; }
  /// Sets what the box does with text that does not fit (none at first).
  void setOverflow(Overflow overflow);
  /// What the box does with text that does not fit.
  Overflow getOverflow() const { return overflow_; }
  /// Sets the font size in points (a size of 0 or less keeps the old one) and lays the text out
  /// again.
  void setSystemFontSize(float size);
  /// The same as setSystemFontSize().
  void setTTFFontSize(float size) { setSystemFontSize(size); }
  /// The font size asked for, in points.
  float getFontSize() const { return fontSize_; }
  /// The size actually drawn (smaller than the font size after a shrink).
  float getRenderedFontSize() const { return renderedSize_; }

  /// Draws the glyphs bold from now on.
  void enableBold();
  /// An outline of `width` pixels around each glyph.
  void enableOutline(Color4B color, int width = 1);
  /// A soft halo of `color` around the glyphs.
  void enableGlow(Color4B color);
  /// The outline's width in pixels (0: none) and colour; whether the halo is on, and its colour.
  int getOutlineWidth() const { return outlineWidth_; }
  Color4B getOutlineColor() const { return outlineColor_; }
  bool isGlowEnabled() const { return glow_; }
  Color4B getGlowColor() const { return glowColor_; }
  /// A copy of the text in `color` moved by `offset` (design units, y up) under it; the shadow
  /// is drawn sharp whatever the blur radius.
  void enableShadow(Color4B color = {0, 0, 0, 128}, Size offset = {2, -2}, int blurRadius = 0);
  /// Takes the outline, the halo and the shadow away (bold stays).
  void disableEffects();
  /// The glyphs' colour; the node colour tints the whole label on top of it.
  void setTextColor(Color4B color);
  /// The glyphs' colour (opaque white unless set).
  Color4B getTextColor() const { return textColor_; }

  /// Lines of text after wrapping.
  size_t getStringNumLines() const { return lines_.size(); }
  /// The text's picture, drawn when first needed after a change and owned by the label until the
  /// next change; null for no text.
  Texture* getTexture() const;
  /// Sets how the text's picture combines with what is below.
  void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }

  /// Draws the text's picture, making it first when the text changed.
  void draw(Renderer& renderer, const AffineTransform& toWorld, float opacity) override;

 private:
  // Wraps the text and sizes the label; the picture is drawn later, once, by render.
  void layout();
  void render();

  std::string text_;
  std::string fontPath_;
  bool systemFont_ = false;
  float fontSize_ = 12;
  float renderedSize_ = 12;
  Size dimensions_;
  TextHAlignment hAlign_ = TextHAlignment::LEFT;
  TextVAlignment vAlign_ = TextVAlignment::TOP;
  Overflow overflow_ = Overflow::NONE;
  bool bold_ = false;
  int outlineWidth_ = 0;
  Color4B outlineColor_;
  bool glow_ = false;
  Color4B glowColor_;
  bool shadow_ = false;
  Color4B shadowColor_;
  Size shadowOffset_;
  Color4B textColor_{255, 255, 255, 255};
  BlendFunc blend_;
  std::vector<std::string> lines_;
  // What layout chose for render: the font file, its style, the effects' margin and the lines'
  // height in pixels.
  std::string fontFile_;
  bool styleBold_ = false;
  int pad_ = 0;
  int blockHeight_ = 0;
  RefPtr<Texture> texture_;
  bool textureDirty_ = true;
};

}  // namespace engine
