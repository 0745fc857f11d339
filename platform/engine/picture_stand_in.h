#pragma once
// What is drawn in place of a picture that is missing or cannot be used: a plain, clearly visible
// checker of the size the picture should have, so that everything laid out on it, and every
// button tapped on it, still works.

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/geometry.h"
#include "platform/engine/texture.h"

namespace engine {

/// The side of a stand-in for a picture whose size the asset folder does not record.
inline constexpr int kStandInSide = 64;

/// The size that "picture-sizes.json" of the asset folder (an object of NAME: [WIDTH, HEIGHT])
/// records for picture `name`; nothing when it records none (or no usable one). Any thread may
/// ask while the search paths stay as they are.
std::optional<Size> recordedPictureSize(const std::string& name);

/// The stand-in's look at `width` by `height`: opaque premultiplied ARGB pixels, row by row.
std::vector<uint32_t> standInPixels(int width, int height);

/// A new stand-in texture for picture `name`, of its recorded size, else kStandInSide square
/// (autoreleased; null only when there is no memory for it); on the frame thread.
Texture* makeStandInPicture(const std::string& name);

}  // namespace engine
