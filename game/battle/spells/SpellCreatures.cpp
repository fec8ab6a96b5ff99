#include "game/battle/spells/SpellCreatures.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"
#include "game/battle/troops/SummonHelper.h"
#include "game/core/utilities/MiscUtility.h"

namespace {

void AfterAnimation(engine::Component& owner, float seconds, std::function<void()> event) {
  engine::Tweens::DelayedCall(seconds, std::move(event), false).SetLink(&owner.GetGameObject());
}

}  // namespace

void SpellEggController::Start() {
  if (!HasPowerOrLeave(*this)) return;
  watch_.Watch(*this, SpellRules::Leave::OutsideCombat);
  AfterAnimation(*this, animationLength, [this] { Open(); });
}

void SpellEggController::Open() {
  std::vector<Tallowmere::Utility::WeightedEntry<const ScriptableTroop*>> weights;
  for (const CharacterWeight& entry : characterProbabilities)
    if (entry.ScriptableCharacter) weights.push_back({entry.Weight, entry.ScriptableCharacter});
  if (weights.empty()) {
    engine::Log::Error(GetGameObject().GetName() + " has no troop to hatch");
  } else {
    const ScriptableTroop* hatched =
        Tallowmere::Utility::MiscUtility::GetWeightedRandomResult(weights, &SpellRules::Draws()).item;
    SummonHelper::Spawn(*hatched, true, power_, GetTransform().Position(), nullptr);
  }
  engine::Object::Destroy(&GetGameObject());
}

void SpellRaiseUndeadSpinnerController::Initialize(float percent, engine::Vector2 enemyPosition) {
  GetTransform().SetPosition(engine::Vector3(enemyPosition) + engine::Vector3{0, offset, 0});
  if (rotationHelper) rotationHelper->Rotate({0, 0, SpellRules::Range(0.0f, 360.0f)});
  percentChance = percent;
}

void SpellRaiseUndeadSpinnerController::Start() {
  if (!HasPowerOrLeave(*this)) return;
  AfterAnimation(*this, animationLength, [this] { OnRotationFinished(); });
}

void SpellRaiseUndeadSpinnerController::OnRotationFinished() {
  const float angle = actualRotator ? std::fmod(actualRotator->EulerAngles().z + 360.0f, 360.0f) : 0.0f;
  if (summonCharacter && angle > (1 - percentChance) * 360) {
    const engine::Vector3 at = GetTransform().Position() - engine::Vector3{0, offset, 0};
    SummonHelper::Spawn(*summonCharacter, true, power_, at, nullptr);
    if (groundBurst) engine::Instantiate(*groundBurst, at);
  }
  engine::Object::Destroy(&GetGameObject());
}
