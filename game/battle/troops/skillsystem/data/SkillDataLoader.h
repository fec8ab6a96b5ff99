#pragma once
// Reads the designer data of data-driven skills: the AI settings of a troop
// definition and the records under them, each polymorphic record naming its
// kind in "$type". Parameter keys are assets addressed by resource path
// ("Skills/Parameters/ShurikenCooldown"), loaded once per process: the loaded
// object is the key.
//
// Data is refused whole, at load, with a message naming the asset, the skill
// and the field, for an unknown "$type", an unknown or mistyped key path, an
// empty group slot, an output a kind needs left empty, or a stat no troop
// holds; a troop whose data was refused fights without data-driven skills.
#include <memory>
#include <optional>
#include <string>

#include "engine/json/Json.h"
#include "game/battle/troops/skillsystem/TroopAIModule.h"
#include "game/battle/troops/skillsystem/projectiles/GenericProjectile.h"

namespace ParameterRegistry {
// The key at this path; throws SkillDataError when it is missing or malformed.
const AParameter& Get(const std::string& path);
}  // namespace ParameterRegistry

struct SkillDataError : engine::Exception {
  using engine::Exception::Exception;
};

namespace SkillDataLoader {
// The AI settings of the definition at `asset`; on refusal, the error text in
// `error` and settings with the width alone (no skills).
TroopAIModuleData ReadAIModule(const engine::json::Json& aiModule, const std::string& asset, std::string* error);
// The same from a definition's text (its "AIModule" member).
TroopAIModuleData ReadAIModuleOfDefinition(std::string_view definitionText, const std::string& asset,
                                           std::string* error);
// A generic projectile's preset from its asset's text; on refusal null, with
// the error text in `error`.
std::shared_ptr<const ProjectilePresetSO> ReadProjectilePreset(std::string_view text, const std::string& asset,
                                                               std::string* error);
}  // namespace SkillDataLoader
