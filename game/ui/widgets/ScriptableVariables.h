#pragma once
// The concrete scriptable variables the UI states read.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Material.h"
#include "game/ui/widgets/ScriptableVariable.h"

class ColorScriptableVariable : public ScriptableVariable<engine::Color> {
 public:
  using ScriptableVariable::ScriptableVariable;
};
class MaterialScriptableVariable : public ScriptableVariable<std::shared_ptr<engine::Material>> {
 public:
  using ScriptableVariable::ScriptableVariable;
};
// A sprite by name.
class SpriteScriptableVariable : public ScriptableVariable<std::string> {
 public:
  using ScriptableVariable::ScriptableVariable;
};
// A localisation key.
class StringScriptableVariable : public ScriptableVariable<std::string> {
 public:
  using ScriptableVariable::ScriptableVariable;
};
