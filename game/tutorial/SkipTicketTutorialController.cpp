/*
 * Works as a chain of one-shot reactions. Waking sets the shop's shared forcing values and hooks
 * two events; entering the Store state shows the hand and, a frame later, records the gears on
 * offer; a board change to a recorded gear ends the run by destroying the object. The recorded
 * list links the last two stages, so board changes that come before it is filled are ignored.
 */
#include "game/tutorial/SkipTicketTutorialController.h"

#include <algorithm>

#include "engine/async/Waits.h"
#include "game/battle/board/GearController.h"
#include "game/battle/board/GearGridController.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/battle/flow/scene/CameraManager2D.h"
#include "game/battle/shop/PurchaseShopController.h"
#include "game/data/CairnManager.h"
#include "game/data/records/CollectionRecords.h"

void SkipTicketTutorialController::Awake() {
  // A player with no tutorial record counts as not having completed it, so the controller goes on.
  if (const auto* record = CairnManager::Find<TutorialData>(); record && record->SkipTicketTutorialCompleted) {
    engine::Object::Destroy(&GetGameObject());
    return;
  }
  // Every scene holding the controller starts it again: the gear is listed once.
  std::vector<const ScriptableGear*>& forced = PurchaseShopController::ForcedRVGears;
  if (freeGear && std::find(forced.begin(), forced.end(), freeGear) == forced.end()) forced.push_back(freeGear);
  PurchaseShopController::ForcedPremiumIndex = 0;
  if (CameraManager2D* camera = CameraManager2D::Instance()) {
    engine::Transform& at = GetTransform();
    // The parent is set first because the position and scale below are relative to it.
    at.SetParent(camera->cam ? &camera->cam->GetTransform() : &camera->GetTransform(), false);
    at.SetLocalPosition({0, 0, 10});
    at.SetLocalScale({1, 1, 1});
  }
  if (GameStateManager* states = GameStateManager::Instance())
    stateChanged = states->OnStateChanged.Subscribe([this](GameStateManager::GameState state) {
      if (state != GameStateManager::GameState::Store) return;
      // Only the first entry into the Store state counts; later ones neither show the hand again
      // nor refill the list.
      stateChanged.Reset();
      if (handObject) handObject->SetActive(true);
      StartCoroutine(PrepareOpenShop());
    });
  if (GearGridController* board = GearGridController::Instance())
    gearChanged = board->OnGearChangedOnBoard.Subscribe([this](GearController* gear) { OnGearChangedOnBoard(gear); });
}

engine::Task<> SkipTicketTutorialController::PrepareOpenShop() {
  // The shop fills its slots in the frame it opens.
  co_await engine::NextFrame();
  PurchaseShopController* shop = PurchaseShopController::OpenShop;
  if (!shop) co_return;
  shop->SetButtonRootStatus(false);
  gears.clear();
  for (GearController* gear : shop->GetCurrentGearsInSlots()) gears.emplace_back(gear);
}

void SkipTicketTutorialController::OnGearChangedOnBoard(GearController* gear) {
  if (!gear || std::none_of(gears.begin(), gears.end(), [gear](const auto& shown) { return shown.Get() == gear; }))
    return;
  // Both subscriptions end before the reroll, so a gear change that the reroll might cause cannot
  // enter this method again.
  stateChanged.Reset();
  gearChanged.Reset();
  if (PurchaseShopController* shop = PurchaseShopController::OpenShop) {
    shop->ForceReroll();
    shop->SetButtonRootStatus(true);
  }
  engine::Object::Destroy(&GetGameObject());
}
