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
  };
  return needs;
}
