#pragma once
// Marks a unit as an enemy structure: placed before its fight, it survives the
// states between fights, and it may damage the base while no allies stand.
#include "engine/core/Object.h"

class EnemyStructureController : public engine::Behaviour {
 public:
  // Base damage per second while no allies are on the field; cleared when the structure fights back.
  float DamageWhenNoAllies = 0;
};
