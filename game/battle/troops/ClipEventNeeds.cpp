#include "game/battle/troops/ClipEventNeeds.h"

const std::vector<ClipEventNeed>& ClipEventNeeds() {
  // A skill family's rows stay together, under a line naming the family.
  static const std::vector<ClipEventNeed> needs = {
      // Melee hit modifiers: Rex's bite ends as an attack does.
      {"Troops/Templates/Rex", "Bite", "AttackAnimationHit"},
      {"Troops/Templates/Rex", "Bite", "AttackAnimationCompleted"},
      // Special ranged attacks: the Firefly's orb leaves and ends on its attack clip.
      {"Troops/Templates/Firefly", "Attack", "AttackAnimationHit"},
      {"Troops/Templates/Firefly", "Attack", "AttackAnimationCompleted"},
      // Bursts.
      {"Troops/Templates/Flubber", "FlubBlast", "AttackAnimationHit"},
      {"Troops/Templates/Flubber", "FlubBlast", "AttackAnimationCompleted"},
  };
  return needs;
}
