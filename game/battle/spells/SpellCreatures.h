#pragma once
// Spells that bring a creature onto the field as an allied troop at the
// spell's power: the egg hatches a troop drawn by weight, and the
// raise-undead spinner may turn a killed enemy into one. Each waits for the
// end of its animation (`animationLength` seconds of game time), whose event
// decides.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "game/battle/board/GearRaiseUndeadController.h"
#include "game/battle/spells/SpellRules.h"

class ScriptableTroop;

class SpellEggController final : public engine::Behaviour, public SpellPower {
 public:
  struct CharacterWeight {
    float Weight = 0;
    const ScriptableTroop* ScriptableCharacter = nullptr;
  };
  std::vector<CharacterWeight> characterProbabilities;
  float animationLength = 1;  // seconds to the hatching frame

  // The hatching frame: an ally drawn by weight (the first when every weight
  // is 0) stands where the egg was, and the egg is gone. With no troop to
  // hatch it only goes, with an error.
  void Open();

 protected:
  void Start() override;

 private:
  SpellRules::StateWatch watch_;
};

class SpellRaiseUndeadSpinnerController final : public engine::Behaviour,
                                                public SpellPower,
                                                public IRaiseUndeadSpinner {
 public:
  engine::Ref<engine::Transform> rotationHelper;  // turned at random
  engine::Ref<engine::Transform> actualRotator;   // spun by the animation, inside the helper
  const ScriptableTroop* summonCharacter = nullptr;
  const engine::Prefab* groundBurst = nullptr;
  float offset = 0.5f;  // how far above the enemy the spinner turns
  float percentChance = 0;
  float animationLength = 1;  // seconds of the spin

  void Initialize(float percent, engine::Vector2 enemyPosition) override;
  // The end of the spin: the enemy rises when the spinner stops past (1 - chance) of a turn.
  void OnRotationFinished();

 protected:
  void Start() override;
};
