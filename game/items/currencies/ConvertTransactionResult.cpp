/*
 * Works out how much of a currency a diamond amount buys, then offers it as a drop or claims it
 * directly. GetDrops and OnTransactionCompleted both take the figure from AmountGranted, so the
 * two agree for the same rate.
 */
#include "game/items/currencies/ConvertTransactionResult.h"

#include <cmath>

#include "engine/log/Log.h"
#include "game/kernel/BaseGameContext.h"
#include "game/items/ItemService.h"
#include "game/items/rewards/RewardSystem.h"

double ConvertTransactionResult::AmountGranted() {
  // A converter that was found stays in the member, so later calls skip the lookup.
  if (!_converter)
    if (Items::CurrencyService* currencies = CurrencyServiceExtensions::Find())
      currencies->GetConversion(ItemNames::Diamonds, _reward->Id, _converter);
  if (!_converter) {
    engine::Log::Error("No converter from diamonds to " + std::string(engine::json::EnumToString(_reward->Id)) + ".");
    return 0;
  }
  // The discount multiplies the output: 125 converted at a discount of 0.5 gives 62.5, which
  // rounds to 62.
  return std::nearbyint(_converter->GetAmountOut(_amount) * _discount);
}

std::vector<std::unique_ptr<ItemDrop>> ConvertTransactionResult::GetDrops() {
  auto drop = std::make_unique<SimpleDrop>();
  drop->Item = _reward;
  drop->Percentage = 100;
  drop->Amount = std::trunc(AmountGranted());
  std::vector<std::unique_ptr<ItemDrop>> drops;
  drops.push_back(std::move(drop));
  return drops;
}

void ConvertTransactionResult::OnTransactionCompleted(engine::Vector2 screenPosition, TransactionLocation location) {
  auto* catalogue = BaseGameContext::Instance()->GetService<ItemService>();
  // The claim runs once, before the loop; the loop only animates the rewards it returned.
  for (const RewardData& reward : catalogue->Reward().Claim(*_reward, std::trunc(AmountGranted()), location))
    reward.Item->Animate(Items::WholeAmount(reward.Amount), screenPosition, reward.Options);
}
