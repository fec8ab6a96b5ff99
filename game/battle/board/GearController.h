#pragma once
// The base of every gear that can stand on the board: identity and balancing,
// the holder it sits in, the owners that lock it, block its merges and its
// rotation or freeze it, its blocked push directions, its reactions to the
// battle state and the events others follow.
//
// Simulation and presentation are apart: everything that decides production
// (state checks, spinner turns, counters, bursts) runs in `SimulationStep`,
// which the board calls once per fixed step for every gear on a peg, in the
// board's column-major order; the eased position, scale, grey-out and shown
// rotation follow in the frame's Update and LateUpdate and decide nothing.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "game/battle/board/BoardBalancing.h"
#include "game/battle/board/IGearHolder.h"
#include "game/battle/board/ScriptableGridData.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/core/utilities/Vector2Int.h"
#include "game/items/ItemNames.h"

class GearPeg;
class GearGridController;

class GearController : public engine::Behaviour, public IGear {
 public:
  using LockType = GearLockType;
  using GameState = GameStateManager::GameState;
  enum class GearType : int32_t { Producer = 0, Spell = 1, Boost = 2, Troop = 3 };
  // Bit flags.
  enum MotionBlockDirection : int32_t { None = 0, Left = 1, Up = 2, Right = 4, Down = 8, All = 15 };

  static constexpr float DisplayMultiplier = 4;
  // Physics layer of everything the player can press on the board.
  static constexpr int32_t BoardLayer = 10;
  static constexpr int32_t BoardLayerMask = 1 << BoardLayer;

  // Template values.
  ItemNames gearName = ItemNames::UNDEFINED;  // keys the balancing figures
  bool canAcceptTempLocks = true;
  bool wiggleOnFailedRotation = false;
  bool Static = false;
  int32_t AllMotionBlockDirections = None;
  std::vector<Vector2Int> AdditionalPegLocks;
  bool OverrideDisplayValue = false;
  std::string OverrideDisplay;
  std::string ScriptableGearId;  // the definition the gear was made from; empty for bare templates
  int32_t GoalEntityType = 0;

  // State.
  float TargetRotation = 0;
  int32_t CurrentCost = 0;
  float TargetScale = 1;
  engine::Vector2 RestingPosition;
  engine::Vector2 TargetPosition;
  GearComponent GearData;
  float scoreValue = 0;
  bool selected = false;
  bool Destroyed = false;

  engine::Event<GearController*> OnPurchased;
  engine::Event<GearController*, bool> OnSelectionStatusChanged;
  engine::Event<GearController*> OnGearRotated;
  engine::Event<GearController*> OnTempLocksCleared;
  engine::Event<bool> OnFrozenStatusChanged;

  // IGear
  double Power() const override { return power; }
  void SetPower(double value) override { power = value; }

  // Virtual operations, in the order derived kinds know them.
  virtual int32_t CalculationPrioirtyHigherFirst() const { return 0; }
  virtual GearType GetGearType() const = 0;
  virtual bool CanBeFrozen() const = 0;
  virtual bool RotateWithNeighbors() const { return true; }
  IGearHolder* CurrentGearHolder() const { return currentGearHolder; }
  virtual void SetCurrentGearHolder(IGearHolder* holder);
  // The holder is being destroyed: forget it without telling it.
  void LoseHolder() { currentGearHolder = nullptr; }
  virtual bool JumpToTargetRotationOnPlacement() const { return true; }
  virtual std::string GetProductionDisplayString() const;
  virtual void CheckVariableStates();
  virtual float GetScoreValue(float currentScoreValue) const;
  virtual void StateChanged(GameState state);
  virtual void Rotate(float rotation, GearPeg* startingPeg, GearPeg* previousPeg);
  // One fixed step of the gear's simulation; `dt` is the step in game seconds.
  virtual void SimulationStep(float dt);
  // A press picked the gear up (the board's input).
  virtual void OnBeginDrag();

  // The peg holding the gear, or null when it sits elsewhere or nowhere.
  GearPeg* CurrentPeg() const;

  // Locks, blockers and freeze; owners are compared by identity.
  void AddLock(const void* owner, LockType type, bool allowGearBlockGFX, bool addMergeBlocker);
  void RemoveLock(const void* owner);
  void RemoveTempLocks();
  void AddMergeBlocker(const void* owner);
  void RemoveMergeBlocker(const void* owner);
  void AddRotationBlocker(const void* owner);
  void RemoveRotationBlocker(const void* owner);
  void AddFreezeEnforcer(const void* owner);
  void RemoveFreezeEnforcer(const void* owner);
  void AddMovementBlocker(int32_t directions) { AllMotionBlockDirections |= directions; }
  void RemoveMovementBlocker(int32_t directions) { AllMotionBlockDirections &= ~directions; }
  bool IsFrozen() const { return !allFreezeEnforcers.empty(); }
  bool Moveable() const { return allLocks.empty(); }
  bool Mergeable() const { return allMergeBlockers.empty(); }
  bool CanRotate() const { return allRotationBlockers.empty(); }
  bool HasLockOf(const void* owner) const;
  bool HasLockBlockerGraphic() const { return lockGraphic; }

  std::vector<GearPeg*> GetLockPegs() const;
  void SetPegLocks();
  void ClearPegLocks();

  // Rotation spreading: whether a push from `previousPeg` may turn this gear.
  bool ValidateRotation(GearPeg* previousPeg) const;
  static MotionBlockDirection GetMotionDirection(GearPeg* root, GearPeg* target);
  // A producing chain reaching a spinner holds this gear.
  bool IsAttachedToSpinner() const;
  void TryWiggle(float rotation);
  // Wiggles so far (the rotation punch of a refused push).
  int32_t WiggleCount() const { return wiggles; }

  void JumpToPosition();
  // The scene node whose movement the gear and its resting place follow (its peg); null for none.
  void SetTrackingTransform(engine::Transform* transform);
  void SetStaticStatus(bool isStatic);
  // The board's fan-out after any peg change; kinds that refresh on board changes extend it.
  virtual void OnGearChanged() { pendingVariableStateCheck = true; }
  void MuteRotateAudio(bool mute) { rotationMuted = mute; }
  bool RotationAudioMuted() const { return rotationMuted; }
  float CurrentRotation() const { return rotationValue; }
  float TargetGrayscale() const { return targetGrayscale; }
  int32_t SellValue() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;
  // The shown scale eases toward the holder's (1 while held).
  void DoScale(float dt);
  // The shown rotation eases toward the target; spinners turn in their step instead.
  virtual void UpdateRotation(float dt);

  IGearHolder* currentGearHolder = nullptr;
  float rotationValue = 0;
  float targetGrayscale = 0;
  float currentGrayscale = 0;
  bool pendingVariableStateCheck = false;
  double power = -1;

 private:
  std::vector<const void*> allFreezeEnforcers;
  std::vector<std::pair<const void*, LockType>> allLocks;
  std::vector<const void*> allMergeBlockers;
  std::vector<const void*> allRotationBlockers;
  bool lockGraphic = false;
  bool rotationMuted = false;
  engine::Ref<engine::Transform> trackingTransform;
  engine::Vector3 lastCheckedPosition;
  int32_t wiggles = 0;
  engine::Subscription stateSubscription;
};
