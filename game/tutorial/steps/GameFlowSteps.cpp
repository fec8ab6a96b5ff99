/*
 * Each step here is a coroutine that reaches the game through something looked up when it runs: a
 * service, a saved record, the target registry or a tutorial port. Where that lookup finds
 * nothing, the work is skipped and the step still ends, except for the wait on freebies, which
 * keeps polling. Steps that have nothing to wait for finish on the next frame. Leading the player
 * to a fight is built from other steps, run in place as local objects. RegisterTypes ties each
 * class to the name it is registered under.
 */
#include "game/tutorial/steps/GameFlowSteps.h"

#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "game/data/CairnManager.h"
#include "game/data/records/CollectionRecords.h"
#include "game/items/currencies/CurrencySO.h"
#include "game/items/ItemService.h"
#include "game/kernel/BaseGameContext.h"
#include "game/meta/collection/GearService.h"
#include "game/meta/menu/locks/FeatureUnlockerService.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/tutorial/TutorialTargetRegistry.h"
#include "game/meta/menu/screens/IMainMenuPort.h"
#include "game/shop/freebies/IShopPort.h"
#include "game/ui/tutorial/TutorialPort.h"
#include "game/tutorial/steps/InteractionSteps.h"
#include "game/tutorial/steps/WaitingSteps.h"
#include "game/ui/screens/AccessControlButton.h"

namespace {

// Both fingers of the lead to the fight point down at their button; their
// zero scale is what the templates author, the click finger's look shows them.
FingerParameters LeadFinger(const char* targetId) {
  FingerParameters finger;
  finger._fingerType = TutorialUISystem::FingerType::Click;
  finger._targetID = targetId;
  finger._position = {0, 50, 0};
  finger._rotation = {0, 180, 0};
  finger._scale = {0, 0, 0};
  return finger;
}

// The three steps are locals of this coroutine, so they live in its frame until the button wait
// ends. The finger and the permission come before the wait, since the wait would otherwise hold up
// the very things that let the player press. The id is kept as a bare pointer across suspensions,
// so pass a string that outlives the call, as the class constants do.
engine::Task<> PointAndWait(TutorialSystem& system, const char* targetId) {
  ShowFinger finger(LeadFinger(targetId));
  AllowButton allow(targetId);
  WaitForButton wait(targetId);
  co_await finger.Execute(system);
  co_await allow.Execute(system);
  co_await wait.Execute(system);
}

}  // namespace

engine::Task<> UnlockFeature::Execute(TutorialSystem&) {
  FeatureUnlockRequest request;
  // Unlock fills the request by reference. Without the service it stays as constructed, and the
  // test below decides whether there is anything to wait for.
  if (auto* features = BaseGameContext::Get<FeatureUnlockerService>()) features->Unlock(_featureID, request);
  if (request) co_await request.WaitUntilClosed();
  co_await engine::NextFrame();
}

engine::Task<> AddCurrency::Execute(TutorialSystem&) {
  auto* items = BaseGameContext::Get<ItemService>();
  for (const auto& [name, amount] : _currenciesToAdd) {
    auto id = engine::json::EnumFromString<ItemNames>(name);
    // An absent service, an unknown name, an item the service does not hold and an item that is
    // not a currency all end as null here, so one check below covers the four cases.
    const auto* currency =
        items && id && items->Contains(*id) ? dynamic_cast<const CurrencySO*>(&items->Get(*id)) : nullptr;
    if (!currency) {
      engine::Log::Warning("CurrencySO is null in AddCurrency step");
      continue;
    }
    try {
      currency->Add(amount, TransactionLocation::None);
    } catch (const std::exception& error) {
      engine::Log::Error("Failed to add currency " + currency->Name() + ": " + error.what());
    }
  }
  co_await engine::NextFrame();
}

engine::Task<> ToggleDeckUpgradeRestrictions::Execute(TutorialSystem& system) {
  if (auto* gears = BaseGameContext::Get<GearService>()) {
    // Read before the write below, so the abort handler restores the earlier value. The service's
    // flag is the inverse of the step's: _enableRestrictions false sets it to true.
    const bool found = gears->IgnoreDeckUpgradeRestrictions;
    gears->IgnoreDeckUpgradeRestrictions = !_enableRestrictions;
    if (TutorialRunScope* run = system.CurrentRun())
      run->OnAbort([found] {
        // The service is looked up again because the handler may run long after this step, so it
        // captures the old value and no pointer.
        if (auto* service = BaseGameContext::Get<GearService>()) service->IgnoreDeckUpgradeRestrictions = found;
      });
  }
  co_await engine::NextFrame();
}

engine::Task<> SimulateClickOnTab::Execute(TutorialSystem&) {
  if (IMainMenuPort* menu = TutorialPort<IMainMenuPort>::Current()) menu->SimulateClickOnTab(_tabId, true);
  co_await engine::NextFrame();
}

engine::Task<> LeadPlayerToStartFight::Execute(TutorialSystem& system) {
  IMainMenuPort* menu = TutorialPort<IMainMenuPort>::Current();
  if (!menu || !menu->IsMainMenuOpen()) {
    engine::Log::Error("MainMenuScreen is not opened. Cannot lead player to start fight.");
    co_return;
  }
  // With the pre-game screen already open, the play button part is skipped and the lead starts at
  // the fight button.
  if (!menu->IsPreGameScreenOpen()) {
    DisableUIInteraction block;
    co_await block.Execute(system);
    co_await PointAndWait(system, PlayButtonID);
  }
  co_await PointAndWait(system, FightButtonID);
  HideFinger hide;
  EnableUIInteraction unblock;
  co_await hide.Execute(system);
  co_await unblock.Execute(system);
}

engine::Task<> StartFight::Execute(TutorialSystem&) {
  if (IMainMenuPort* menu = TutorialPort<IMainMenuPort>::Current()) menu->StartFight();
  co_await engine::NextFrame();
}

engine::Task<> ValidateTutorialsID::Execute(TutorialSystem&) {
  // try_emplace leaves an existing entry alone: an id already at "0.3" keeps it, and one without
  // an entry gets "0.1".
  if (TutorialData* data = CairnManager::Find<TutorialData>())
    for (TutorialId id : _idsToValidate) data->CompletedVersions.try_emplace(std::string(engine::json::EnumToString(id)), "0.1");
  co_await engine::NextFrame();
}

engine::Task<> ToggleForeshadow::Execute(TutorialSystem&) {
  if (auto* registry = TutorialTargetRegistry::Instance())
    for (const auto& id : _targetID)
      if (auto* button = registry->GetTarget<AccessControlButton>(id)) button->SetAllowForeshadowed(_allowForeshadow);
  co_await engine::NextFrame();
}

engine::Task<> ScrollShopToPosition::Execute(TutorialSystem&) {
  IShopPort* shop = TutorialPort<IShopPort>::Current();
  auto* registry = TutorialTargetRegistry::Instance();
  engine::GameObject* target = registry ? registry->GetTarget(_targetID) : nullptr;
  if (!shop || !target) {
    co_await engine::NextFrame();
    co_return;
  }
  // Shared with the callback, which can fire after this step has returned when no wait was asked
  // for; a plain local would be gone by then.
  auto scrolled = std::make_shared<bool>(false);
  const bool moving = shop->MoveToPosition(target->GetTransform(), [scrolled] { *scrolled = true; });
  // A shop that closes mid-scroll may never call back, so losing the port also ends the wait.
  if (_waitForScrollCompletion && moving)
    co_await engine::WaitUntil([&] { return *scrolled || !TutorialPort<IShopPort>::Current(); });
}

engine::Task<> WaitForFreebiesToBeAvailable::Execute(TutorialSystem&) {
  co_await engine::WaitUntil([] {
    // Looked up on every poll, so the shop may open, close or be replaced while the step waits.
    // There is no timeout.
    IShopPort* shop = TutorialPort<IShopPort>::Current();
    return shop && shop->DoesHaveFreebie();
  });
}

namespace GameFlowSteps {

void RegisterTypes() {
  using engine::json::Polymorphic;
  Polymorphic<ATutorialStep>::Register<UnlockFeature>("UnlockFeature");
  Polymorphic<ATutorialStep>::Register<AddCurrency>("AddCurrency");
  Polymorphic<ATutorialStep>::Register<ToggleDeckUpgradeRestrictions>("ToggleDeckUpgradeRestrictions");
  Polymorphic<ATutorialStep>::Register<SimulateClickOnTab>("SimulateClickOnTab");
  Polymorphic<ATutorialStep>::Register<LeadPlayerToStartFight>("LeadPlayerToStartFight");
  Polymorphic<ATutorialStep>::Register<StartFight>("StartFight");
  Polymorphic<ATutorialStep>::Register<ValidateTutorialsID>("ValidateTutorialsID");
  Polymorphic<ATutorialStep>::Register<ToggleForeshadow>("ToggleForeshadow");
  Polymorphic<ATutorialStep>::Register<ScrollShopToPosition>("ScrollShopToPosition");
  Polymorphic<ATutorialStep>::Register<WaitForFreebiesToBeAvailable>("WaitForFreebiesToBeAvailable");
}

}  // namespace GameFlowSteps
