#include "game/battle/troops/ClipEventNeeds.h"

const std::vector<ClipEventNeed>& ClipEventNeeds() {
  // A skill family's rows stay together, under a line naming the family.
  static const std::vector<ClipEventNeed> needs = {};
  return needs;
}
