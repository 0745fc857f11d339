/*
 * Builds a particle property list by laying the entry's numbers over a table of defaults, then
 * adding the names of the list and its texture. The finished dictionary goes to writePropertyList,
 * whose result is returned.
 */
#include "assets/generator/particles.h"

#include <plist/plist.h>

#include <map>

#include "assets/generator/plist_file.h"

namespace gen {

namespace {

// A short gravity-mode burst: the values every list starts from.
const std::map<std::string, double> kDefaults = {
    {"maxParticles", 60},
    {"duration", 0.3},
    {"emitterType", 0},
    {"particleLifespan", 1.0},
    {"particleLifespanVariance", 0.3},
    {"angle", 90},
    {"angleVariance", 360},
    {"speed", 160},
    {"speedVariance", 60},
    {"gravityx", 0},
    {"gravityy", -120},
    {"radialAcceleration", 0},
    {"radialAccelVariance", 0},
    {"tangentialAcceleration", 0},
    {"tangentialAccelVariance", 0},
    {"sourcePositionx", 0},
    {"sourcePositiony", 0},
    {"sourcePositionVariancex", 10},
    {"sourcePositionVariancey", 10},
    {"startParticleSize", 32},
    {"startParticleSizeVariance", 8},
    {"finishParticleSize", 8},
    {"finishParticleSizeVariance", 4},
    {"rotationStart", 0},
    {"rotationStartVariance", 180},
    {"rotationEnd", 360},
    {"rotationEndVariance", 180},
    {"startColorRed", 1},
    {"startColorGreen", 0.9},
    {"startColorBlue", 0.3},
    {"startColorAlpha", 1},
    {"startColorVarianceRed", 0},
    {"startColorVarianceGreen", 0.1},
    {"startColorVarianceBlue", 0.2},
    {"startColorVarianceAlpha", 0},
    {"finishColorRed", 1},
    {"finishColorGreen", 1},
    {"finishColorBlue", 1},
    {"finishColorAlpha", 0},
    {"finishColorVarianceRed", 0},
    {"finishColorVarianceGreen", 0},
    {"finishColorVarianceBlue", 0},
    {"finishColorVarianceAlpha", 0},
    {"maxRadius", 100},
    {"maxRadiusVariance", 0},
    {"minRadius", 0},
    {"minRadiusVariance", 0},
    {"rotatePerSecond", 0},
    {"rotatePerSecondVariance", 0},
    {"blendFuncSource", 770},
    {"blendFuncDestination", 1},
    {"yCoordFlipped", 1},
};

}  // namespace

bool writeParticleList(const nlohmann::json& entry, const std::string& dir) {
  // A copy, so one entry's changes do not leak into the next. Keys absent from the defaults are
  // added as well.
  std::map<std::string, double> values = kDefaults;
  if (entry.contains("values")) {
    // Each value must be a JSON number; get<double> throws on text, and that includes a "%d"
    // replaced in the manifest, which stays a string.
    for (const auto& [key, value] : entry["values"].items()) values[key] = value.get<double>();
  }
  plist_t dict = plist_new_dict();
  for (const auto& [key, value] : values) {
    // These keys are written as integers and the rest as reals. The rfind call at position 0 is a
    // prefix test, so it matches both blendFuncSource and blendFuncDestination. The cast drops
    // fractions: maxParticles 60.9 is stored as 60.
    bool whole = key == "maxParticles" || key == "emitterType" || key.rfind("blendFunc", 0) == 0 ||
                 key == "yCoordFlipped";
    // The dictionary takes ownership of each node set into it, so the nodes are not freed here.
    plist_dict_set_item(dict, key.c_str(),
                        whole ? plist_new_uint(uint64_t(value)) : plist_new_real(value));
  }
  // The entry's name serves both as the output file name and as configName inside the list.
  const std::string name = entry["name"];
  plist_dict_set_item(dict, "configName", plist_new_string(name.c_str()));
  plist_dict_set_item(dict, "textureFileName",
                      plist_new_string(entry["texture"].get<std::string>().c_str()));
  return writePropertyList(dict, dir, name);
}

}  // namespace gen
