#pragma once
// The shop screen's freebies section: the gem, blue-coin and green-coin gifts
// and the rotating freebie, with the component the badge and tutorials read.
#include "engine/core/Object.h"

class ABTestSkillTree_ShopController;

namespace FreebieTemplates {
// Adds the section as the first child of `content`, on the shop screen `screen`.
void AddSection(engine::GameObject& screen, engine::GameObject& content, ABTestSkillTree_ShopController* abTest);
}  // namespace FreebieTemplates
