#pragma once
// Skills that end a weakened opponent by hurling it off the field: the wolf
// boss's swipe combo and MrD's grab. A thrown troop dies first, through the
// normal death path (its kill event, kill value and side list), so its fight
// can end while it flies; only its look is hung on a carrier that flies up and
// away and is destroyed with it after a second.
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/event/Event.h"
#include "engine/fx/ParticleSystem.h"
#include "game/battle/skills/BasicSkill.h"
#include "game/items/balancing/TroopComponents.h"

class IAttackAudioProvider;

namespace ThrowHelper {
constexpr float FlightTime = 1;  // game seconds the carrier flies before it is destroyed
// Kills the troop through its death path and hangs its look on a new carrier
// at its place (under `parent` when given); the carrier, or null without a look.
engine::GameObject* Grab(TroopController& troop, engine::Transform* parent = nullptr,
                         const engine::Prefab* carrierTemplate = nullptr);
// Flies the carrier by `offset` over FlightTime with an out-sine ease, then destroys it.
void Fly(engine::GameObject& carrier, engine::Vector3 offset);
}  // namespace ThrowHelper

// Swipes in cycles of four, the last two critical; every troop a swipe leaves
// alive at or below ExecuteThreshold of its health is thrown toward -x (the
// wolf's own look of the throw, whichever side it fights for).
class FurySwipesSkill : public BasicSkill {
 public:
  FurySwipesSkill(TroopController& troop, double power, engine::ParticleSystem* swipeSystem, float executeThreshold);
  void Execute(TroopController& source, std::function<void()> onComplete) override;
  virtual void OnAttackHit();
  int32_t SwipeNumber() const { return _swipeNumber; }

 private:
  void LaunchTarget(TroopController& troop);

  std::vector<TroopController*> _troopsHitListNonAlloc;
  engine::Ref<engine::ParticleSystem> _swipeSystem;
  float _percentThreshold;
  int32_t _swipeNumber = 0;
  IAttackAudioProvider* _attackAudioProvider;
};

// MrD grabs the first weakened opponent in front of it within reach (at most
// twice a second, once per cooldown) and throws it at its clip's hit.
class PityTheFoolSkill : public Tallowmere::Gameplay::Skills::Skill {
 public:
  static constexpr float _checkInterval = 0.5f;  // game seconds between scans

  PityTheFoolSkill(TroopController& troop, const MrDComponent& data, engine::Transform* yeetRootTransform,
                   const engine::Prefab* yeetRootPrefab);
  void Execute(TroopController& source, std::function<void()> onComplete) override;
  SkillExecution GetSkillExecution() override;
  bool CanExecute();

 private:
  void Throw();
  void OnCompleted();

  engine::Ref<engine::Transform> _yeetRootTransform;
  const engine::Prefab* _yeetRootPrefab;
  float _executionThreshold, _executionRange, _cooldown;
  engine::Ref<TroopController> _targetTroopController;
  engine::Ref<engine::GameObject> _carrier;
  double _lastExecutionCheck = 0, _lastExecution = 0;  // game seconds
  std::function<void()> _onExecutionComplete;
  engine::Subscription _hit, _completed;
};
