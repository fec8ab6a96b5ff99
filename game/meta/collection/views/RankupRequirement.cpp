/*
 * Puts a rank-up panel into one of two exclusive states by comparing the gear's level with its
 * rank's maximum.
 */
#include "game/meta/collection/views/RankupRequirement.h"

#include "engine/text/Format.h"
#include "game/meta/collection/views/GearView.h"
#include "game/core/localization/Localization.h"

namespace Items {

void RankupRequirement::Show(int32_t level, int32_t maxLevel) const {
  const bool atMaxLevel = level >= maxLevel;
  // At the maximum the text keeps its last wording, because the templates hide it through
  // _activateOnCantRankup.
  if (_levelRequirementText && !atMaxLevel)
    _levelRequirementText->SetText(engine::Strings::Format(
        Orvane::Distribution::Localization::GetTranslation("l_gear_level_to_rank_up"), maxLevel));
  SetAllActive(_activateOnCantRankup, !atMaxLevel);
  SetAllActive(_activateOnCanRankup, atMaxLevel);
}

}  // namespace Items
