/*
 * Answers the questions shared by the gear views: which upgrade rules apply, which front end is
 * on, whether the tab bar is up. Each call looks its answer up afresh, so nothing goes stale when
 * the service or the active scene changes; only the fallback curves are kept.
 */
#include "game/meta/collection/views/CollectionViews.h"

#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/CollectionRecords.h"
#include "game/core/localization/Localization.h"
#include "game/items/currencies/CurrencySO.h"
#include "game/items/transactions/CurrencyTransactions.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/collection/GearService.h"
#include "game/meta/collection/GearSystem.h"
#include "game/meta/menu/InfoPopupController.h"
#include "game/shop/purchase/PurchaseButton.h"
#include "game/ui/screens/PopupSystem.h"
#include "game/ui/screens/TabsController.h"
#include "game/ui/screens/UIManager.h"

namespace Items::CollectionViews {

GearService* Service() { return ContextLookup::Find<GearService>(); }

const GearCurves& Curves() {
  // The service's own curves win whenever there is a service. The fallback is built on the first
  // call without one and then reused, so the reference stays valid but later changes to
  // CurrentInfos do not reach it.
  if (GearService* service = Service()) return service->UpgradeSystem();
  static const GearCurves builtIn(GearSystem::CurrentInfos());
  return builtIn;
}

TabsController* MenuTabs() {
  auto* tabs = engine::Object::FindObjectOfType<TabsController>();
  return tabs && tabs->IsActiveAndEnabled() ? tabs : nullptr;
}

bool IsGxpMode() { return RemoteConfigOrDefaults<GearGxpUpgradeSystem>().Activate; }

bool ShowsFactions() { return !IsGxpMode() || RemoteConfigOrDefaults<GearGxpUpgradeSystem>().FactionIcons; }

void ExplainMissing(const PurchaseButton* button, ItemNames currency) {
  ITransaction* price = button ? button->GetCurrentTransaction().get() : nullptr;
  // A price whose checker is of another type gives a null cast here, and no popup follows.
  const auto* checker = price ? dynamic_cast<const MultiCurrencyRefresher*>(&price->PurchasableChecker()) : nullptr;
  if (!checker) return;
  for (const CurrencySO* blocking : checker->GetBlockingCurrencies()) {
    if (!blocking || blocking->Id != currency) continue;
    using Orvane::Distribution::Localization::GetTranslation;
    const std::string text = GetTranslation("l_not_enough") + " " + GetTranslation("l_rankup_charm");
    // The text is captured by value because the popup may open after this function has returned.
    Popup::New<InfoPopupController>().OnOpen([text](InfoPopupController* popup) {
      const engine::Vector3 centre = UIManager::ScreenCenter();
      popup->Activate(text, engine::Vector2{centre.x, centre.y});
    });
    // One match is enough, so at most one popup is requested per call.
    return;
  }
}

}  // namespace Items::CollectionViews
