/*
 * Works out and grants the one-time Diamonds, using RollbackSave.UserCompensated as the mark that
 * they were paid. The amount is computed from the saved packs and gears each time it is asked for,
 * so the popup's text and the grant agree as long as those records do not change in between.
 * Compensate does not test the mark itself; its caller asks CanCompensate first.
 */
#include "game/meta/patches/CompensationService.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "game/data/CairnManager.h"
#include "game/data/records/CollectionRecords.h"
#include "game/data/records/EconomyRecords.h"
#include "game/data/records/KeptRecords.h"
#include "game/kernel/ContextLookup.h"
#include "game/items/ItemService.h"
#include "game/items/rewards/RewardSystem.h"
#include "game/items/currencies/CurrencyService.h"

bool CompensationService::CanCompensate() {
  const RollbackSave* rollback = CairnManager::Find<RollbackSave>();
  return rollback && !rollback->UserCompensated;
}

// With both packs unlocked and gear counts of 4 and 6 this gives 300 + 750 + 750 + 2 * 10 = 1820;
// with neither record present it is 300.
double CompensationService::GetCompensationAmount() {
  double amount = WelcomeAmount;
  if (const PacksSave* packs = CairnManager::Find<PacksSave>()) {
    auto undead = packs->Packs.find(std::string(undeadPackId));
    if (undead != packs->Packs.end() && undead->second.IsUnlocked) amount = WelcomeAmount + PackCompensation;
    auto plant = packs->Packs.find(std::string(plantPackId));
    if (plant != packs->Packs.end() && plant->second.IsUnlocked) amount += PackCompensation;
  }
  if (const GearData* gears = CairnManager::Find<GearData>())
    for (const auto& [key, count] : gears->GearInts)
      if (key.find(_totalGearsSuffix) != std::string::npos) amount += GemsPerMiniGear * count;
  return amount;
}

void CompensationService::Compensate(const engine::Transform* target) {
  auto* items = ContextLookup::Find<ItemService>();
  RollbackSave* rollback = CairnManager::Find<RollbackSave>();
  if (!items || !rollback) return;
  std::vector<RewardData> granted =
      items->Reward().Claim(ItemNames::Diamonds, GetCompensationAmount(), TransactionLocation::VersionConversion);
  engine::Vector2 origin = target ? engine::Vector2(target->Position().x, target->Position().y) : engine::Vector2();
  // The cap affects the animation alone: for 1820 Diamonds 25 icons fly, while the claim above has
  // granted the full amount.
  for (const RewardData& reward : granted)
    if (reward.Item) reward.Item->Animate(std::min(Items::WholeAmount(reward.Amount), MaxFlyingParticles), origin, reward.Options);
  rollback->UserCompensated = true;
  rollback->Save();
}
