/*
 * Keeps a process-wide table from scene name to factory; opening a scene looks its name up and
 * runs the factory.
 */
#include "game/foundation/scene_registry.h"

#include <map>

#include "platform/engine/log.h"

namespace {
std::map<std::string, SceneFactory>& scenes() {
  // Built on first use, so a registration made during static initialisation already finds the
  // table.
  static std::map<std::string, SceneFactory> table;
  return table;
}
}  // namespace

void RegisterScene(const std::string& name, SceneFactory factory) {
  // An empty factory removes the name, so MakeScene never calls one.
  if (factory) {
    scenes()[name] = factory;
  } else {
    scenes().erase(name);
  }
}

std::vector<std::string> RegisteredSceneNames() {
  std::vector<std::string> names;
  for (const auto& [name, factory] : scenes()) names.push_back(name);
  return names;
}

void ResetScenes() {
  scenes().clear();
}

engine::Scene* MakeScene(const std::string& name) {
  auto it = scenes().find(name);
  if (it == scenes().end()) {
    engine::log("no scene is registered as %s", name.c_str());
    return nullptr;
  }
  return it->second();
}
