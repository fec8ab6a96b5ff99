#pragma once
// The skill system's designer asset ("Skills/SkillSystemData"): the shared
// key under which the troops hit by the attack being resolved are written.
#include "game/battle/troops/skillsystem/parameters/Parameters.h"

struct SkillSystemData {
  const TroopListParameter* OnHitTargets = nullptr;
  // Loaded once per process; a missing or malformed asset is logged and a
  // key of the same path stands in.
  static const SkillSystemData& Get();
};
