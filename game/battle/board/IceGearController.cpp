/*
 * Keeps one gear frozen and counts its turns in combat down to the break. Freezing registers this
 * block with the gear as a freeze enforcer and subscribes to its rotations; each counted step
 * lowers both the steps left and the steps to the next crack. Destruction, whether by the last
 * step or for another reason, is what releases the gear.
 */
#include "game/battle/board/IceGearController.h"

#include <string>

#include "engine/core/Templates.h"
#include "engine/log/Log.h"
#include "game/battle/board/GearController.h"
#include "game/battle/flow/GameStateManager.h"

void IceGearController::Start() {
  // Fewer than two images leaves no crack to show between intact and broken
  // (and would divide by zero): such a template is refused.
  if (crackImageCount < 2) {
    engine::Log::Error("Ice " + GetGameObject().GetName() + " needs at least two crack images, has " +
                       std::to_string(crackImageCount));
    engine::Object::Destroy(&GetGameObject());
    return;
  }
  rotationCrack = 1;
  // Spreads the steps over the cracked images, rounding up: 60 steps and 4 images give (60 + 2) /
  // 3 = 20, so cracks appear at steps 1, 21 and 41 and the ice breaks at step 60.
  rotationCrackMax = (rotationsNeeded + crackImageCount - 2) / (crackImageCount - 1);  // ceiling
  crackOn = 0;
}

IceGearController* IceGearController::FreezeUnder(const std::string& iceTemplate, GearController& gear) {
  const engine::Prefab* prefab = engine::Templates::Find(iceTemplate);
  auto* ice = prefab ? engine::Instantiate<IceGearController>(*prefab, &gear.GetTransform()) : nullptr;
  if (!ice) {
    engine::Log::Error("No ice template " + iceTemplate + " to freeze " + gear.GetGameObject().GetName());
    return nullptr;
  }
  ice->GetTransform().SetLocalPosition({0, 0, 0});
  ice->GetTransform().SetLocalScale({1, 1, 1});
  ice->FreezeGear(gear);
  return ice;
}

void IceGearController::InformationReceived(const std::vector<std::string>& information, GearPeg* peg) {
  if (GearController* gear = GearInformation::TryCreateGearOnPeg(*this, information, peg)) FreezeGear(*gear);
}

void IceGearController::FreezeGear(GearController& gear) {
  gear.AddFreezeEnforcer(this);
  // The handler captures a bare this, so the subscription must not outlive the block; OnDestroy
  // resets it.
  rotatedSubscription = gear.OnGearRotated.Subscribe([this](GearController* turned) { GearRotated(turned); });
  attachedGear = &gear;
}

void IceGearController::GearRotated(GearController* /*gear*/) {
  const GameStateManager* states = GameStateManager::Instance();
  if (!states || states->CurrentGameState() != GameStateManager::GameState::Combat || IsDestroyed()) return;
  // The break is tested before the cracks, so the last step never advances the image.
  if (--rotationsNeeded <= 0) {
    Break();
    return;
  }
  if (--rotationCrack >= 1) return;
  // Stays on the last image once it is reached, keeping the index below crackImageCount.
  crackOn = crackOn + 1 < crackImageCount ? crackOn + 1 : crackOn;
  rotationCrack = rotationCrackMax;
}

void IceGearController::Break() { engine::Object::Destroy(&GetGameObject()); }

void IceGearController::OnDestroy() {
  rotatedSubscription.Reset();
  GearController* gear = attachedGear.Get();
  attachedGear = nullptr;
  // The freeze is lifted with the same pointer that FreezeGear registered, so only this block's
  // hold on the gear is withdrawn.
  if (gear) gear->ReleaseFreeze(this);
}
