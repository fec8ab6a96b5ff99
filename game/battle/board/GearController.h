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
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "engine/tween/Tween.h"
#include "game/items/balancing/BoardBalancing.h"
#include "game/battle/board/IGearHolder.h"
#include "game/battle/board/ScriptableGridData.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/core/utilities/Vector2Int.h"
#include "game/data/records/ItemNames.h"

class BoostController;
class GearDeadzone;
class GearGridController;
class GearPeg;
class GearSellingController;
class GearStoreSlotBase;
class IRewardedVideoButton;

class GearController : public engine::Behaviour, public IGear {
 public:
  using LockType = GearLockType;
  using GameState = GameStateManager::GameState;
  enum class GearType : int32_t { Producer = 0, Spell = 1, Boost = 2, Troop = 3 };
  // Bit flags.
  enum MotionBlockDirection : int32_t { None = 0, Left = 1, Up = 2, Right = 4, Down = 8, All = 15 };
  // What letting a held gear go at a point does.
  enum class PlacementResult : int32_t { Error = 0, Place = 1, Swap = 2, Merge = 3, Sell = 4 };

  static constexpr float DisplayMultiplier = 4;
  // Physics layer of everything the player can press on the board.
  static constexpr int32_t BoardLayer = 10;
  static constexpr int32_t BoardLayerMask = 1 << BoardLayer;
  // Rarity order from which a gear bought from the shop plays the legendary effect.
  static constexpr int32_t LEGEND_EFFECT_ORDER = 4;
  static constexpr float LEGENDARY_SCALE_UP_MULTIPLIER = 1.35f;
  static constexpr float LEGENDARY_SCALE_UP_DURATION = 0.1667f;    // s
  static constexpr float LEGENDARY_SCALE_DOWN_DURATION = 0.3333f;  // s
  // A hold shorter than this, in unscaled seconds, is a tap.
  static constexpr float TapDuration = 0.15f;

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
  // The template of the merge result; empty: the gear cannot merge.
  std::string EvolveGear;
  int32_t RarityOrder = -1;  // the definition's rarity order; -1 without one
  int32_t GoalEntityType = 0;
  engine::Ref<engine::Animator> Anim;  // triggers "Shake" and "Boop"; optional

  // State.
  float TargetRotation = 0;
  int32_t CurrentCost = 0;  // battle coins while offered in the shop; 0 once owned
  int32_t GemCost = 0;      // diamonds (gem gears); 0 once paid
  bool IsRVGear = false;    // offered for a rewarded video
  // The rewarded-video button that buys the gear instead of coins; must
  // outlive the gear's subscription (the shop slot's button).
  IRewardedVideoButton* RewardedADButtonForPurchase = nullptr;
  bool DisableAutoMotion = false;  // a shop slot positions the gear
  float DelayMotion = 0;           // seconds before the return to rest resumes
  engine::Vector2 TargetSize;
  float TargetScale = 1;
  engine::Vector2 RestingPosition;
  engine::Vector2 TargetPosition;
  GearComponent GearData;
  float scoreValue = 0;
  bool selected = false;
  bool Destroyed = false;

  engine::Event<GearController*> OnPurchased;
  engine::Event<GearController*> OnFailedPurchased;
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
  // The gear falls off the board: every lock goes, it leaves its holder, it
  // can no longer be pressed, its own per-frame code stops, and it is gone
  // 5 s later.
  virtual void BreakThis();
  // One fixed step of the gear's simulation; `dt` is the step in game seconds.
  virtual void SimulationStep(float dt);
  // A press picked the gear up (the board's input).
  virtual void OnBeginDrag();
  // Every frame while held and the pointer is down: follows the pointer and
  // shows what a drop there would do.
  void OnDrag();
  // The pointer was released: the drop acts (place, swap, merge, sell, buy).
  void OnEndDrag();
  // What letting go at the point does, with the gear, peg, deadzone or sell
  // area it would act on (each null when none).
  PlacementResult GetPlacementResult(engine::Vector2 worldPosition, GearController*& gear, GearPeg*& peg,
                                     GearDeadzone*& deadzone, GearSellingController*& sellingController);
  // A dragged gear merges into a board gear of the same definition and kind
  // that is owned, mergeable, not frozen and not in a shop slot.
  static bool EvaluateMerge(const GearController& dragged, const GearController& target);
  // Two movable, unfrozen gears swap when both holders allow swaps and
  // neither sits on a locked peg.
  static bool EvaluateGearSwap(const GearController& target, const GearController& dragged);
  // Pays the gear's price (video, diamonds or coins); true when it is the
  // player's now (an owned gear at once). With `placeAfterPurchase` the gear
  // goes onto a free peg.
  bool TryBuy(bool placeAfterPurchase);
  // Replaces this gear by its merge result on its holder, with this gear's
  // power; null when it has no merge result.
  GearController* Evolve();
  // Pays half the cost (rounded half to even) in battle coins and destroys
  // the gear; nothing for a static gear.
  void SellThis();
  // A shop gear let go: it is drawn above the slots while it glides back.
  void ReplaceToStoreSlot(GearStoreSlotBase& slot, engine::Vector2 targetPos);
  // The rewarded video that buys the gear has ended.
  void RewardedADCompleted(bool success);
  // Called on the dragged gear after it merged: `gear1` (this) went into
  // `gear2`, which `newGear` replaced.
  virtual void OnMerge(GearController* newGear, GearController* gear1, GearController* gear2);
  void SetMergeHighlight(bool on) { mergeHighlighted = on; }
  bool MergeHighlighted() const { return mergeHighlighted; }
  void ResetLastDisplayHighlight();
  void SetCost(int32_t cost) { CurrentCost = cost; }
  PlacementResult LastResult() const { return lastResult; }
  // Grows and shrinks once, locked meanwhile (a legendary gear bought from the shop).
  void DoLegendaryScaleEffect();

  // The peg holding the gear, or null when it sits elsewhere or nowhere.
  GearPeg* CurrentPeg() const;

  // Locks, blockers and freeze; owners are compared by identity.
  void AddLock(const void* owner, LockType type, bool allowGearBlockGFX, bool addMergeBlocker);
  void RemoveLock(const void* owner);
  void RemoveTempLocks();
  bool IsBroken() const { return broken; }
  void AddMergeBlocker(const void* owner);
  void RemoveMergeBlocker(const void* owner);
  void AddRotationBlocker(const void* owner);
  void RemoveRotationBlocker(const void* owner);
  void AddFreezeEnforcer(const void* owner);
  void RemoveFreezeEnforcer(const void* owner);
  // Removes the owner's freeze and has the gear recompute its production and looks (a freezing piece going).
  void ReleaseFreeze(const void* owner);
  void AddMovementBlocker(int32_t directions) { AllMotionBlockDirections |= directions; }
  void RemoveMovementBlocker(int32_t directions) { AllMotionBlockDirections &= ~directions; }
  bool IsFrozen() const { return !allFreezeEnforcers.empty(); }
  bool Moveable() const { return allLocks.empty(); }
  bool Mergeable() const { return allMergeBlockers.empty(); }
  bool CanRotate() const { return allRotationBlockers.empty(); }
  bool HasLockOf(const void* owner) const;

  // Buffs: at most one of each runtime kind; false when the gear has the kind already.
  bool TryAddBuff(BoostController* buff);
  void RemoveBuff(BoostController* buff);
  const std::vector<BoostController*>& Buffs() const { return buffs; }

  std::vector<GearPeg*> GetLockPegs() const;
  void SetPegLocks();
  void ClearPegLocks();

  // Rotation spreading: whether a push from `previousPeg` may turn this gear.
  bool ValidateRotation(GearPeg* previousPeg) const;
  static MotionBlockDirection GetMotionDirection(GearPeg* root, GearPeg* target);
  // A producing chain reaching a spinner holds this gear.
  bool IsAttachedToSpinner() const;
  // A refused push swings the gear against it (when its template wiggles).
  void TryWiggle(float rotation);
  // Swings the shown rotation by `punch.z` degrees and back, 5 vibrations,
  // elasticity 0.5; a punch running is completed first.
  void PunchRotation(engine::Vector3 punch, float duration);
  bool IsRotationPunching() const { return rotationPunch.IsActive(); }
  // The animator's "Shake" (a touch on the locked gear).
  void Shake();
  // The animator's "Boop" after `delay` seconds of game time (at once for 0).
  void TriggerBoop(float delay);

  void JumpToPosition();
  // How the board's shown values (scales, fills, turns) follow their targets:
  // a fraction 8 x dt (at most all) of the remaining difference per frame.
  static float EaseToward(float current, float target, float dt) {
    return current + (target - current) * std::clamp(8 * dt, 0.0f, 1.0f);
  }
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
  std::vector<BoostController*> buffs;
  bool mergeHighlighted = false;
  PlacementResult lastResult = PlacementResult::Error;
  engine::Ref<GearController> lastDisplay;
  double timeOfHoldStart = 0;  // unscaled seconds
  engine::Ref<GearStoreSlotBase> preADGearHolder;
  engine::Subscription rewardedSubscription;
  bool scaleEffectRunning = false;  // the per-frame scale easing pauses meanwhile
  char legendaryEffectOwner = 0;    // owns the effect's lock (compared by identity)
  void FailPurchase();
  void Place(GearPeg* peg, GearDeadzone* deadzone);
  void Swap(GearController& gear);
  void Merge(GearController& gear);
  void DestroyGear();
  bool rotationMuted = false;
  bool broken = false;
  engine::Ref<engine::Transform> trackingTransform;
  engine::Vector3 lastCheckedPosition;
  engine::Tween rotationPunch;
  engine::Subscription stateSubscription;
  engine::Subscription purchaseSubscription;
};
