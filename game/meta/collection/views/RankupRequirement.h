#pragma once
// The part of every rank-up panel that tells whether the gear may rank up
// yet: below its rank's maximum level the requirement text shows the level to
// reach and the can't-rank-up parts show; at it, the can-rank-up parts (the
// purchase button) show instead.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace Items {

struct RankupRequirement {
  // Set by the template.
  engine::Ref<engine::Text> _levelRequirementText;
  std::vector<engine::Ref<engine::GameObject>> _activateOnCantRankup, _activateOnCanRankup;

  void Show(int32_t level, int32_t maxLevel) const;
};

}  // namespace Items
