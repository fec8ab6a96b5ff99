#pragma once
// Stands in for the board's spell gears in a headless battle: each spell of
// the loadout ("GearFire@3") casts its gear's spell template every so many
// game seconds of combat, above the left of the view where the board's gears
// would drop it, powered as the board would power it.
#include <string>
#include <vector>

#include "engine/core/Object.h"

struct SimSpell {
  std::string templatePath;  // the spell template the gear casts
  float every = 0;           // game seconds of combat between two casts
};

class ScriptedSpellCaster final : public engine::Behaviour {
 public:
  // Where a cast appears, from the battle camera.
  static constexpr float OffsetX = -4, Height = 2;

  std::vector<SimSpell> spells;
  double power = 100;

 protected:
  void FixedUpdate() override;

 private:
  std::vector<float> sinceCast_;
};

namespace SimContent {
// The spells of a loadout ("Caveman,GearFire@3,GearArrow@1.5"): its entries
// with an '@'. `unknown` gets the first such entry that names no spell gear
// with a template, or no positive period.
std::vector<SimSpell> Spells(const std::string& loadout, std::string* unknown = nullptr);
}  // namespace SimContent
