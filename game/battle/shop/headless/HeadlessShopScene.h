#pragma once
// The in-battle shop as a headless battle has it, on a board the caller has
// built: the battle's coins and progress, the board input, a sell area, a
// regular shop from its template (three slots), and a loadout over the catalogue's gear
// definitions for a deck of definition ids. Every draw is seeded: the same
// seed and the same moves give the same offers.
//
// The scene objects belong to the engine (gone at its reset); the scene
// value owns the catalogue, the lists and the loadout they point to, so it
// must outlive them.
#include <cstdint>
#include <string>
#include <vector>

#include "game/battle/shop/CatalogueGearSource.h"
#include "game/meta/collection/GearSystemSO.h"
#include "game/battle/shop/PlayerLoadoutService.h"
#include "game/items/ItemService.h"

class GameProgressManager;
class GameWorldStatsManager;
class GearInputController;
class GearSellingController;
class PurchaseShopController;

class HeadlessShopScene {
 public:
  HeadlessShopScene(std::vector<std::string> deck, uint32_t seed);
  HeadlessShopScene(const HeadlessShopScene&) = delete;
  HeadlessShopScene& operator=(const HeadlessShopScene&) = delete;

  GameWorldStatsManager* stats = nullptr;
  GameProgressManager* progress = nullptr;
  GearInputController* input = nullptr;
  GearSellingController* sellArea = nullptr;
  PurchaseShopController* shop = nullptr;
  PlayerLoadoutService loadout;

 private:
  ItemServiceSO catalogue;
  GearSystemSO gearSystem;
  CatalogueGearSource source;
};
