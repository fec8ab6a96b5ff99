/*
 * Fills two kinds of cells from reward and drop data: it resolves the item, picks a rarity and an
 * icon, hands them with the select callback to the cell's item view, and writes the number as
 * text. The number is turned into text first and then put into a configurable format string. An
 * item that cannot be resolved, or a part the cell lacks, leaves the old content of that part in
 * place.
 */
#include "game/items/views/RewardCells.h"

#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "game/core/localization/Localization.h"
#include "game/kernel/ContextLookup.h"
#include "game/items/ItemService.h"
#include "game/items/NumberExtension.h"

namespace {

std::string Translate(const std::string& key) { return Orvane::Distribution::Localization::GetTranslation(key); }

}  // namespace

// ---- LegacyRewardView

void LegacyRewardView::ShowAmount(double amount, int32_t decimals) {
  SetAmount(engine::Strings::Format(_amountFormating, NumberExtension::Format(amount, decimals)));
}

void LegacyRewardView::Initialize(const RewardData& reward, ItemView::SelectCallback onSelect) {
  // Without an item or its definition the item view keeps what it showed, while the amount is
  // still written.
  if (_itemView && reward.Item)
    if (const ItemSO* item = reward.Item->Settings())
      _itemView->Initialize(*item, reward.Item->Rarity(), item->OfferIcon(), std::move(onSelect));
  ShowAmount(reward.Amount, 1);
}

void LegacyRewardView::Initialize(const PendingReward& reward, ItemView::SelectCallback onSelect) {
  auto id = static_cast<ItemNames>(reward.Id);
  auto* items = ContextLookup::Find<ItemService>();
  // The cast accepts whatever number was saved, so `Contains` decides whether the id exists before
  // `Get` is called. An unknown id leaves the whole cell as it was.
  if (!items || !items->Contains(id)) {
    engine::Log::Error("Unknown pending reward item " + std::to_string(reward.Id));
    return;
  }
  if (!_itemView) {
    engine::Log::Error(engine::Strings::Format("ItemView {0} not found", engine::json::EnumToString(id)));
    return;
  }
  const ItemSO& item = items->Get(id);
  const RaritySO* rarity = reward.Rarity < 0 ? nullptr : items->GetRarity(reward.Rarity);
  _itemView->Initialize(item, rarity, item.OfferIcon(), std::move(onSelect));
  ShowAmount(reward.Amount, _decimals);
}

void LegacyRewardView::SetAmount(const std::string& text) {
  if (_amount) _amount->SetText(text);
}

void LegacyRewardView::SetAmountActive(bool active) {
  if (_amount) _amount->GetGameObject().SetActive(active);
}

// ---- DropView

void DropView::Initialize(const ItemDrop& drop, ItemView::SelectCallback onSelect) {
  if (!drop.Item) return;
  const ItemSO& item = *drop.Item;
  const RaritySO* rarity = item.Rarity;
  std::string icon = item.Icon;
  for (const IRewardOption& option : drop.Options) {
    if (const auto* r = std::get_if<RarityOption>(&option)) rarity = r->Rarity;
    if (const auto* i = std::get_if<IconOption>(&option)) icon = i->Icon;
  }
  if (_itemView) _itemView->Initialize(item, rarity, icon, std::move(onSelect));

  if (_amount) {
    DropRange range = drop.GetDropRange();
    auto number = [this](double value) { return NumberExtension::Format(value, _amountDecimals); };
    auto format = [this](const std::string& text) { return _localizeAmount ? Translate(text) : text; };
    // Equal ends use the single format: with the default formats 5 to 5 reads "5" and 5 to 10
    // reads "5-10", provided the number formatter writes plain digits. The format is translated,
    // not the finished text, as the numbers go in afterwards.
    std::string text = range.Min != range.Max
                           ? engine::Strings::Format(format(_multipleAmountFormating), number(range.Min),
                                                     number(range.Max))
                           : engine::Strings::Format(format(_amountFormating), number(range.Min));
    if (_concatName) text += " " + item.Name();
    _amount->SetText(text);
  }
  // The percentage goes in unscaled: 0.5 reads as half a percent, not as a half.
  if (_dropRate)
    _dropRate->SetText(engine::Strings::Format(_dropRateFormating, NumberExtension::Format(drop.Percentage,
                                                                                            _dropRateDecimals)));
}
