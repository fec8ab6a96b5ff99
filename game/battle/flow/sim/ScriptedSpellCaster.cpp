/*
 * Parses loadout text into timed spells and casts them during combat. Spells keeps the
 * gear@seconds entries whose gear has a template; the caster then holds one timer per spell,
 * advanced by the fixed step, and spawns the template whenever a timer reaches its period.
 */
#include "game/battle/flow/sim/ScriptedSpellCaster.h"

#include <charconv>

#include "engine/core/Templates.h"
#include "engine/time/Time.h"
#include "game/battle/board/IGearHolder.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/battle/flow/scene/CameraManager2D.h"
#include "game/battle/spells/SpellTemplates.h"

void ScriptedSpellCaster::FixedUpdate() {
  GameStateManager* states = GameStateManager::Instance();
  if (!states || states->CurrentGameState() != GameStateManager::GameState::Combat) return;
  // Timers already running keep their values and new ones start at 0, so a spell's first cast
  // comes after one full period.
  sinceCast_.resize(spells.size(), 0);
  CameraManager2D* camera = CameraManager2D::Instance();
  const float cameraX = camera && camera->cam ? camera->cam->GetTransform().Position().x : 0;
  for (size_t i = 0; i < spells.size(); ++i) {
    sinceCast_[i] += engine::Time::fixedDeltaTime();
    if (sinceCast_[i] < spells[i].every) continue;
    // Subtracting instead of zeroing carries the overshoot over: with a period of 1.5 and steps of
    // 0.4, the cast comes at 1.6 and 0.1 counts toward the next. The period is spent even when no
    // spell could be made.
    sinceCast_[i] -= spells[i].every;
    const engine::Prefab* made = engine::Templates::Find(spells[i].templatePath);
    engine::GameObject* spell =
        made ? engine::Instantiate(*made, engine::Vector3{cameraX + OffsetX, Height, 0}) : nullptr;
    if (!spell) continue;
    for (IGear* gear : spell->GetComponentsInChildren<IGear>(true)) gear->SetPower(power);
  }
}

namespace SimContent {

std::vector<SimSpell> Spells(const std::string& loadout, std::string* unknown) {
  std::vector<SimSpell> spells;
  if (loadout.find('@') == std::string::npos) return spells;
  SpellTemplates::RegisterAll();  // the gears' templates are named there
  size_t start = 0;
  while (start <= loadout.size()) {
    const size_t comma = loadout.find(',', start);
    const std::string entry = loadout.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (const size_t at = entry.find('@'); at != std::string::npos) {
      const std::optional<ItemNames> gear = engine::json::EnumFromString<ItemNames>(entry.substr(0, at));
      const std::string path = gear ? SpellTemplates::TemplateOfGear(*gear) : std::string();
      float every = 0;
      const char* first = entry.data() + at + 1;
      const char* last = entry.data() + entry.size();
      const auto parsed = std::from_chars(first, last, every);
      // The number must fill the rest of the entry: "GearFire@3" passes, "GearFire@3s" does not.
      if (!path.empty() && parsed.ec == std::errc() && parsed.ptr == last && every > 0)
        spells.push_back({path, every});
      else if (unknown && unknown->empty())
        *unknown = entry;
    }
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return spells;
}

}  // namespace SimContent
