#pragma once
// The kind and size of a PNG or JPG picture, read from its header without decoding it, so that a
// picture can be refused before a decoder allocates what its header claims. Pure functions: any
// thread may call them.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The widest and tallest picture the engine decodes; the generated pictures are at most 1,024 on a
/// side.
inline constexpr int kMaxPictureSide = 8192;
/// The most pixels of one decoded picture: 4,096 x 4,096 (64 MB), over ten times the pack's
/// largest (1.25 million).
inline constexpr long long kMaxPicturePixels = 1LL << 24;

/// What a picture's header says: its format and its size in pixels.
struct PictureHeader {
  enum class Kind { Png, Jpg };
  Kind kind = Kind::Png;
  int width = 0;
  int height = 0;
};

/// The header of the picture in `bytes`; nothing when the bytes are not a PNG or JPG whose header
/// gives a size of 1 to kMaxPictureSide on each side and at most kMaxPicturePixels in all, with the
/// reason in `fault`.
std::optional<PictureHeader> readPictureHeader(std::string_view bytes, std::string& fault);

}  // namespace engine
