/*
 * Runs the tutorial steps around summoning: forcing what a summon shows or gives, editing the
 * summon blacklist, making purchase buttons free for a while, opening banners and highlighting
 * cards. Steps look up ports and services when they run; a missing service or required port
 * throws, while a missing button or card is logged and ends the step. Freed buttons share one list
 * of saved bindings, filled by SetFree and emptied by a restore or an aborted run, so freeing has
 * to come first. Objects can go during a wait, so awaited ones are held by Ref or fetched again.
 */
#include "game/tutorial/steps/SummonSteps.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "engine/async/Waits.h"
#include "engine/core/Exceptions.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/data/SaveGameService.h"
#include "game/items/ItemService.h"
#include "game/items/rewards/RewardSystem.h"
#include "game/items/transactions/Transactions.h"
#include "game/kernel/BaseGameContext.h"
#include "game/meta/collection/Gear.h"
#include "game/meta/collection/GearService.h"
#include "game/meta/progression/summon/BannerNavigationBar.h"
#include "game/meta/progression/summon/SummonAnimationPopup.h"
#include "game/meta/progression/summon/SummonInfoPopups.h"
#include "game/meta/progression/summon/SummonManager.h"
#include "game/meta/progression/summon/SummonScreen.h"
#include "game/meta/progression/summon/SummonView.h"
#include "game/shop/purchase/PurchaseButton.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/tutorial/TutorialTargetRegistry.h"
#include "game/meta/collection/views/IDeckScreenPort.h"
#include "game/meta/progression/summon/IGachaPort.h"
#include "game/meta/menu/screens/IMainMenuPort.h"
#include "game/ui/tutorial/TutorialPort.h"
#include "game/tutorial/steps/InteractionSteps.h"
#include "game/tutorial/steps/StepGears.h"
#include "game/ui/screens/PopupSystem.h"

namespace {

ItemService& Catalogue(const char* step) {
  auto* items = BaseGameContext::Get<ItemService>();
  if (!items) throw engine::InvalidOperation(std::string(step) + " needs the item service");
  return *items;
}

// The entries whose item the catalogue knows, with their definitions.
std::vector<std::pair<const ItemSO*, int32_t>> Known(const ItemService& items, const std::vector<ItemQuantity>& list) {
  // Order and repeated entries are kept, and amounts are passed on as written. The definitions are
  // pointers into the catalogue, not copies.
  std::vector<std::pair<const ItemSO*, int32_t>> known;
  for (const ItemQuantity& entry : list)
    if (entry.Item != ItemNames::UNDEFINED && items.Contains(entry.Item)) known.emplace_back(&items.Get(entry.Item), entry.Amount);
  return known;
}

// Fails in two ways: in Required when the gacha port is missing, and in the throw below when the
// port has no current screen. Callers therefore get a non-null pointer.
SummonScreen* OpenSummonScreenOf(const char* step) {
  SummonScreen* screen = TutorialPort<IGachaPort>::Required(step).CurrentSummonScreen();
  if (!screen) throw engine::InvalidOperation(std::string(step) + ": the summon tab shows no banner");
  return screen;
}

// Null without a port and also with a port that has no bar, so it serves both as a polled
// condition and as a plain test.
BannerNavigationBar* BannerBar() {
  IGachaPort* gacha = TutorialPort<IGachaPort>::Current();
  return gacha ? gacha->NavigationBar() : nullptr;
}

// The blacklist of the device file, which each change writes at once.
SaveGameService& LocalSave(const char* step) {
  auto* saves = BaseGameContext::Get<SaveGameService>();
  if (!saves) throw engine::InvalidOperation(std::string(step) + " needs the SaveGameService");
  return *saves;
}

// What a button freed by a tutorial had before, for every button not yet
// given back: kept for the whole run, keyed by handle so that a button gone
// meanwhile is forgotten, never reached.
struct PurchaseData {
  engine::Ref<PurchaseButton> button;
  std::shared_ptr<ITransaction> Transaction;
  // Empty when the button had no completion as it was recorded; SetFree and RestoreBinding then
  // leave the button as it is.
  PurchaseButton::Completion OriginalOnComplete;
};
// Shared between step objects: the one that restores a button need not be the one that freed it.
std::vector<PurchaseData>& PurchasesData() {
  static std::vector<PurchaseData> data;
  return data;
}
PurchaseData* Recorded(const PurchaseButton& button) {
  auto& data = PurchasesData();
  // Erasing dead handles moves the entries behind them, so a pointer returned earlier must not be
  // used after another call, nor after a push_back, which can reallocate.
  std::erase_if(data, [](const PurchaseData& entry) { return !entry.button; });
  auto found = std::find_if(data.begin(), data.end(), [&](const PurchaseData& e) { return e.button.Get() == &button; });
  return found == data.end() ? nullptr : &*found;
}

// Gives the button back what it had; false (nothing changed) when nothing
// usable was kept for it.
bool RestoreBinding(PurchaseButton& button) {
  PurchaseData* entry = Recorded(button);
  if (!entry || !entry->OriginalOnComplete) return false;
  button.SetIgnorePriceUpdates(false);
  // The entry is read here and erased only afterwards; erasing it first would leave the pointer
  // dangling. Once it is gone, a second restore finds nothing and returns false.
  button.Initialize(entry->Transaction, entry->OriginalOnComplete);
  std::erase_if(PurchasesData(), [&](const PurchaseData& e) { return e.button.Get() == &button; });
  return true;
}

}  // namespace

// Claims the rewards through the reward system and hands what that returns to the open summon
// screen. Screen and catalogue are fetched before the first claim, so if either is missing the
// step throws with nothing claimed.
engine::Task<> SetNextSummonRewards::Execute(TutorialSystem&) {
  SummonScreen* screen = OpenSummonScreenOf("SetNextSummonRewards");
  ItemService& items = Catalogue("SetNextSummonRewards");
  std::vector<RewardData> granted;
  for (const auto& [item, amount] : Known(items, _rewards)) {
    std::vector<RewardData> claimed = items.Reward().Claim(*item, amount, TransactionLocation::Summon);
    granted.insert(granted.end(), claimed.begin(), claimed.end());
  }
  screen->SetOverrideRewards(std::move(granted));
  co_await engine::NextFrame();
}

engine::Task<> SetOverrideRewardsInSummon::Execute(TutorialSystem& system) {
  // The tab is switched before the screen is looked up, because that lookup throws when the tab
  // shows no banner.
  TutorialPort<IMainMenuPort>::Required("SetOverrideRewardsInSummon").SimulateClickOnTab(TabId::Gacha, true);
  DisableUIInteraction block;
  co_await block.Execute(system);
  SummonScreen* screen = OpenSummonScreenOf("SetOverrideRewardsInSummon");
  // Overrides already on the screen end the step before gears are made, so running it again while
  // they wait adds no second set.
  if (screen->HasOverrideRewards()) co_return;
  GearService& gears = StepGears::Require("SetOverrideRewardsInSummon");
  std::vector<RewardData> made;
  for (const auto& [item, amount] : Known(Catalogue("SetOverrideRewardsInSummon"), _rewards)) {
    std::vector<RewardData> copies = gears.ClaimWithoutAdd(*item, amount, item->Rarity);
    // The summon shows them as won: they are the player's as of now, once.
    for (const RewardData& copy : copies)
      if (auto gear = std::dynamic_pointer_cast<Gear>(copy.Item)) gears.Add(gear);
    // A copy whose item is not a Gear fails the cast above and is not added to the collection, yet
    // it is still shown with the rest.
    made.insert(made.end(), copies.begin(), copies.end());
  }
  screen->SetOverrideRewards(std::move(made));
  co_await engine::NextFrame();
}

// Gives the manager plain item and amount pairs and claims nothing here, so no summon screen is
// needed. If the catalogue knows none of the entries, the manager still receives an empty list.
engine::Task<> OverrideSummonRewards::Execute(TutorialSystem&) {
  SummonManager* summons = SummonManager::Instance();
  if (!summons) throw engine::InvalidOperation("OverrideSummonRewards needs the summon manager");
  std::vector<RewardAmountPair> forced;
  for (const auto& [item, amount] : Known(Catalogue("OverrideSummonRewards"), Rewards)) forced.push_back({item, amount});
  summons->SetNextSummonOverride(forced);
  co_await engine::NextFrame();
}

engine::Task<> AddGearsToSummonBlacklist::Execute(TutorialSystem&) {
  SaveGameService& saves = LocalSave("AddGearsToSummonBlacklist");
  auto& list = saves.Records().localTransientSave.SummonBlacklistedGears;
  for (ItemNames id : _gearsToBlacklist) {
    // Saves once per id added: with A already listed and A, B, B to add, A is skipped, the first B
    // is stored and saved, and the second B is found and skipped.
    if (std::find(list.begin(), list.end(), id) != list.end()) continue;
    list.push_back(id);
    saves.SaveLocalData();
  }
  co_await engine::NextFrame();
}

engine::Task<> RemoveGearsFromSummonBlacklist::Execute(TutorialSystem&) {
  SaveGameService& saves = LocalSave("RemoveGearsFromSummonBlacklist");
  auto& list = saves.Records().localTransientSave.SummonBlacklistedGears;
  for (ItemNames id : _gearsToRemoveFromBlacklist) {
    auto found = std::find(list.begin(), list.end(), id);
    if (found == list.end()) continue;
    // Takes out one occurrence per id named. The iterator is invalid after this, so the next round
    // searches afresh.
    list.erase(found);
    saves.SaveLocalData();
  }
  co_await engine::NextFrame();
}

engine::Task<> SetPurchaseButtonFree::Execute(TutorialSystem& system) {
  TutorialTargetRegistry* registry = TutorialTargetRegistry::Instance();
  // The Ref empties if the button is destroyed, which also ends the wait below; that is why it is
  // tested again before use.
  engine::Ref<PurchaseButton> button = registry ? registry->GetTarget<PurchaseButton>(_targetID) : nullptr;
  if (!button) {
    engine::Log::Warning("PurchaseButton with ID '" + _targetID + "' not found.");
    co_return;
  }
  // Only a binding to set free waits for its screen to show the button: a
  // button hidden by the claim it made free (a started boost) gets its price
  // back at once instead of holding the tutorial until it shows again.
  co_await engine::WaitUntil(
      [&] { return !_setFree || !button || button->GetGameObject().ActiveInHierarchy(); });
  co_await engine::WaitForEndOfFrame();
  if (!button) {
    engine::Log::Warning("PurchaseButton with ID '" + _targetID + "' went before it was shown.");
    co_return;
  }
  if (_setFree)
    SetFree(*button, system);
  else
    Restore(*button);
  co_await engine::NextFrame();
}

void SetPurchaseButtonFree::SetFree(PurchaseButton& button, TutorialSystem& system) {
  PurchaseData* entry = Recorded(button);
  if (!entry) {
    // Recorded on the first freeing only. On a second call the button already carries a
    // FreeTransaction, and saving that would lose the real one: freed twice and restored once, it
    // still gets its first transaction back.
    PurchasesData().push_back({&button, button.GetCurrentTransaction(), button.GetCurrentOnComplete()});
    entry = &PurchasesData().back();
    // A run that ends half-way gives back what it set free.
    if (TutorialRunScope* run = system.CurrentRun())
      run->OnAbort([freed = engine::Ref<PurchaseButton>(&button)] {
        // The callback holds a handle and not the step, which may be a short-lived local, as in
        // SetFreeBlessingsStep. If the button was restored before the abort, RestoreBinding finds
        // no entry and changes nothing.
        if (freed) RestoreBinding(*freed);
      });
  }
  if (!entry->OriginalOnComplete) {
    engine::Log::Warning("Could not get original transaction from button '" + _targetID +
                         "'. Button may not be properly initialized.");
    return;
  }
  // A button freed earlier still has this flag raised, so it is lowered for Initialize and raised
  // again once the free binding is in place.
  button.SetIgnorePriceUpdates(false);
  button.Initialize(std::make_shared<FreeTransaction>(), entry->OriginalOnComplete);
  button.SetIgnorePriceUpdates(true);
}

void SetPurchaseButtonFree::Restore(PurchaseButton& button) {
  if (RestoreBinding(button)) return;
  // RestoreBinding leaves a record without a completion in the list, so finding one here tells
  // that case from a button that has no record.
  if (Recorded(button))
    engine::Log::Warning("Original transaction is null for button '" + _targetID + "'. Cannot restore.");
  else
    engine::Log::Warning("Trying to restore '" + _targetID + "' but it has never been set free.");
}

// Answers from the saved bindings, so it turns false once the button has been given its own back.
bool SetPurchaseButtonFree::IsHeldFree(const PurchaseButton& button) { return Recorded(button) != nullptr; }

// Adds the rewards as pending, under the step's own location, instead of claiming them. The amount
// is widened to double, which holds int32 values exactly.
engine::Task<> AddPendingRewards::Execute(TutorialSystem&) {
  ItemService& items = Catalogue("AddPendingRewards");
  for (const auto& [item, amount] : Known(items, _rewards))
    items.Reward().AddPending(item->Id, static_cast<double>(amount), _transactionLocation);
  co_await engine::NextFrame();
}

engine::Task<> OpenSummonScreen::Execute(TutorialSystem&) {
  // Waits without a time limit for the port, but not for the banner: an unknown id or a missing
  // summon manager ends in the warning below.
  co_await engine::WaitUntil([] { return TutorialPort<IGachaPort>::Current() != nullptr; });
  SummonManager* summons = SummonManager::Instance();
  BannerSO* banner = summons ? summons->GetBannerByID(_gachaScreen) : nullptr;
  if (!banner) {
    engine::Log::Warning("OpenSummonScreen: no banner '" + _gachaScreen + "'.");
    co_return;
  }
  TutorialPort<IGachaPort>::Current()->OpenBanner(*banner);
  co_await engine::NextFrame();
}

engine::Task<> SetPortalButtonsAmount::Execute(TutorialSystem&) {
  // Without a bar the step changes nothing but still takes its one frame.
  if (BannerNavigationBar* bar = BannerBar()) bar->SetDesiredButtonAmount(_amount);
  co_await engine::NextFrame();
}

engine::Task<> ResetPortalButtonsAmount::Execute(TutorialSystem&) {
  if (BannerNavigationBar* bar = BannerBar()) bar->ResetDesiredButtonAmount();
  co_await engine::NextFrame();
}

engine::Task<> WaitForSummonBannerButton::Execute(TutorialSystem& system) {
  // Called for its check alone: without the port the step fails now instead of polling for a bar
  // that would stay null.
  TutorialPort<IGachaPort>::Required("WaitForSummonBannerButton");
  co_await engine::WaitUntil([] { return BannerBar() != nullptr; });
  engine::Ref<BannerNavigationBar> bar = BannerBar();
  TutorialUISystem* ui = system.UI();
  if (_showFinger) {
    // A bar that goes ends this wait too, and the throw below reports it.
    co_await engine::WaitUntil([&] { return !bar || bar->GetBannerButtonAtIndex(_bannerButtonIndex); });
    if (!bar) throw engine::InvalidOperation("WaitForSummonBannerButton: the banner bar went");
    engine::Transform& target = bar->GetBannerButtonAtIndex(_bannerButtonIndex)->GetTransform();
    if (ui) {
      // Attached, the finger gets the target as parent and the authored position as it is.
      // Otherwise it has no parent and the position is an offset: a target at (10, 20, 0) with (0,
      // 5, 0) puts it at (10, 25, 0).
      if (_attachAsTargerChild)
        ui->ShowFinger(_fingerType, &target, _fingerPosition.Get(), _fingerRotation.Get(), _fingerScale.Get());
      else
        ui->ShowFinger(_fingerType, nullptr, target.Position() + _fingerPosition.Get(), _fingerRotation.Get(),
                       _fingerScale.Get());
    }
  }
  // The click awaited is the arrow's, although the finger points at the banner button of the given
  // index.
  engine::Button* arrow = _direction == Direction::Left ? bar->LeftButton() : bar->RightButton();
  if (!arrow) throw engine::InvalidOperation("WaitForSummonBannerButton: the banner bar has no such arrow");
  engine::Ref<engine::Button> awaited = arrow;
  TutorialInputInterceptor* interceptor = system.InputInterceptor();
  if (interceptor) interceptor->SetTarget(arrow);
  // Cleared before subscribing, so that a click from an earlier run of the same step does not end
  // this one.
  _complete = false;
  engine::Subscription clicked = arrow->onClick.Subscribe([this] { OnNavigationClicked(); });
  co_await engine::WaitUntil([&] { return _complete || !awaited; });
  // The handler captures this, so the subscription is dropped as soon as the wait is over.
  clicked = {};
  if (ui) ui->HideFinger();
  if (interceptor) interceptor->ClearTarget();
  if (!_complete) engine::Log::Warning("WaitForSummonBannerButton: the arrow went before it was clicked.");
}

engine::Task<> OpenAndWaitForDuplicatePopup::Execute(TutorialSystem& system) {
  // Held by Ref because the callback runs when the popup opens, by which time the interceptor may
  // be gone.
  engine::Ref<TutorialInputInterceptor> interceptor = system.InputInterceptor();
  auto request = Popup::New<DuplicateInfoPopup>("", true).OnOpen([interceptor](DuplicateInfoPopup* popup) {
    if (interceptor && popup && popup->CloseButton()) interceptor->SetTarget(popup->CloseButton());
  });
  co_await request.WaitUntilClosed();
}

bool AHighlightCardsStep::Listed(ItemNames id) const {
  return std::find(_itemNamesToHighlight.begin(), _itemNamesToHighlight.end(), id) != _itemNamesToHighlight.end();
}

void AHighlightCardsStep::Highlight(TutorialSystem& system, const std::vector<engine::Transform*>& cards) const {
  TutorialUISystem* ui = system.UI();
  if (!ui) return;
  // A positive alpha takes precedence over the background flag: 0.6 is passed on as it is, while 0
  // or less falls back to _withBackground.
  if (_overrideAlpha > 0)
    ui->Highlight(_overrideAlpha, cards);
  else
    ui->Highlight(_withBackground, cards);
}

engine::Task<> HighlightSummonedCards::Execute(TutorialSystem& system) {
  SummonAnimationPopup* found = nullptr;
  // A single look, not a wait: the popup has to be open when the step starts.
  if (!Popup::TryGetActive(found)) {
    engine::Log::Warning("SummonAnimationPopup not found. Make sure the popup is open.");
    co_return;
  }
  engine::Ref<SummonAnimationPopup> popup = found;
  co_await engine::WaitForSeconds(_waitBeforeHighlight);
  co_await engine::WaitUntil([&popup] { return !popup || !popup->SummonViews().empty(); });
  std::vector<engine::Transform*> cards;
  // A popup closed during the waits leaves the list empty and so ends in the same warning as a
  // summon without a listed item.
  if (popup)
    for (SummonView* view : popup->SummonViews())
      if (view && view->Reward().Item && Listed(view->Reward().Item->Id())) cards.push_back(&view->GetTransform());
  if (cards.empty()) {
    engine::Log::Warning("No summoned cards found matching the specified ItemNames.");
    co_return;
  }
  Highlight(system, cards);
  co_await engine::NextFrame();
}

// Tests the card's vertical centre only, with the margins as fractions of the viewport's height.
// For a viewport at y 0, height 1000, bottom margin 0.1 and top margin 0.2, the band runs from 100
// to 800: a card at y 50 with height 200 has its centre at 150 and counts, one at y -20 has it at
// 80 and does not. A missing rectangle counts as visible.
bool HighlightInventoryGears::IsVisibleInScrollRect(const engine::RectTransform* target,
                                                    const engine::RectTransform* viewport) const {
  if (!target || !viewport) return true;
  const engine::Rect v = viewport->WorldRect();
  const engine::Rect t = target->WorldRect();
  const float centre = t.y + t.height * 0.5f;
  const float bottom = v.y + v.height * _viewportBottomMargin;
  const float top = v.y + v.height - v.height * _viewportTopMargin;
  return bottom <= centre && centre <= top;
}

engine::Task<> HighlightInventoryGears::Execute(TutorialSystem& system) {
  if (!TutorialPort<IDeckScreenPort>::Current()) {
    engine::Log::Warning("DeckScreen not found. Make sure you are on the deck screen.");
    co_return;
  }
  co_await engine::WaitForSeconds(_waitBeforeHighlight);
  // Ends on the first views or when the deck goes, so a closed screen does not hold the tutorial.
  // The port is fetched on each poll and once more afterwards, as a pointer kept across a wait
  // could dangle.
  co_await engine::WaitUntil([] {
    IDeckScreenPort* deck = TutorialPort<IDeckScreenPort>::Current();
    return !deck || !deck->GetViews().empty();
  });
  IDeckScreenPort* deck = TutorialPort<IDeckScreenPort>::Current();
  if (!deck) {
    engine::Log::Warning("DeckScreen not found. Make sure you are on the deck screen.");
    co_return;
  }
  // Used for grid cards and deck slots alike; a slot without a gear is left out here.
  auto counts = [this](const TutorialGearCard& card) {
    return card.root && card.gear && card.root->GetGameObject().ActiveInHierarchy() && Listed(card.gear->Id());
  };
  const engine::RectTransform* viewport = deck->Viewport();
  std::vector<engine::Transform*> cards;
  // The viewport test applies only when asked for and when there is a viewport. A root that is not
  // a RectTransform casts to null and so counts as visible.
  for (const TutorialGearCard& card : deck->GetViews())
    if (counts(card) && (!_onlyHighlightVisibleGears || !viewport ||
                         IsVisibleInScrollRect(dynamic_cast<const engine::RectTransform*>(card.root.Get()), viewport)))
      cards.push_back(card.root.Get());
  // Slots skip the viewport test, so an equipped gear is included wherever the list is scrolled.
  if (_includeEquippedGears)
    for (const TutorialGearCard& slot : deck->GetSlotViews())
      if (counts(slot)) cards.push_back(slot.root.Get());
  if (cards.empty()) {
    engine::Log::Warning("No gears found matching the specified ItemNames that are visible in the viewport.");
    co_return;
  }
  Highlight(system, cards);
  co_await engine::NextFrame();
}

engine::Task<> WaitForClickReveal::Execute(TutorialSystem&) {
  SummonAnimationPopup* found = nullptr;
  // Unlike HighlightSummonedCards, this waits for the popup to open, with no time limit. The next
  // wait ends on the reveal click or when the popup goes, and only the latter is logged.
  co_await engine::WaitUntil([&found] { return Popup::TryGetActive(found); });
  engine::Ref<SummonAnimationPopup> popup = found;
  co_await engine::WaitUntil([&popup] { return !popup || popup->RevealClickTriggered(); });
  if (!popup) engine::Log::Warning("SummonAnimationPopup not found after waiting. Make sure the popup is open.");
}

namespace SummonSteps {

// The names are literals, so renaming a class leaves its registered name as it was.
void RegisterTypes() {
  using engine::json::Polymorphic;
  Polymorphic<ATutorialStep>::Register<SetNextSummonRewards>("SetNextSummonRewards");
  Polymorphic<ATutorialStep>::Register<SetOverrideRewardsInSummon>("SetOverrideRewardsInSummon");
  Polymorphic<ATutorialStep>::Register<OverrideSummonRewards>("OverrideSummonRewards");
  Polymorphic<ATutorialStep>::Register<AddGearsToSummonBlacklist>("AddGearsToSummonBlacklist");
  Polymorphic<ATutorialStep>::Register<RemoveGearsFromSummonBlacklist>("RemoveGearsFromSummonBlacklist");
  Polymorphic<ATutorialStep>::Register<SetPurchaseButtonFree>("SetPurchaseButtonFree");
  Polymorphic<ATutorialStep>::Register<AddPendingRewards>("AddPendingRewards");
  Polymorphic<ATutorialStep>::Register<OpenSummonScreen>("OpenSummonScreen");
  Polymorphic<ATutorialStep>::Register<SetPortalButtonsAmount>("SetPortalButtonsAmount");
  Polymorphic<ATutorialStep>::Register<ResetPortalButtonsAmount>("ResetPortalButtonsAmount");
  Polymorphic<ATutorialStep>::Register<WaitForSummonBannerButton>("WaitForSummonBannerButton");
  Polymorphic<ATutorialStep>::Register<OpenAndWaitForDuplicatePopup>("OpenAndWaitForDuplicatePopup");
  Polymorphic<ATutorialStep>::Register<HighlightSummonedCards>("HighlightSummonedCards");
  Polymorphic<ATutorialStep>::Register<HighlightInventoryGears>("HighlightInventoryGears");
  Polymorphic<ATutorialStep>::Register<WaitForClickReveal>("WaitForClickReveal");
}

}  // namespace SummonSteps
