#pragma once
// The skill tree's stats in the played battle. The base's health, the income
// added to each fight, the shop's discount chance (luck) and its free rerolls
// take their skill's value when the scene is built and follow each change,
// so a node bought in the menu counts in the next battle; the troops read
// damage, health and dodge from the gear figures when they are initialised.
// A headless battle binds nothing and keeps its fixed values.
#include <vector>

#include "engine/core/Object.h"
#include "engine/event/Event.h"

class EnemyManager;
class GameWorldStatsManager;
class GearDataProvider;
class PurchaseShopController;
namespace SingleLoad {
class CurrencyService;
}

class BattleSkills final : public engine::Behaviour {
 public:
  // The registry lives for the process; the other objects belong to this
  // object's scene and go with it.
  void Bind(const SingleLoad::CurrencyService& registry, GameWorldStatsManager& stats, EnemyManager& enemies,
            const std::vector<PurchaseShopController*>& shops, GearDataProvider& gears);

 private:
  std::vector<engine::Subscription> follows_;
};
