#pragma once
// The shop screen's daily-deals section: the panel with its countdown, the
// three deals and the get-all deal, each with its price in gems.
#include "engine/core/Object.h"

namespace DailyDealsTemplates {
// Adds the section to the shop's `content`, after the freebies.
void AddSection(engine::GameObject& content);
}  // namespace DailyDealsTemplates
