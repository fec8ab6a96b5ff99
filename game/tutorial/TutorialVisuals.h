#pragma once
// The builders of tutorials' own objects (hands, arrows and their animators),
// by the name a template gives as its "_visuals". The step kinds that drive
// such objects add their builders when they are registered; a template
// registered as "Tutorials/Visuals/<name>" takes the place of the built-in one.
#include <string>

#include "engine/core/Templates.h"

namespace TutorialVisuals {

void Add(const std::string& name, engine::Prefab prefab);
// Null when neither a template nor a built-in builder has the name.
const engine::Prefab* Find(const std::string& name);

}  // namespace TutorialVisuals
