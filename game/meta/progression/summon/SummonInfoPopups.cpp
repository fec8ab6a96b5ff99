/*
 * Fills the guaranteed amount and background of a GXP card popup from the card's reward table, and
 * ties the duplicate note's close button to its popup.
 */
#include "game/meta/progression/summon/SummonInfoPopups.h"

#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/localization/Localization.h"
#include "game/items/currencies/CurrencySO.h"
#include "game/items/ItemService.h"
#include "game/items/rewards/RewardSO.h"
#include "game/kernel/ContextLookup.h"

void GxpPopup::Initialize(const RewardSO& card) {
  // The first drop is read below, so a card without one leaves the popup's text and background
  // untouched.
  if (card.Drops.empty() || !card.Drops.front()) {
    // Cards are authored with their amount first; without it there is no amount to promise.
    engine::Log::Error("GxpPopup: the GXP card " + card.Name() + " has no drop.");
    return;
  }
  const auto* catalogue = ContextLookup::Find<ItemService>();
  const auto* gxp = catalogue && catalogue->Contains(ItemNames::Gxp)
                        ? dynamic_cast<const CurrencySO*>(&catalogue->Get(ItemNames::Gxp))
                        : nullptr;
  using engine::Strings::Format;
  // A range's low end is what the card always gives at least.
  const auto least = static_cast<int64_t>(card.Drops.front()->GetDropRange().Min);
  // The cast above cuts off any fraction. With a low end of 50 and sprite index 3 this gives "50
  // <sprite=3>", which then fills the translated sentence; without the currency the index falls
  // back to 0.
  const std::string amount = Format("{0} <sprite={1}>", least, gxp ? gxp->SpriteIndex : 0);
  if (_info) _info->SetText(Format(Orvane::Distribution::Localization::GetTranslation("l_guaranteed_atleast"), amount));
  if (_bgRarity && card.Rarity) _bgRarity->sprite = card.Rarity->GxpCardBg;
}

void DuplicateInfoPopup::Awake() {
  if (_close) _closing = _close->onClick.Subscribe([this] { Close(); });
}

void DuplicateInfoPopup::OnDestroy() {
  // The handler captures this popup, so it is dropped before the base class tears down.
  _closing.Reset();
  Popup::OnDestroy();
}
