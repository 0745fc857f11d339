/*
 * Serialises a property list tree to XML text and writes that text in binary mode, so the bytes
 * land unchanged.
 */
#include "assets/generator/plist_file.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace gen {

bool writePropertyList(plist_t root, const std::string& dir, const std::string& name) {
  char* xml = nullptr;
  uint32_t length = 0;
  plist_to_xml(root, &xml, &length);
  // The tree is released before the file is opened, so a failed write frees it too.
  plist_free(root);
  std::ofstream out(dir + "/" + name, std::ios::binary);
  if (xml != nullptr) out.write(xml, length);
  std::free(xml);
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", name.c_str());
    return false;
  }
  return true;
}

}  // namespace gen
