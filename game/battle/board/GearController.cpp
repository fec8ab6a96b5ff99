/*
 * Carries the behaviour gears share: moving between holders, keeping locks and blockers per owner,
 * deciding whether a push may turn the gear, and animating it. A board change sets a flag, and the
 * next SimulationStep answers it by checking whether the gear's chain is driven, which sets the
 * grey-out target and may free temporary locks. Update and LateUpdate then bring the shown
 * position, scale and rotation toward targets set elsewhere. Owners are bare pointers used only
 * for comparison, so a lock or blocker has to be removed with the same pointer that added it.
 */
#include "game/battle/board/GearController.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/physics/Collider2D.h"
#include "engine/time/Time.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/battle/board/BoostController.h"
#include "game/battle/board/GearGridController.h"
#include "game/battle/board/GearInputController.h"
#include "game/battle/board/GearLockDisplayController.h"
#include "game/battle/board/GearPeg.h"
#include "game/battle/board/GearSpawnerController.h"
#include "game/battle/board/GearStoreSlotBase.h"
#include "game/battle/board/IBoardBattleContext.h"
#include "game/core/pools/ResourceManager.h"
#include "game/meta/collection/ScriptableGear.h"

namespace {
template <class T>
bool Contains(const std::vector<T>& list, const T& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}
// The result tells whether the item was present; RemoveFreezeEnforcer relies on it to raise no
// event for an owner that held no freeze.
template <class T>
bool Erase(std::vector<T>& list, const T& item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}
float MoveToward(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
}  // namespace

void GearController::Awake() {
  GearData = BoardBalancing::Gear(gearName);
  scoreValue = GearData.ProductionAddition;
  // A new gear starts just above the view's centre and glides to its holder.
  engine::Vector2 camera;
  GearGridController* board = GearGridController::Instance();
  if (board && board->BattleContext() && board->BattleContext()->TryGetCameraPosition(camera))
    RestingPosition = {camera.x, camera.y + 1.5f};
  else
    RestingPosition = {0, 1.5f};
  TargetPosition = RestingPosition;
  // The first purchase marks the definition as seen by the player.
  purchaseSubscription = OnPurchased.Subscribe([this](GearController*) {
    // Resetting the subscription inside its own handler makes this a one-time reaction.
    purchaseSubscription.Reset();
    if (!ScriptableGearId.empty()) ScriptableGear::TriggerHasBeenShown(ScriptableGearId);
  });
}

void GearController::Start() {
  if (GameStateManager* states = GameStateManager::Instance())
    stateSubscription = states->OnStateChanged.Subscribe([this](GameState state) { StateChanged(state); });
  CheckVariableStates();
}

void GearController::OnDestroy() {
  stateSubscription.Reset();
  Destroyed = true;
  if (GearGridController* board = GearGridController::Instance()) board->RemoveHighlighter(this);
  // At the end of a battle gears go without touching the board.
  GameStateManager* states = GameStateManager::Instance();
  const bool battleOver = states && (states->CurrentGameState() == GameState::FailGame ||
                                     states->CurrentGameState() == GameState::WinGame);
  if (!battleOver) SetCurrentGearHolder(nullptr);
}

GearPeg* GearController::CurrentPeg() const { return dynamic_cast<GearPeg*>(currentGearHolder); }

void GearController::SetCurrentGearHolder(IGearHolder* holder) {
  if (currentGearHolder) {
    // The peg locks are found from the current peg, so they must be cleared while the old holder
    // is still set. The holder is then forgotten before RemoveGear, so code reached from that call
    // already sees the gear as unheld.
    ClearPegLocks();
    IGearHolder* old = currentGearHolder;
    currentGearHolder = nullptr;
    old->RemoveGear(this);
  }
  TargetScale = 1;
  currentGearHolder = holder;
  if (!holder) return;
  // Needs the new holder in place, because the pegs to lock are counted from its position on the
  // board.
  SetPegLocks();
  TargetScale = holder->ScaleMultiplier();
  holder->AddGear(this);
  if (dynamic_cast<GearStoreSlotBase*>(holder)) GetTransform().SetParent(&holder->HolderObject().GetTransform(), true);
  if (JumpToTargetRotationOnPlacement()) TargetRotation = rotationValue = holder->DefaultRotation();
}

std::string GearController::GetProductionDisplayString() const {
  if (OverrideDisplayValue) return OverrideDisplay;
  // A scoreValue of 2.5 is shown as "10", since the display multiplies by 4 before rounding.
  return std::to_string(engine::Mathf::RoundToInt(static_cast<double>(scoreValue * DisplayMultiplier)));
}

// A gear off the board keeps its grey-out target and its locks. On a peg, a driven chain brings
// the colour back and releases temporary locks, while an undriven one only greys the gear and adds
// no lock.
void GearController::CheckVariableStates() {
  if (!CurrentPeg()) return;
  if (IsAttachedToSpinner()) {
    targetGrayscale = 0;
    RemoveTempLocks();
  } else {
    targetGrayscale = 1;
  }
}

float GearController::GetScoreValue(float currentScoreValue) const {
  return IsFrozen() ? currentScoreValue : currentScoreValue + scoreValue;
}

void GearController::StateChanged(GameState state) {
  // Both values are set together so the gear snaps to the holder's angle; changing only the target
  // would make it turn there visibly.
  if (state == GameState::Combat && currentGearHolder)
    rotationValue = TargetRotation = currentGearHolder->DefaultRotation();
}

void GearController::Rotate(float rotation, GearPeg* startingPeg, GearPeg* /*previousPeg*/) {
  if (!ValidateRotation(startingPeg)) return;
  TargetRotation += rotation;
  OnGearRotated.Invoke(this);
}

void GearController::BreakThis() {
  if (broken) return;
  // Set before any event or holder call below, so a nested call to BreakThis returns at once. The
  // lock loop ends because AddLock keeps one entry per owner and each pass removes the last one.
  broken = true;
  while (!allLocks.empty()) RemoveLock(allLocks.back().first);
  OnTempLocksCleared.Invoke(this);
  SetCurrentGearHolder(nullptr);
  if (auto* collider = GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
  SetEnabled(false);
  // Long enough for the fall to leave the view.
  engine::Object::Destroy(&GetGameObject(), 5);
}

void GearController::SimulationStep(float /*dt*/) {
  // The flag folds several board changes between two steps into a single chain search.
  if (pendingVariableStateCheck) {
    CheckVariableStates();
    pendingVariableStateCheck = false;
  }
}

bool GearController::HasLockOf(const void* owner) const {
  return std::any_of(allLocks.begin(), allLocks.end(), [&](const auto& lock) { return lock.first == owner; });
}

void GearController::AddLock(const void* owner, LockType type, bool allowGearBlockGFX, bool addMergeBlocker) {
  // An owner holds at most one lock, and a second request is ignored even if its type differs. The
  // early returns also skip the merge blocker and the graphic.
  if (type == LockType::NotLocked || HasLockOf(owner)) return;
  if (type == LockType::TempLocked && !canAcceptTempLocks) return;
  // The graphic is requested only by the first lock, so further owners do not stack more of them
  // on the gear.
  if (allowGearBlockGFX && allLocks.empty())
    if (auto* pools = Tallowmere::Managers::ResourceManager::Instance())
      if (engine::GameObject* graphic =
              pools->SpawnFromPool(GearLockDisplayController::PoolTag, GetTransform().Position(), nullptr))
        if (auto* display = graphic->GetComponent<GearLockDisplayController>()) display->Initialize(*this);
  allLocks.emplace_back(owner, type);
  selected = false;
  if (addMergeBlocker) AddMergeBlocker(owner);
  if (GearGridController* board = GearGridController::Instance()) board->RemoveHighlighter(this);
}

void GearController::RemoveLock(const void* owner) {
  auto it = std::find_if(allLocks.begin(), allLocks.end(), [&](const auto& lock) { return lock.first == owner; });
  if (it == allLocks.end()) return;
  // Merge blockers share the owner key with locks, so this also drops one that the same owner
  // added separately through AddMergeBlocker.
  RemoveMergeBlocker(owner);
  allLocks.erase(it);
}

void GearController::RemoveTempLocks() {
  // Walking backwards keeps the remaining indices valid while RemoveLock erases entries. The event
  // below is raised even when there was no temporary lock to remove.
  for (size_t i = allLocks.size(); i-- > 0;)
    if (allLocks[i].second == LockType::TempLocked) RemoveLock(allLocks[i].first);
  OnTempLocksCleared.Invoke(this);
}

void GearController::AddMergeBlocker(const void* owner) {
  if (Contains(allMergeBlockers, owner)) return;
  allMergeBlockers.push_back(owner);
  if (GearGridController* board = GearGridController::Instance()) board->RemoveHighlighter(this);
}

void GearController::RemoveMergeBlocker(const void* owner) { Erase(allMergeBlockers, owner); }

void GearController::AddRotationBlocker(const void* owner) {
  if (!Contains(allRotationBlockers, owner)) allRotationBlockers.push_back(owner);
}

void GearController::RemoveRotationBlocker(const void* owner) { Erase(allRotationBlockers, owner); }

void GearController::AddFreezeEnforcer(const void* owner) {
  if (Contains(allFreezeEnforcers, owner)) return;
  allFreezeEnforcers.push_back(owner);
  // Listeners hear only the change between frozen and free. With two owners, the first raises
  // true, the second nothing; removing one raises nothing, and removing the last raises false.
  if (allFreezeEnforcers.size() == 1) OnFrozenStatusChanged.Invoke(true);
}

void GearController::RemoveFreezeEnforcer(const void* owner) {
  if (!Erase(allFreezeEnforcers, owner)) return;
  if (allFreezeEnforcers.empty()) OnFrozenStatusChanged.Invoke(false);
}

void GearController::ReleaseFreeze(const void* owner) {
  // The freeze has to go first: IsAttachedToSpinner returns false for a frozen gear, so an earlier
  // check would still grey it out.
  RemoveFreezeEnforcer(owner);
  if (auto* updater = dynamic_cast<IGearProductionUpdater*>(this)) updater->TriggerPendingValueUpdate();
  CheckVariableStates();
}

bool GearController::TryAddBuff(BoostController* buff) {
  // Compares runtime classes, so two different buff objects of the same class count as duplicates.
  // The list holds plain pointers, so a buff must be removed before it is destroyed.
  for (const BoostController* each : buffs)
    if (typeid(*each) == typeid(*buff)) return false;
  buffs.push_back(buff);
  return true;
}

void GearController::RemoveBuff(BoostController* buff) { Erase(buffs, buff); }

std::vector<GearPeg*> GearController::GetLockPegs() const {
  std::vector<GearPeg*> pegs;
  GearPeg* peg = CurrentPeg();
  GearGridController* board = GearGridController::Instance();
  Vector2Int index;
  if (!peg || !board || AdditionalPegLocks.empty() || !board->TryGetIndexFromPeg(peg, index)) return pegs;
  // Offsets are relative to the gear's own peg, and places where PegAt finds none are skipped. The
  // list is worked out anew for both locking and unlocking, so changing AdditionalPegLocks while
  // the gear is placed would unlock other pegs than were locked.
  for (Vector2Int offset : AdditionalPegLocks)
    if (GearPeg* locked = board->PegAt(index.x + offset.x, index.y + offset.y)) pegs.push_back(locked);
  return pegs;
}

void GearController::SetPegLocks() {
  for (GearPeg* peg : GetLockPegs()) peg->AddPegLock(this);
}

void GearController::ClearPegLocks() {
  for (GearPeg* peg : GetLockPegs()) peg->RemovePegLock(this);
}

// Tells on which side of root the target lies, with y growing downwards: from root (3,2), target
// (3,1) is Up and (4,2) is Right. Diagonal pegs and pegs not on the board give None; the same peg
// twice gives Left.
GearController::MotionBlockDirection GearController::GetMotionDirection(GearPeg* root, GearPeg* target) {
  GearGridController* board = GearGridController::Instance();
  Vector2Int a, b;
  if (!board || !board->TryGetIndexFromPeg(root, a) || !board->TryGetIndexFromPeg(target, b)) return None;
  if (a.y == b.y) return b.x <= a.x ? Left : Right;
  if (a.x == b.x) return b.y <= a.y ? Up : Down;
  return None;
}

bool GearController::ValidateRotation(GearPeg* previousPeg) const {
  if (!CanRotate()) return false;
  if (!currentGearHolder) return true;
  GearPeg* own = CurrentPeg();
  if (own && AllMotionBlockDirections != None) {
    const int32_t direction = GetMotionDirection(own, previousPeg);
    // The push is refused when its side is among the blocked bits. With Left and Right blocked
    // (5), a push from the left gives 1 & ~5 = 0 and is refused, while one from above gives 2 and
    // passes. None is 0 as well, so a gear with any blocked side also refuses pushes from pegs not
    // in line with it.
    if ((direction & ~AllMotionBlockDirections) == 0) return false;
  }
  return true;
}

bool GearController::IsAttachedToSpinner() const {
  GearPeg* peg = CurrentPeg();
  GearGridController* board = GearGridController::Instance();
  if (!peg || !board || IsFrozen()) return false;
  return GearGridController::ChainIsDriven(board->FindChain(peg), board->GetAllPegsAroundSpinners(nullptr));
}

void GearController::TryWiggle(float rotation) {
  if (wiggleOnFailedRotation) PunchRotation({0, 0, rotation >= 0 ? 10.0f : -10.0f}, 1);
}

void GearController::PunchRotation(engine::Vector3 punch, float duration) {
  if (rotationPunch.IsActive()) rotationPunch.Kill(true);
  // The punch is presentation: it swings the shown rotation and settles back.
  rotationPunch = engine::DOPunch(
                      [this, last = 0.0f](engine::Vector3 value) mutable {
                        // Only the change since the last callback is added, so real turns made
                        // during the punch are kept. Swing values 4, -2, 0 add 4, -6 and 2, which
                        // sum to zero. The target moves along, otherwise UpdateRotation would pull
                        // against the swing.
                        const float delta = value.z - last;
                        last = value.z;
                        rotationValue += delta;
                        TargetRotation += delta;
                        GetTransform().SetLocalEulerAngles({0, 0, rotationValue});
                      },
                      punch, duration, 5, 0.5f)
                      .SetLink(this);
}

void GearController::Shake() {
  if (Anim) Anim->SetTrigger("Shake");
}

void GearController::TriggerBoop(float delay) {
  if (!Anim) return;
  if (delay <= 0) {
    Anim->SetTrigger("Boop");
    return;
  }
  engine::Tweens::DelayedCall(delay, [animator = Anim] {
    if (animator) animator->SetTrigger("Boop");
  }, false).SetLink(this);
}

void GearController::JumpToPosition() {
  TargetPosition = RestingPosition;
  GetTransform().SetPosition({RestingPosition.x, RestingPosition.y, 0});
}

void GearController::SetStaticStatus(bool isStatic) {
  Static = isStatic;
  if (GearGridController* board = GearGridController::Instance()) board->RemoveHighlighter(this);
}

// Dividing by 2.0 keeps the half for the rounding: a cost of 7 gives 3.5 and sells for 4, while a
// cost of 5 gives 2.5 and sells for 2.
int32_t GearController::SellValue() const { return engine::Mathf::RoundToInt(GearData.Cost / 2.0); }

void GearController::DoScale(float dt) {
  engine::Transform& transform = GetTransform();
  const float scale = transform.LocalScale().x;
  if (scaleEffectRunning) return;
  // A held gear over a valid drop shows at full size.
  const float target = selected && lastResult != PlacementResult::Error ? 1.0f : TargetScale;
  const float s = EaseToward(scale, target, dt);
  transform.SetLocalScale({s, s, s});
}

void GearController::Update() {
  const float dt = engine::Time::deltaTime();
  engine::Transform& transform = GetTransform();
  DoScale(dt);
  // At 4 per second a full fade takes a quarter of a second; off the board the grey disappears at
  // once.
  currentGrayscale = CurrentPeg() ? MoveToward(currentGrayscale, targetGrayscale, 4 * dt) : 0;
  // Static gears still scale and fade above, but neither follow the pointer nor glide to rest.
  if (Static) return;
  engine::Vector2 goal = RestingPosition;
  float rate = 8;
  // Being held comes before the two motion stops below, so a gear in a shop slot can still be
  // dragged. DelayMotion does not run down during the hold.
  if (selected) {
    GearInputController* input = GearInputController::Instance();
    if (!input || !input->PointerDown()) {
      OnEndDrag();
      return;
    }
    OnDrag();
    goal = TargetPosition;
    rate = 16;
  } else if (DisableAutoMotion) {
    return;
  } else if (DelayMotion > 0) {
    DelayMotion -= dt;
    return;
  }
  const engine::Vector3 at = transform.Position();
  // The share of the remaining way covered this frame: at rate 8 and 0.05 s it is 0.4. A held gear
  // at 0.1 s would get 1.6, and the clamp stops it at the goal instead of overshooting.
  const float k = std::clamp(rate * dt, 0.0f, 1.0f);
  transform.SetPosition({at.x + (goal.x - at.x) * k, at.y + (goal.y - at.y) * k, 0});
}

void GearController::SetTrackingTransform(engine::Transform* transform) {
  trackingTransform = transform;
  // Starting from the node's present position makes the first delta cover only movement after this
  // call, so the gear does not jump.
  if (transform) lastCheckedPosition = transform->Position();
}

void GearController::LateUpdate() {
  if (engine::Transform* tracked = trackingTransform.Get()) {
    const engine::Vector3 now = tracked->Position();
    const engine::Vector3 delta = now - lastCheckedPosition;
    lastCheckedPosition = now;
    RestingPosition = {RestingPosition.x + delta.x, RestingPosition.y + delta.y};
    // A child already moves with its parent, so translating it too would apply the movement twice.
    if (!GetTransform().IsChildOf(tracked)) GetTransform().Translate(delta);
  }
  UpdateRotation(engine::Time::deltaTime());
}

void GearController::UpdateRotation(float dt) {
  if (selected) {
    // While held, the angle is cut to less than one full turn and shown at once, keeping its sign:
    // 725 becomes 5 and -370 becomes -10. Without this, a gear that had turned many times would
    // carry the whole sum along.
    TargetRotation = std::fmod(TargetRotation, 360.0f);
    rotationValue = TargetRotation;
  } else {
    // A constant 270 degrees per second, so a 90 degree step takes a third of a second and lands
    // exactly on the target.
    rotationValue = MoveToward(rotationValue, TargetRotation, 270 * dt);
  }
  GetTransform().SetLocalEulerAngles({0, 0, rotationValue});
}
