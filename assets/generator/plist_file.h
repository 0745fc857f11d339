#pragma once
// Writing a property list into the pack as XML.

#include <plist/plist.h>

#include <string>

namespace gen {

/// Writes `root` as an XML property list to DIR/NAME and frees it; false (with a message on
/// stderr) when the file cannot be written.
bool writePropertyList(plist_t root, const std::string& dir, const std::string& name);

}  // namespace gen
