#pragma once
// Sharkbite's two special moves: a wave from its own edge across the whole
// field that drags the enemies it catches for a set distance, and an anchor
// thrown at a distant enemy that stuns it, after which Sharkbite dashes along
// the chain to it, knocking back the enemies it passes.
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "engine/tween/Tween.h"
#include "game/battle/skills/BasicSkill.h"
#include "game/battle/troops/TroopAnimationController.h"
#include "game/items/balancing/BalancingComponents.h"

namespace engine {
struct Prefab;
class Transform;
}  // namespace engine

namespace SharkbiteFigures {
// The item's records, or the built-in ones when it has none.
WaveSkillData Wave(const TroopController& troop);
AnchorSkillData Anchor(const TroopController& troop);
// Neither a structure nor a boss is ever caught or pulled.
bool CanBeCaught(const TroopController& troop);
}  // namespace SharkbiteFigures

class WaveSkill final : public BasicSkill {
 public:
  WaveSkill(TroopController& troop, WaveSkillData config, const engine::Prefab* wave);
  void Execute(TroopController& source, std::function<void()> onComplete) override;
  bool ExecutionCondition(TroopController* troop) override;
  // Strictly in front, within ActivationRangeThreshold edge to edge, and catchable.
  bool CheckForPossibleTarget(const TroopController& troop) const;

 private:
  void LaunchWave();

  WaveSkillData _config;
  const engine::Prefab* _wave;
  double _endStartingCooldown;
};

// The wave object: it sweeps to its end at its speed and drags each troop of
// the caught side it meets (once per wave) while the drag stays under its
// distance and inside the camera bounds shrunk by half a unit.
class WaveSkillBehaviour : public engine::Behaviour {
 public:
  static constexpr float HalfWidth = 1;  // world units either side of the wave
  void Launch(bool pushAlly, float speed, float endX, float dragDistance, std::function<void(TroopController*)> onCatch,
              std::function<void(TroopController*)> onRelease);
  size_t Dragged() const { return _troopToPush.size(); }
  bool WasCaught(const TroopController* troop) const;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void CheckPush();
  void UpdatePushedTroops();
  void CatchTroop(TroopController* troop);
  void ReleaseTroop(TroopController* troop);
  void ReleaseAllTroops();
  void CompleteWave();

  bool _pushAlly = false;
  bool _isLaunched = false;
  float _dragDistance = 0;
  std::vector<engine::Ref<TroopController>> _troopToPush;
  std::vector<engine::Ref<TroopController>> _pushedTroop;
  // By instance id: a troop made after a held one died may take its address.
  std::map<int32_t, float> _troopOffsetX, _troopStartDragX;
  std::function<void(TroopController*)> _onCatch, _onRelease;
  engine::Subscription stateChanged_;
};

class AnchorPullSkill final : public Tallowmere::Gameplay::Skills::Skill {
 public:
  enum class State { None = 0, LaunchAnchor = 1, Dash = 2 };
  static constexpr const char* Clip = "Anchor";
  static constexpr float ArrivalDistance = 0.05f;  // world units
  // An anchor never flies slower than this, whatever its curve says.
  static constexpr float MinimumAnchorSpeed = 1;  // world units per second
  AnchorPullSkill(TroopController& troop, AnchorSkillData config, const engine::Prefab* anchor,
                  engine::Transform* throwPoint, engine::AnimationCurve speedCurve);
  void Execute(TroopController& source, std::function<void()> onComplete) override;
  SkillExecution GetSkillExecution() override;
  void Update() override;
  void CleanUp() override;
  void Cancel() override;
  // Strictly in front, MinRange < edge-to-edge gap < MaxRange.
  bool CheckInRange(const TroopController& troop) const;
  State CurrentState() const { return _state; }

 private:
  bool ExecutionCondition();
  engine::Vector3 CalculateTargetPosition() const;
  void RefreshTargetPosition();
  void LaunchAnchor();
  void CCAndLaunchDash();
  void OnDashComplete();
  void EndMove();

  AnchorSkillData _config;
  const engine::Prefab* _anchorPrefab;
  engine::Ref<engine::Transform> _anchorTransform;
  engine::AnimationCurve _anchorSpeedCurve;
  std::vector<engine::Ref<TroopController>> _knockedEnemies;
  double _lastAttackTime = 0;
  engine::Ref<TroopController> _target;
  engine::Vector3 _targetPosition;
  engine::Ref<engine::GameObject> _anchorObject;
  std::function<void()> _onExecutionComplete;
  State _state = State::None;
  double _anchorStartTime = 0;
  int32_t _specialAttackHash;
  ClipEventWait launch_;
  engine::Tween _dash;
};
