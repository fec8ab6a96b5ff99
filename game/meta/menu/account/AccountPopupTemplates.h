#pragma once
// The templates of the popups the account flows open: the processing popup of
// a link, the confirmation of an account deletion, the account choice of a
// merge, and the settings popup with its cloud-save section.
#include <vector>

#include "game/ui/screens/PopupTemplate.h"

namespace AccountPopupTemplates {
std::vector<PopupTemplate> All();
}  // namespace AccountPopupTemplates
