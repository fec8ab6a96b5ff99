#include "game/battle/troops/ClipEventNeeds.h"

const std::vector<ClipEventNeed>& ClipEventNeeds() {
  // A skill family's rows stay together, under a line naming the family.
  static const std::vector<ClipEventNeed> needs = {
      // Bosses, summons, possession, frost and throws.
      {"Troops/Templates/DraculaBoss", "Summon", "AttackAnimationHit"},
      {"Troops/Templates/DraculaBoss", "Attack", "AttackAnimationHit"},
      {"Troops/Templates/DraculaBoss", "Attack", "AttackAnimationCompleted"},
      {"Troops/Templates/Cthulhu", "Attack", "AttackAnimationHit"},
      {"Troops/Templates/Cthulhu", "Attack", "AttackAnimationCompleted"},
      {"Troops/Templates/RobotBossThree", "ForceField", "AttackAnimationCompleted"},
      {"Troops/Templates/RobotBossTwo", "Stomp", "AttackAnimationHit"},
      {"Troops/Templates/RobotBossTwo", "Stomp", "AttackAnimationCompleted"},
      {"Troops/Templates/FrostQueen", "MassFreeze", "AttackAnimationHit"},
      {"Troops/Templates/FrostQueen", "MassFreeze", "AttackAnimationCompleted"},
      {"Troops/Templates/FrostQueen", "Blizzard", "AttackAnimationHit"},
      {"Troops/Templates/FrostQueen", "Blizzard", "AttackAnimationCompleted"},
      {"Troops/Templates/FrostQueen", "Attack", "AttackAnimationHit"},
      {"Troops/Templates/WolfBoss", "Swipes", "AttackAnimationHit"},
      {"Troops/Templates/WolfBoss", "Swipes", "AttackAnimationCompleted"},
      {"Troops/Templates/MrD", "Grab", "AttackAnimationHit"},
      {"Troops/Templates/MrD", "Grab", "AttackAnimationCompleted"},
      // Melee hit modifiers: Rex's bite ends as an attack does.
      {"Troops/Templates/Rex", "Bite", "AttackAnimationHit"},
      {"Troops/Templates/Rex", "Bite", "AttackAnimationCompleted"},
      // Special ranged attacks: the Firefly's orb leaves and ends on its attack clip.
      {"Troops/Templates/Firefly", "Attack", "AttackAnimationHit"},
      {"Troops/Templates/Firefly", "Attack", "AttackAnimationCompleted"},
      // Area strikes: the shock and the thunder end as attacks do; the trample moves and ends on its clip.
      {"Troops/Templates/Frankenstein", "Earthquake", "AttackAnimationHit"},
      {"Troops/Templates/Frankenstein", "Earthquake", "AttackAnimationCompleted"},
      {"Troops/Templates/Frankenstein", "Thunder", "AttackAnimationHit"},
      {"Troops/Templates/Frankenstein", "Thunder", "AttackAnimationCompleted"},
      {"Troops/Templates/DeathKnight", "Trample", "AttackAnimationHit"},
      {"Troops/Templates/DeathKnight", "Trample", "AttackAnimationCompleted"},
      // Sharkbite: the wave leaves on its clip's hit, the anchor on its own.
      {"Troops/Templates/Sharkbite", "Wave", "AttackAnimationHit"},
      {"Troops/Templates/Sharkbite", "Wave", "AttackAnimationCompleted"},
      {"Troops/Templates/Sharkbite", "Anchor", "AttackAnimationHit"},
      // Bursts.
      {"Troops/Templates/Flubber", "FlubBlast", "AttackAnimationHit"},
      {"Troops/Templates/Flubber", "FlubBlast", "AttackAnimationCompleted"},
  };
  return needs;
}
