/*
 * Runs spells that travel to a target and spend themselves on it. The ally pickups share one
 * flight, and their subclasses supply the figures, the flag that tells who has eaten already, and
 * the effect. The pepper reserves its enemy through IncomingPepper, so that two peppers don't go
 * for the same one. The watering can is driven by tweens instead of Update: fly, boost, undo the
 * boost, exit, destroy. A change of battle state can end a spell early, so the pepper and the can
 * give back in OnDestroy what they hold on others.
 */
#include "game/battle/spells/SpellPickups.h"

#include <vector>

#include "engine/time/Time.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/battle/board/GearGridController.h"
#include "game/battle/board/GearSpawnerController.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/effects/GroundEffects.h"
#include "game/core/utilities/AudioSourceVariable.h"
#include "game/core/utilities/UsefulExtensions.h"

namespace {

constexpr float EatDistance = 0.1f;

// The sound plays on where it is and ends 2 s later, apart from the spell that dies now.
void LeaveSound(engine::Ref<AudioSourceVariable>& sound) {
  if (!sound) return;
  // Detached before the caller destroys the spell, since a child would be destroyed with its
  // parent and the sound cut off.
  sound->GetTransform().SetParent(nullptr, true);
  sound->Play();
  engine::Object::Destroy(&sound->GetGameObject(), 2);
}

}  // namespace

void SpellAllyPickup::Start() {
  startingPosition = GetTransform().Position();
  watch_.Watch(*this, SpellRules::Leave::OutsideCombat);
  TakeFigures();
}

void SpellAllyPickup::Update() {
  // The loop has no break, so the last ally without the effect wins. If none is found, an ally
  // that already has it stays the target, lerp returns to 0 each frame and the pickup waits at
  // startingPosition.
  if (!targetCharacter || Has(*targetCharacter)) {
    lerp = 0;
    for (TroopController* ally : SpellRules::Allies())
      if (!Has(*ally)) targetCharacter = ally;
  }
  if (!targetCharacter) return;
  const engine::Vector3 target = targetCharacter->Position();
  GetTransform().SetPosition(engine::Vector3::LerpUnclamped(startingPosition, target, std::clamp(lerp, 0.0f, 1.0f)));
  // Advanced after the move, so the first frame is spent at the start. With frames of 0.125 s the
  // fractions are 0, 0.5 and 1, and a distant ally eats the pickup on the third frame.
  lerp += engine::Time::deltaTime() * 4;
  if (engine::Vector3::Distance(GetTransform().Position(), target) >= EatDistance || Has(*targetCharacter)) return;
  Eat(*targetCharacter);
  LeaveSound(chompSource);
  engine::Object::Destroy(&GetGameObject());
}

void SpellHaunchOfMeatPowerupController::TakeFigures() {
  _data = SpellRules::Figures<HaunchOfMeatComponent>(ItemNames::GearHaunchOfMeat);
}
bool SpellHaunchOfMeatPowerupController::Has(const TroopController& troop) const { return troop.HasMeat; }
void SpellHaunchOfMeatPowerupController::Eat(TroopController& troop) {
  troop.EatMeat(_data.HealthMultiplier, _data.KnockbackAddition);
}

void SpellStarPowerupController::TakeFigures() { _data = SpellRules::Figures<StarComponent>(ItemNames::GearStar); }
bool SpellStarPowerupController::Has(const TroopController& troop) const { return troop.HasStar; }
void SpellStarPowerupController::Eat(TroopController& troop) {
  // The troop takes damage before health and speed, unlike the figures' order.
  troop.EatStar(_data.Duration, _data.DamageMultiplier, _data.HealthMultiplier, _data.SpeedMultiplier);
}

void SpellPainPepperController::Start() {
  if (!HasPowerOrLeave(*this)) return;
  _dOTComponent = SpellRules::Figures<DOTComponent>(ItemNames::GearPepper);
  _damage = SpellRules::Damage(ItemNames::GearPepper, power_);
  startingPosition = GetTransform().Position();
  watch_.Watch(*this, SpellRules::Leave::OutsideCombat);
}

void SpellPainPepperController::Choose() {
  lerp = 0;
  if (targetCharacter) targetCharacter->IncomingPepper = false;
  targetCharacter = nullptr;
  const float x = GetTransform().Position().x;
  for (TroopController* enemy : SpellRules::Enemies())
    if (!enemy->HasPepper && !enemy->IncomingPepper && std::abs(enemy->Position().x - x) < Reach)
      targetCharacter = enemy;
  if (targetCharacter) targetCharacter->IncomingPepper = true;
}

void SpellPainPepperController::Update() {
  if (!targetCharacter || targetCharacter->HasPepper) Choose();
  if (!targetCharacter) return;
  const engine::Vector3 target = targetCharacter->Position();
  // Here lerp is a distance, not a fraction: 0.2 s after the choice it is 2 units from
  // startingPosition toward the enemy, and MoveTowards stops at the target.
  GetTransform().SetPosition(engine::Vector3::MoveTowards(startingPosition, target, lerp));
  lerp += engine::Time::deltaTime() * 10;
  if (engine::Vector3::Distance(GetTransform().Position(), target) >= EatDistance) return;
  if (flamingDOTController) {
    engine::GameObject* burn = engine::Instantiate(*flamingDOTController, target);
    if (auto* dot = burn->GetComponent<SimpleDOTController>()) {
      dot->Initialize(_dOTComponent.DamagePerSecondMultiplier, _dOTComponent.DamageOverTimeDuration,
                      _dOTComponent.DamageOverTimeTick, _damage, "Pepper", false);
      (void)dot->Attach(*targetCharacter);
    }
  }
  // Set before the object is destroyed so that OnDestroy leaves IncomingPepper alone; by then the
  // mark may belong to another pepper.
  eaten_ = true;
  targetCharacter->IncomingPepper = false;
  targetCharacter->EatPepper();
  LeaveSound(chompSource);
  engine::Object::Destroy(&GetGameObject());
}

void SpellPainPepperController::OnDestroy() {
  if (!eaten_ && targetCharacter) targetCharacter->IncomingPepper = false;
}

void SpellWateringCanController::Start() {
  std::vector<GearController*> gears;
  if (GearGridController* board = GearGridController::Instance()) board->GetAllGearsOnBoard(gears);
  _data = SpellRules::Figures<WateringCanComponent>(ItemNames::GearWateringCan);
  // Shuffling with the spell stream and then taking the first match gives a random producer; other
  // watering cans are passed over.
  UsefulExtensions::Shuffle(gears, SpellRules::Draws());
  if (!watch_.Watch(*this, SpellRules::Leave::OnAnyChange)) return;
  for (GearController* gear : gears) {
    auto* producer = dynamic_cast<GearSpawnerController*>(gear);
    if (producer && gear->gearName != ItemNames::GearWateringCan) {
      targetController = producer;
      break;
    }
  }
  if (!targetController) {
    engine::Object::Destroy(&GetGameObject());
    return;
  }
  engine::DOMove(GetTransform(), targetController->GetTransform().Position() + offset, motionTime).OnComplete([this] {
    Water();
  });
}

void SpellWateringCanController::Water() {
  if (!targetController) return;
  isWatering = true;
  targetController->AddExternalProductionModifier(this, _data.BoostMultiplier);
  engine::Tweens::DelayedCall(
      _data.BoostDuration,
      [this] {
        isWatering = false;
        if (targetController) targetController->RemoveExternalProductionMultiplier(this);
        engine::Tweens::DelayedCall(
            exitLength, [this] { OnExitAnimationCompleted(); }, false)
            .SetLink(&GetGameObject());
      },
      false)
      .SetLink(&GetGameObject());
}

void SpellWateringCanController::OnExitAnimationCompleted() { engine::Object::Destroy(&GetGameObject()); }

void SpellWateringCanController::OnDestroy() {
  // The move tween is not linked to the object, so it is killed here before its callback could
  // reach a dead can. The boost is removed here as well because a state change can end the can in
  // the middle of it.
  engine::Tweens::Kill(&GetTransform());
  if (targetController) targetController->RemoveExternalProductionMultiplier(this);
}
