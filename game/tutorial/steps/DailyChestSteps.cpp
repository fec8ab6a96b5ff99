/*
 * Leads the player through the daily chest, from the level that unlocks it to the tap that opens
 * it. DailyChestPopupStep::Execute holds the common path: find a chest, have its popup open, then
 * call the derived step's OnPopupOpened. The guided taps use the game's own buttons, whose
 * handlers do the real work. Objects can vanish while a coroutine waits, so views needed after a
 * wait are held in engine::Ref and tested again. Forced values live in DailyChestService, outside
 * the steps, and the upgrade step has to reset its rate on every way out.
 */
#include "game/tutorial/steps/DailyChestSteps.h"

#include <string>

#include "engine/async/Waits.h"
#include "engine/core/Exceptions.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "game/battle/flow/DifficultySettings.h"
#include "game/battle/flow/FightDetail.h"
#include "game/battle/flow/GameProgressManager.h"
#include "game/battle/flow/GameplayService.h"
#include "game/battle/troops/TroopLibrary.h"
#include "game/core/localization/Localization.h"
#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"
#include "game/items/views/MenuRewardView.h"
#include "game/meta/collection/GearSystem.h"
#include "game/meta/menu/screens/MainMenuScreen.h"
#include "game/meta/menu/screens/PreGameRootCanvasController.h"
#include "game/items/currencies/CurrencySO.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/menu/locks/FeatureUnlockedPopup.h"
#include "game/meta/menu/locks/FeatureUnlockerService.h"
#include "game/shop/dailychest/DailyChestPopup.h"
#include "game/shop/dailychest/DailyChestService.h"
#include "game/shop/dailychest/DailyChestUpgradeStatusView.h"
#include "game/shop/dailychest/DailyChestView.h"
#include "game/tutorial/TutorialRunScope.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/tutorial/TutorialTargetRegistry.h"
#include "game/shop/dailychest/IDailyChestPort.h"
#include "game/ui/tutorial/TutorialPort.h"
#include "game/ui/screens/PopupSystem.h"

namespace {

// Fails in two places: Required deals with a missing port, and the null test with a port that has
// no service. The step's name ends up in the message.
DailyChestService& ServiceFor(const char* step) {
  DailyChestService* service = TutorialPort<IDailyChestPort>::Required(step).Service();
  if (!service) throw engine::InvalidOperation(std::string(step) + ": the game has no daily chest");
  return *service;
}

// A missing currency service or gem currency reads as 0 gems, which ends the upgrade loop instead
// of failing the step.
double UpgradeGems(const DailyChestService& service) {
  const Items::CurrencyService* currencies = CurrencyServiceExtensions::Find();
  const CurrencySO* gem = service.Settings().UpgradeCurrency;
  return currencies && gem ? currencies->GetAmount(gem->Id) : 0;
}

}  // namespace

engine::Task<> DailyChestUnlockLevelStep::Execute(TutorialSystem&) {
  DailyChestService& service = ServiceFor("DailyChestUnlockLevelStep");
  GameProgressManager* progress = GameProgressManager::Instance();
  if (!progress) throw engine::InvalidOperation("DailyChestUnlockLevelStep: no level is set up");
  const ScriptableTroop* boss = nullptr;
  // The boss variable only receives HasEliteFight's result and is not read afterwards. A level
  // that already has an elite fight keeps it, and a level without fights is left alone.
  if (!progress->HasEliteFight(boss) && !progress->AllFights.empty()) {
    const ScriptableTroop* forced = _bossToForce.empty() ? nullptr : TroopLibrary::Get(_bossToForce);
    if (forced) progress->AllFights.back()->Structure = forced;
    else engine::Log::Warning("DailyChestUnlockLevelStep: no boss '" + _bossToForce + "' to put on the last fight.");
  }
  service.SetOverrideChestAndGemDrops(_chestOverride, _gemOverride);
  // Runs after the boss and the forced drops are set, so the views are set up against the changed
  // level.
  RefreshUI();
  MakeLevelEasier(*progress);
  co_await engine::NextFrame();
}

// Each target is optional, and one that is not registered is passed over. The strip hidden here is
// shown again by DailyChestUnlockStep.
void DailyChestUnlockLevelStep::RefreshUI() {
  TutorialTargetRegistry* registry = TutorialTargetRegistry::Instance();
  MenuRewardView* rewards = registry ? registry->GetTarget<MenuRewardView>("UIMenuReward") : nullptr;
  engine::GameObject* strip = registry ? registry->GetTarget(DailyChestPopupStep::DailyChestTarget) : nullptr;
  if (auto* preGame = MainMenuScreenExtensions::GetMainMenuSubScreen<PreGameRootCanvasController>())
    preGame->SetupFightButton();
  if (strip) strip->SetActive(false);
  if (rewards) rewards->Initialize();
}

// Only a deck below the power the level asks gets weaker enemies.
void DailyChestUnlockLevelStep::MakeLevelEasier(GameProgressManager& progress) const {
  auto* difficulty = ContextLookup::Find<DifficultyService>();
  IGearSystem* deck = GearSystem::Value();
  const GameParams* params = CairnManager::Find<GameParams>();
  // Without the difficulty service or a deck the enemies keep their power.
  if (!difficulty || !deck) return;
  const int32_t required =
      difficulty->GetDefaultDifficultySettings().GetRequiredPlayerPower(params ? params->AnalyticsTracking : 0);
  // A deck exactly at the required power gets the easier level too: with 1000 required, 1000 is
  // eased and 1001 is not.
  if (deck->GetTotalPower() > required) return;
  // With the default multiplier of 0.25 an enemy of power 200 drops to 150. The change is made on
  // the fights themselves, so a second run on the same fights starts from the lowered value.
  for (const auto& fight : progress.AllFights)
    for (FightDetail::EnemyDetail& enemy : fight->Enemies) enemy.Power -= enemy.Power * _powerMultiplier;
}

engine::Task<> DailyChestUnlockStep::Execute(TutorialSystem&) {
  DailyChestService& service = ServiceFor("DailyChestUnlockStep");
  // The chest is given before the popup starts, so the slot has one to draw when the icon lands.
  service.EnsureHasChest();
  engine::Ref<DailyChestView> strip = TutorialPort<IDailyChestPort>::Required("DailyChestUnlockStep").Strip();
  if (auto* unlocker = ContextLookup::Find<FeatureUnlockerService>())
    unlocker->Unlock(DailyChestService::FEATURE_LOCK_ID);
  auto request = Popup::New<FeatureUnlockedPopup>("", true).SetPriority(1);
  engine::Ref<FeatureUnlockedPopup> popup = request.Build();
  // Taken before the first wait and awaited only at the end, after the icon's flight has been
  // started.
  engine::Task<> closed = request.WaitUntilClosed();
  co_await engine::NextFrame();
  co_await engine::NextFrame();
  // Tested after the two frames, because the strip may have been destroyed during them.
  if (!strip) throw engine::InvalidOperation("DailyChestUnlockStep: the daily-chest strip went away");
  // Shown again should the unlocking level's preparation have hidden it.
  strip->GetGameObject().SetActive(true);
  if (engine::CanvasGroup* group = strip->Canvas()) {
    group->alpha = 1;
    group->interactable = true;
    group->blocksRaycasts = true;
  }
  engine::Ref<DailyChestSlotView> slot = strip->SlotViews().empty() ? nullptr : strip->SlotViews().front();
  // Drawn empty for now, so the chest does not appear before the icon reaches it.
  if (slot) slot->SetEmpty();
  if (!popup) co_return;
  // The chest shows in its slot once the popup's icon has landed there.
  engine::Task<> flight =
      popup->Activate(Orvane::Distribution::Localization::GetTranslation(_featureUnlockTextLocKey),
                      slot ? slot->Icon() : nullptr, [slot] {
                        // The lambda holds its own Ref to the slot and tests it, since the slot
                        // may be gone when the icon lands.
                        if (slot) slot->UpdateView();
                      });
  co_await engine::NextFrame();
  // The flight is not awaited; its task stays in this coroutine until the popup has closed, which
  // is what ends the step.
  co_await closed;
}

engine::Task<> DailyChestPopupStep::Execute(TutorialSystem& system) {
  DailyChestService& service = ServiceFor("DailyChestPopupStep");
  const int32_t chestIndex = service.GetFirstChest();
  // A negative index means that no slot holds a chest.
  if (chestIndex < 0) co_return;
  DailyChestPopup* found = nullptr;
  if (!Popup::TryGetActive(found)) {
    co_await OpenPopup(system, chestIndex);
    // OpenPopup returns quietly when the tap is not completed, so this second look turns a popup
    // that never opened into an error.
    if (!Popup::TryGetActive(found))
      throw engine::InvalidOperation("DailyChestPopupStep: the chest's popup did not open");
  }
  co_await OnPopupOpened(system, service, *found);
}

engine::Task<> DailyChestPopupStep::OpenPopup(TutorialSystem& system, int32_t chestIndex) {
  DailyChestView* strip = TutorialPort<IDailyChestPort>::Required("DailyChestPopupStep").Strip();
  if (!strip) throw engine::InvalidOperation("DailyChestPopupStep: the game has no daily-chest strip");
  const auto& slots = strip->SlotViews();
  // Covers both an index beyond the strip's slots and an empty slot view; either one leads to the
  // exception below.
  engine::Button* button = static_cast<size_t>(chestIndex) < slots.size() && slots[chestIndex]
                               ? slots[chestIndex]->Button()
                               : nullptr;
  if (!button)
    throw engine::InvalidOperation("DailyChestPopupStep: the strip has no slot " + std::to_string(chestIndex));
  const FingerLook onChest{_fingerTypeOnChest, _positionFingerOnChest, _rotationFingerOnChest, _scaleFingerOnChest};
  // The slot's own click opens the chest's popup.
  if (!co_await GuideTap(system, *button, button->GetTransform(), onChest, "DailyChestPopupStep")) co_return;
  if (TutorialTargetRegistry* registry = TutorialTargetRegistry::Instance()) {
    // The popup may have registered its target during the tap. Without this first look the wait
    // would hang on an event that has already passed.
    bool registered = registry->HasTarget(DailyChestTarget);
    // The listener writes to a local through a reference. It is declared after that local and so
    // is destroyed first, which ends the subscription before the flag disappears.
    engine::Subscription listener = registry->OnNewTargetRegistered.Subscribe(
        [&registered](const std::string& id) { registered = registered || id == DailyChestTarget; });
    co_await engine::WaitUntil([&registered] { return registered; });
  }
  co_await engine::WaitForSeconds(0.5f);
}

engine::Task<> DailyChestUpgradeStep::Execute(TutorialSystem& system) {
  // The gems must be there before the popup step runs, because the upgrade loop stops at 0 gems.
  ServiceFor("DailyChestUpgradeStep").EnsureHasBossGems(_loopCount);
  co_await DailyChestPopupStep::Execute(system);
}

engine::Task<> DailyChestUpgradeStep::OnPopupOpened(TutorialSystem& system, DailyChestService& service,
                                                    DailyChestPopup& popup) {
  // The popup can close during any of the waits below, so it is reached through this Ref from here
  // on.
  engine::Ref<DailyChestPopup> open = &popup;
  // The popup's own chest, wherever its slot is.
  const int32_t slot = popup.SlotIndex();
  service.SetOverrideUpgradeRate(1);
  // An aborted run does not get to the reset after the loop, so the abort callback does it. It
  // looks the service up again instead of keeping a reference that could outlive it.
  if (TutorialRunScope* run = system.CurrentRun())
    run->OnAbort([] {
      if (auto* chests = ContextLookup::Find<DailyChestService>()) chests->SetOverrideUpgradeRate(-1);
    });
  int32_t upgradeIndex = 0;
  int32_t lastGuided = -1;
  // CanUpgradeChestAtSlot receives upgradeIndex, which nothing else here changes, and the loop
  // then uses it to pick the button. The popup is tested first in case it closed during the last
  // pause.
  while (_loopCount > 0 && open && service.CanUpgradeChestAtSlot(slot, upgradeIndex) && UpgradeGems(service) > 0) {
    // Read again on each pass, since the popup may have rebuilt its views after an upgrade.
    const auto& views = open->UpgradeViews();
    const auto at = static_cast<size_t>(upgradeIndex);
    engine::Button* button = upgradeIndex >= 0 && at < views.size() && views[at] ? views[at]->Button() : nullptr;
    if (!button) {
      engine::Log::Warning("DailyChestUpgradeStep: the chest's popup shows no upgrade " + std::to_string(upgradeIndex));
      break;
    }
    // The button's own handler pays the gem and makes the attempt.
    if (!co_await GuideTap(system, *button, button->GetTransform(), *this, "DailyChestUpgradeStep")) break;
    // Kept apart from upgradeIndex, which the loop's next test may already move to another
    // position.
    lastGuided = upgradeIndex;
    // Gives the attempt time to finish before the loop asks for the next upgrade and counts the
    // gems.
    co_await engine::WaitForSeconds(1.25f);
    --_loopCount;
  }
  // Reached when the loop ends normally and after either break, so the forced rate does not last
  // beyond this step.
  service.SetOverrideUpgradeRate(-1);
  // The position after the last one guided is shown out of reach: the
  // tutorial goes on to the opening.
  if (!open || lastGuided < 0) co_return;
  const auto& views = open->UpgradeViews();
  // If the last guided upgrade was at index 1, the view at index 2 is marked; after the last
  // position there is nothing to mark.
  const auto next = static_cast<size_t>(lastGuided + 1);
  if (next < views.size() && views[next]) views[next]->SetUpgradeAtEmpty(true);
}

engine::Task<> DailyChestOpenStep::OnPopupOpened(TutorialSystem& system, DailyChestService&, DailyChestPopup& popup) {
  engine::Button* open = popup.OpenButton();
  // Ends once the guided tap is over, whatever its result, and does not wait for the chest to
  // finish opening.
  if (!open) throw engine::InvalidOperation("DailyChestOpenStep: the chest's popup has no open button");
  // The button's own handler opens the chest.
  co_await GuideTap(system, *open, open->GetTransform(), *this, "DailyChestOpenStep");
}

namespace DailyChestSteps {

// DailyChestPopupStep is not registered: it is abstract and serves only as a base. The strings are
// the names by which JSON data selects a step.
void RegisterTypes() {
  using engine::json::Polymorphic;
  Polymorphic<ATutorialStep>::Register<DailyChestUnlockLevelStep>("DailyChestUnlockLevelStep");
  Polymorphic<ATutorialStep>::Register<DailyChestUnlockStep>("DailyChestUnlockStep");
  Polymorphic<ATutorialStep>::Register<DailyChestUpgradeStep>("DailyChestUpgradeStep");
  Polymorphic<ATutorialStep>::Register<DailyChestOpenStep>("DailyChestOpenStep");
}

}  // namespace DailyChestSteps
