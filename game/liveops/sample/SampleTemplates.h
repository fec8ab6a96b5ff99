#pragma once
// Templates of the sample offer screens: the single-offer and set popups and
// the wheel of fortune, for a popup dictionary that wants to show them.
#include <vector>

#include "game/ui/screens/PopupTemplate.h"

namespace SampleTemplates {

std::vector<PopupTemplate> Popups();

}  // namespace SampleTemplates
