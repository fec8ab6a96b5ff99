/*
 * Keeps a repeating 24-hour countdown for the bulk sale and fills the shop with the offerings of a
 * collection. Start takes up the tagged timer, Listen follows it, and Elapse counts the rotation
 * and starts the next timer, which leads back to Listen. SpawnOffering is a separate call that
 * builds the items and restores their bought state from the same save record that OfferPurchased
 * writes.
 */
#include "game/shop/freebies/BulkSaleController.h"

#include <algorithm>

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "game/core/time/TimerExtension.h"
#include "game/data/CairnManager.h"
#include "game/data/records/EconomyRecords.h"
#include "game/items/currencies/CurrencySO.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/core/time/TimerManager.h"
#include "game/kernel/ContextLookup.h"

void BulkOfferingItem::Start() {
  if (Items::CurrencyService* currencies = CurrencyServiceExtensions::Find()) {
    if (const CurrencySO* gems = currencies->Get(ItemNames::Diamonds))
      if (engine::Event<double>* changed = gems->onAmountChanged())
        _gemsChanged = changed->Subscribe([this](double balance) { OnGemsChanged(balance); });
  }
}

// A balance equal to the cost is enough: 100 gems against a cost of 100 shows the affordable look.
// Without a product nothing changes.
void BulkOfferingItem::OnGemsChanged(double balance) {
  if (!shopData) return;
  const bool affordable = balance >= adjustedCost;
  if (yesAffordRoot) yesAffordRoot->SetActive(affordable);
  if (noAffordRoot) noAffordRoot->SetActive(!affordable);
}

// Changes the flag and the look only; saving is left to OfferPurchased.
void BulkOfferingItem::SetPuchasedState(bool state) {
  IsPurchased = state;
  for (auto& shown : allClaimedObjects)
    if (shown) shown->SetActive(state);
  for (auto& shown : allNotClaimedObjects)
    if (shown) shown->SetActive(!state);
}

void BulkSaleController::Start() {
  // An existing timer under the tag is reused, so opening the shop again does not restart the day.
  if (!Timer::TryGet(kTimerTag, timer)) timer = Timer::New(kRotationSeconds, kTimerTag);
  // A timer that ran out while nobody listened is handled at once. It counts as one rotation
  // however long ago it ended, and the new day starts now.
  if (timer->IsComplete()) Elapse();
  else Listen();
}

// The callbacks capture this controller, so they are dropped with it; the timer itself is not
// removed.
void BulkSaleController::OnDestroy() {
  _updates.Reset();
  _completed.Reset();
  _purchases.clear();
}

void BulkSaleController::Listen() {
  _updates = timer->onUpdate.Subscribe([this](Timer& running) {
    if (timerText) timerText->SetText(TimerExtension::Format(running, Timer::Display::Short, 4, 100));
  });
  _completed = timer->onComplete.Subscribe([this](Timer&) { Elapse(); });
}

void BulkSaleController::Elapse() {
  _updates.Reset();
  _completed.Reset();
  // The counter is queued with its change, so a restart keeps the rotation.
  if (auto* save = CairnManager::Find<BulkOfferingsSave>()) {
    ++save->ActiveOfferIndex;
    save->Save();
  }
  // The finished timer goes first, as the new one takes the same tag.
  if (TimerManager* timers = ContextLookup::Find<TimerManager>()) timers->RemoveTimer(kTimerTag);
  timer = Timer::New(kRotationSeconds, kTimerTag);
  Listen();
}

void BulkSaleController::SpawnOffering(const ScriptableBulkSaleCollection& collection) {
  // Subscriptions end before the items that own the events are destroyed.
  _purchases.clear();
  for (auto& item : allOfferings)
    if (item) engine::Object::Destroy(&item->GetGameObject());
  allOfferings.clear();
  const auto* save = CairnManager::Find<BulkOfferingsSave>();
  for (size_t k = 0; k < collection.ShopItemData.size(); ++k) {
    auto* item = engine::Instantiate<BulkOfferingItem>(bulkOfferingPrefab, spawnTransform.Get());
    if (!item) continue;
    item->shopData = collection.ShopItemData[k];
    // The position in the collection, not in allOfferings: if the second of three items fails to
    // spawn, the list holds indices 0 and 2, and the saved keys still fit.
    item->Index = static_cast<int32_t>(k);
    item->SetPuchasedState(save && save->GetBulkOfferingBool(std::to_string(k)));
    _purchases.push_back(item->OnPurchased.Subscribe([this](BulkOfferingItem& bought) { OfferPurchased(bought); }));
    allOfferings.emplace_back(item);
  }
  if (auto* rect = dynamic_cast<engine::RectTransform*>(spawnTransform.Get())) {
    // The item row is laid out at once, while its parent is only marked for a later rebuild.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
    if (auto* above = dynamic_cast<engine::RectTransform*>(rect->Parent()))
      engine::LayoutRebuilder::MarkLayoutForRebuild(above);
  }
}

// The look changes even when there is no record to save to. The key is the one SpawnOffering reads
// back.
void BulkSaleController::OfferPurchased(BulkOfferingItem& item) {
  item.SetPuchasedState(true);
  if (auto* save = CairnManager::Find<BulkOfferingsSave>()) save->SetBulkOfferingBool(std::to_string(item.Index), true);
}

int32_t BulkSaleController::PurchasedCount() const {
  return static_cast<int32_t>(
      std::count_if(allOfferings.begin(), allOfferings.end(), [](const auto& item) { return item && item->IsPurchased; }));
}
