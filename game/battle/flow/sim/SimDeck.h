#pragma once
// A saved deck for headless battles (`brassmoor --simulate ... --deck FILE`):
// the current deck of a GearData record's JSON, its gears powered by the gear
// settings' upgrade table, each troop gear dropping its authored troop at its
// own power, and the deck's total power setting the fights' difficulty.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ScriptableTroop;

struct SimDeck {
  std::vector<const ScriptableTroop*> troops;
  std::vector<double> troopPowers;  // parallel to `troops`
  double totalPower = 0;            // every gear of the deck, troop or not
};

namespace SimContent {
// The deck of `gearDataJson`; none, with the reason in `error`, when the text
// is no GearData record or its current deck holds no known gear. Entries that
// name no saved gear, and saved gears this build does not know, are skipped.
std::optional<SimDeck> Deck(std::string_view gearDataJson, std::string& error);
}  // namespace SimContent
