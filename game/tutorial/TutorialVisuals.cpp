/*
 * Finds a tutorial's visual by name, trying the registered templates before a map filled through
 * Add, where adding a name again replaces its earlier builder.
 */
#include "game/tutorial/TutorialVisuals.h"

#include <map>

namespace TutorialVisuals {

namespace {
std::map<std::string, engine::Prefab>& BuiltIn() {
  static std::map<std::string, engine::Prefab> builders;
  return builders;
}
}  // namespace

void Add(const std::string& name, engine::Prefab prefab) { BuiltIn()[name] = std::move(prefab); }

const engine::Prefab* Find(const std::string& name) {
  if (const engine::Prefab* authored = engine::Templates::Find("Tutorials/Visuals/" + name)) return authored;
  auto found = BuiltIn().find(name);
  return found == BuiltIn().end() ? nullptr : &found->second;
}

}  // namespace TutorialVisuals
