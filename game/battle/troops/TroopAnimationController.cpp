#include "game/battle/troops/TroopAnimationController.h"

namespace {
const int32_t kHit = engine::Animator::StringToHash("Hit");
const int32_t kHeal = engine::Animator::StringToHash("Heal");
}  // namespace

TroopAnimationController::TroopAnimationController() {
  speedChanged_ = _valueMultiplierHelper.OnMultiplierChanged.Subscribe([this](float value) {
    if (animator) animator->speed = value;
  });
}

void TroopAnimationController::Awake() {
  if (!animator) animator = GetComponent<engine::Animator>();
}

void TroopAnimationController::SetInteger(int32_t hash, int32_t value) {
  if (animator) animator->SetInteger(hash, value);
}
void TroopAnimationController::SetBool(int32_t hash, bool value) {
  if (animator) animator->SetBool(hash, value);
}
void TroopAnimationController::SetTrigger(int32_t hash) {
  if (animator) animator->SetTrigger(hash);
}
void TroopAnimationController::ResetTrigger(const std::string& name) {
  if (animator) animator->ResetTrigger(name);
}
void TroopAnimationController::Hit() { SetTrigger(kHit); }
void TroopAnimationController::Heal() { SetTrigger(kHeal); }

void TroopAnimationController::OnAnimationEvent(const engine::AnimationEvent& event) {
  if (event.functionName == "AttackAnimationHit")
    AttackAnimationHit();
  else if (event.functionName == "AttackAnimationCompleted")
    AttackAnimationCompleted();
}
