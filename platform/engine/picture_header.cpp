#include "platform/engine/picture_header.h"

#include <cstdint>

namespace engine {
namespace {

uint32_t bigEndian(std::string_view bytes, size_t at, size_t count) {
  uint32_t value = 0;
  for (size_t i = 0; i < count; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

// The header of a picture of that kind and size, or nothing when the size is out of bounds.
std::optional<PictureHeader> sized(PictureHeader::Kind kind, uint32_t width, uint32_t height,
                                   std::string& fault) {
  if (width == 0 || height == 0 || width > kMaxPictureSide || height > kMaxPictureSide) {
    fault = std::to_string(width) + "x" + std::to_string(height) + " pixels, over the limit of " +
            std::to_string(kMaxPictureSide) + " on a side";
    return std::nullopt;
  }
  if (static_cast<long long>(width) * height > kMaxPicturePixels) {
    fault = std::to_string(width) + "x" + std::to_string(height) + " pixels, over the limit of " +
            std::to_string(kMaxPicturePixels) + " pixels in one picture";
    return std::nullopt;
  }
  return PictureHeader{kind, static_cast<int>(width), static_cast<int>(height)};
}

// A PNG starts with its signature and then its IHDR chunk: length, "IHDR", width, height.
std::optional<PictureHeader> readPng(std::string_view bytes, std::string& fault) {
  if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") {
    fault = "a PNG without its header chunk";
    return std::nullopt;
  }
  return sized(PictureHeader::Kind::Png, bigEndian(bytes, 16, 4), bigEndian(bytes, 20, 4), fault);
}

bool isFrameMarker(uint8_t marker) {
  // SOF0 to SOF15, less DHT (C4), JPG (C8) and DAC (CC), which share the range.
  return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

// A JPG's size stands in its frame header, which comes after any number of other segments (each
// a marker and a length) and before the first scan.
std::optional<PictureHeader> readJpg(std::string_view bytes, std::string& fault) {
  size_t at = 2;
  while (at + 4 <= bytes.size()) {
    if (static_cast<uint8_t>(bytes[at]) != 0xff) break;
    uint8_t marker = static_cast<uint8_t>(bytes[at + 1]);
    if (marker == 0xff) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8)) {  // no length follows
      at += 2;
      continue;
    }
    if (marker == 0xd9 || marker == 0xda) break;  // the end, or a scan, before any frame
    size_t length = bigEndian(bytes, at + 2, 2);
    if (length < 2 || at + 2 + length > bytes.size()) break;
    if (isFrameMarker(marker)) {
      if (length < 7) break;
      // Precision, then height and width.
      return sized(PictureHeader::Kind::Jpg, bigEndian(bytes, at + 7, 2),
                   bigEndian(bytes, at + 5, 2), fault);
    }
    at += 2 + length;
  }
  fault = "a JPG without a readable frame header";
  return std::nullopt;
}

}  // namespace

std::optional<PictureHeader> readPictureHeader(std::string_view bytes, std::string& fault) {
  if (bytes.starts_with("\x89PNG\r\n\x1a\n")) return readPng(bytes, fault);
  if (bytes.starts_with("\xff\xd8")) return readJpg(bytes, fault);
  fault = "not a PNG or JPG picture";
  return std::nullopt;
}

}  // namespace engine
