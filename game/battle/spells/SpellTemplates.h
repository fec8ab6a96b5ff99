#pragma once
// The spell objects' templates, authored in assets/Spells/Templates.json as
// one entry per template under "Spells/…":
//   {"Path": "Spells/Arrow", "Kind": "SpellArrowController", "Gear": "GearArrow",
//    "ItemId": "GearArrow", "delay": 0.1, "Projectile": "Troops/Projectiles/Arrow"}
// A projectile spell is its projectile's object (the projectile's end on a
// hit ends the spell); other templates name the effect templates they leave
// by path. "Gear" names the spell gear that casts the template. Unknown
// kinds are logged and skipped.
#include <string>

#include "game/data/records/ItemNames.h"

namespace SpellTemplates {
// Registers every template of the asset; false (logged) when it cannot be read.
bool RegisterAll(const std::string& resourcePath = "Spells/Templates");
// The template a spell gear casts; empty when none names it.
std::string TemplateOfGear(ItemNames gear);
}  // namespace SpellTemplates
