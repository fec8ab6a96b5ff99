/*
 * Turns the JSON text of a saved gear record into troops with powers for a battle. Deck parses the
 * text, picks the current deck, follows its slots to saved gears and on to their catalogue
 * entries, and computes a power for each gear found. The catalogue and the curves are function
 * statics, loaded on first use and shared by later calls.
 */
#include "game/battle/flow/sim/SimDeck.h"

#include "engine/json/Json.h"
#include "game/items/balancing/BoardBalancing.h"
#include "game/battle/troops/TroopLibrary.h"
#include "game/data/records/CollectionRecords.h"
#include "game/items/ItemService.h"
#include "game/meta/collection/GearCurves.h"
#include "game/meta/collection/GearSystemSO.h"
#include "game/meta/collection/ScriptableGear.h"
#include "game/meta/collection/ItemCatalogueSetup.h"

namespace {

// The shipped catalogue with its rarities numbered, read once.
const ItemServiceSO& Catalogue() {
  static const ItemServiceSO catalogue = [] {
    ItemCatalogueSetup::Register();
    ItemServiceSO read = ItemServiceSO::LoadAsset();
    for (size_t i = 0; i < read.Rarities.size(); ++i) read.Rarities[i]->SetOrder(static_cast<int32_t>(i));
    return read;
  }();
  return catalogue;
}

// Returns a pointer into the static catalogue, so it stays valid after the call.
const ScriptableGear* FindGear(int32_t id) {
  for (const auto& item : Catalogue().Items)
    if (auto* gear = dynamic_cast<const ScriptableGear*>(item.get()); gear && static_cast<int32_t>(gear->Id) == id)
      return gear;
  return nullptr;
}

// A troop gear's authored troop: "GearCaveman" drops "Troops/Definitions/Caveman".
// A troop gear is one whose balancing describes a troop.
const ScriptableTroop* TroopOf(const ScriptableGear& gear) {
  constexpr std::string_view prefix = "Gear";
  TroopComponent troop;
  if (!gear.ID.starts_with(prefix) || !BoardBalancing::Source().TryGet(gear.Id, troop)) return nullptr;
  return TroopLibrary::Get("Troops/Definitions/" + gear.ID.substr(prefix.size()));
}

}  // namespace

namespace SimContent {

std::optional<SimDeck> Deck(std::string_view gearDataJson, std::string& error) {
  GearData record;
  std::optional<engine::json::Json> tree = engine::json::Parse(gearDataJson, &error);
  if (!tree) return std::nullopt;
  if (engine::json::ReadResult read = engine::json::Populate(*tree, record); !read) {
    error = read.errors.front();
    return std::nullopt;
  }
  const size_t current = static_cast<size_t>(record.CurrentDeck);
  // The sign is tested first, because a negative deck number has already become a huge index in
  // the cast above.
  if (record.CurrentDeck < 0 || current >= record.Decks.size()) {
    error = "the record has no deck " + std::to_string(record.CurrentDeck);
    return std::nullopt;
  }
  static const GearCurves curves(GearSystemSO::Load({}).Infos);
  SimDeck deck;
  bool anyGear = false;
  for (int32_t entry : record.Decks[current].Slots) {
    // A slot holds an index into the record's Gears, not a gear id; the id is read from the saved
    // gear it leads to.
    if (entry < 0 || static_cast<size_t>(entry) >= record.Gears.size()) continue;
    const GearSerializer& saved = *record.Gears[static_cast<size_t>(entry)];
    const ScriptableGear* gear = FindGear(saved.Id);
    if (!gear) continue;
    // A saved rarity outside the catalogue's list falls back to the gear's own.
    const RaritySO* rarity = saved.Rarity >= 0 && static_cast<size_t>(saved.Rarity) < Catalogue().Rarities.size()
                                 ? Catalogue().Rarities[static_cast<size_t>(saved.Rarity)].get()
                                 : gear->Rarity;
    int32_t eLevel = 0;
    const double power = curves.GetPower(saved, rarity, eLevel);
    anyGear = true;
    deck.totalPower += power;
    // Both lists grow together to stay parallel. A troop gear of power 100 and another gear of 50
    // give one troop and a total of 150.
    if (const ScriptableTroop* troop = TroopOf(*gear)) {
      deck.troops.push_back(troop);
      deck.troopPowers.push_back(power);
    }
  }
  if (!anyGear) {
    error = "the current deck holds no known gear";
    return std::nullopt;
  }
  return deck;
}

}  // namespace SimContent
