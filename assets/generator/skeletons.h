#pragma once
// Writes a skeleton of the pack: the skeleton JSON (bones, slots, one default skin of region
// attachments, animations with bone and slot timelines), the text atlas and its page picture.

#include <nlohmann/json.hpp>

#include <string>

#include "assets/generator/canvas.h"

namespace gen {

/// Writes the entry's "json", "atlas" and "page" files into `dir`; the page canvas and a drawing
/// of the setup pose are handed back for the contact sheet. False (with a message on stderr) when
/// a file cannot be written.
bool writeSkeleton(const nlohmann::json& entry, const std::string& dir,
                   std::unique_ptr<Canvas>& page, std::unique_ptr<Canvas>& pose);

}  // namespace gen
