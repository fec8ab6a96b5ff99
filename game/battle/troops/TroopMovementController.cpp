#include "game/battle/troops/TroopMovementController.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/loop/Player.h"
#include "engine/time/Time.h"
#include "engine/tween/Shortcuts.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/battle/flow/scene/CameraManager2D.h"
#include "game/battle/troops/TroopAnimationController.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopHelper.h"
#include "game/battle/troops/skillsystem/TroopStatsModule.h"

namespace {
const int32_t kRunning = engine::Animator::StringToHash("Running");
const int32_t kHop = engine::Animator::StringToHash("Hop");
using State = GameStateManager::GameState;

State CurrentState() {
  auto* manager = GameStateManager::Instance();
  return manager ? manager->CurrentGameState() : State::Pregame;
}
}  // namespace

TroopMovementController::TroopMovementController() {
  speedChanged_ = _valueMultiplierHelper.OnMultiplierChanged.Subscribe([this](float v) { speedMultiplier = v; });
}

void TroopMovementController::Awake() {
  troopController = GetComponent<TroopController>();
  characterAnimationController = GetComponent<TroopAnimationController>();
  // An attack and an imposed move block a unit at once all the time: room
  // for both now, so the list does not grow in the middle of a fight.
  movementBlocker.reserve(2);
  // An imposed move holds this component, its object and its transform
  // weakly. Their life blocks are made at the first such hold: make them now,
  // at spawn, so that a unit's first knockback in a fight allocates nothing.
  (void)Life();
  (void)GetGameObject().Life();
  (void)GetTransform().Life();
}

void TroopMovementController::Start() {
  if (troopController && !troopController->IsAlly) Face(true);
}

float TroopMovementController::MovementSpeed() const {
  if (!troopController || !troopController->StatsModule) return 0;
  return speedMultiplier * static_cast<float>(troopController->StatsModule->GetStatValue(StatNames::SPEED));
}

void TroopMovementController::Face(bool left) {
  GetTransform().SetEulerAngles({0, left ? 180.0f : 0.0f, 0});
}

void TroopMovementController::ResetFacing() { Face(troopController && !troopController->IsAlly); }

void TroopMovementController::Update() {
  // "Running" is set once a frame, to what the frame's step did.
  const bool running = MoveThisFrame();
  if (characterAnimationController) characterAnimationController->SetBool(kRunning, running);
}

bool TroopMovementController::MoveThisFrame() {
  float dt = engine::Time::deltaTime();
  if (delayJump > 0) delayJump -= dt;
  if (!troopController || MovementSpeed() <= 0 || !movementBlocker.empty()) return false;
  State state = CurrentState();
  if (state == State::FailGame || state == State::WinGame) {
    IdleRun();
    return true;
  }
  if (state != State::Combat) return false;
  TroopController* target = troopController->TargetEnemy.Get();
  auto* camera = CameraManager2D::Instance();
  bool inView = !camera || camera->IsInBounds(GetTransform().Position(), 0);
  if (target && inView) {
    RunTowardsTarget(*target, 1);
    float dx = target->Position().x - GetTransform().Position().x;
    if (std::abs(dx) > 0.01f) Face(dx < 0);
    LockToBounds();
    return true;
  }
  LockToBounds();
  ResetFacing();
  IdleRun();
  return true;
}

void TroopMovementController::IdleRun() {
  float direction = troopController->IsAlly ? 1.0f : -1.0f;
  engine::Vector3 p = GetTransform().Position();
  if (movementType == MovementType::Walk) {
    p.x += direction * MovementSpeed() * engine::Time::deltaTime();
    GetTransform().SetPosition(p);
    ResetFacing();
  } else {
    TryHopToPosition({p.x + direction * jumpDistancePerJump, p.y, 0}, 1);
  }
}

engine::Vector3 TroopMovementController::WalkGoal(const TroopController& target) const {
  engine::Vector3 own = GetTransform().Position();
  engine::Vector3 at = target.Position();
  float d = troopController->TroopWidth() + target.TroopWidth();
  engine::Vector3 toOwn = own - at;
  float distance = toOwn.Magnitude();
  if (distance <= d) return own;
  return at + toOwn / distance * d;
}

void TroopMovementController::RunTowardsTarget(TroopController& target, float multiplier) {
  engine::Vector3 own = GetTransform().Position();
  engine::Vector3 goal = WalkGoal(target);
  if (movementType == MovementType::Walk) {
    GetTransform().SetPosition(
        engine::Vector3::MoveTowards(own, goal, MovementSpeed() * engine::Time::deltaTime() * multiplier));
  } else if (movementType == MovementType::Hop) {
    TryHopToPosition(engine::Vector3::MoveTowards(own, goal, jumpDistancePerJump), multiplier);
  }
}

void TroopMovementController::TryHopToPosition(engine::Vector3 position, float multiplier) {
  if (delayJump > 0 || jumpTween.IsActive()) return;
  bool pushable = canBePushedByAllies;
  jumpTween = engine::DOJump(GetTransform(), {position.x, position.y, 0}, jumpHeight, 1, jumpDuration / multiplier)
                  .SetDelay(delayBeforeJumpForAnimation)
                  .SetLink(&GetGameObject())
                  .OnStart([this] {
                    canBePushedByAllies = false;
                    if (characterAnimationController) characterAnimationController->SetTrigger(kHop);
                  })
                  .OnComplete([this, pushable] { canBePushedByAllies = pushable; });
  delayJump = delayPerJump;
}

void TroopMovementController::LockToBounds() {
  engine::Vector3 p = GetTransform().Position();
  p.y = std::clamp(p.y, YPositionClamp.x, std::max(YPositionClamp.x, YPositionClamp.y));
  p.z = 0;
  GetTransform().SetPosition(p);
}

void TroopMovementController::LateUpdate() { Push(); }

namespace {
// One side's positions for the pushing of a frame, packed and in list order:
// built by the side's first pusher of the frame and kept current as units are
// pushed, so every unit sees its neighbours exactly as a walk of the side list
// would, without a call per neighbour. Only the units that push are packed, so
// a walk over them reads positions and nothing else.
//
// Only units closer than a pusher's width along x can push it, so a pusher
// apart from its side walks just the units in that window, in list order:
// the same steps as a walk of the whole list. A side spread along x sorts
// itself by x once a frame and searches that order for each window, at a
// cost that grows with the crowd around a unit rather than with its side. A
// side bunched within about two widths is mostly one crowd: there a scan of
// the packed x (vector compares, which also square the distances along x for
// the walk) costs less than the sort and the searches.
struct PushField {
  static constexpr uint32_t kNone = UINT32_MAX;
  int32_t frame = -1;
  const std::vector<TroopController*>* side = nullptr;
  std::vector<TroopController*> units;  // the side list as it stood
  std::vector<uint32_t> placeOf;        // by list index: the unit's place among the pushers, or kNone
  std::vector<float> x, y;              // by place: the pushers' positions, in list order
  // A scanned side's scratch for one pusher: by place, the squared distance along x.
  std::vector<float> dx2;
  // A sorted side's places by x (then list order), and one bit per place, all clear between calls.
  std::vector<uint32_t> byX;
  std::vector<uint64_t> found;

  // `placed` (unit, list index) tells each live unit where it stands.
  template <class Placed>
  void Refresh(const std::vector<TroopController*>& list, Placed&& placed) {
    int32_t now = engine::Time::frameCount();
    if (frame == now && side == &list && units.size() == list.size()) return;
    frame = now;
    side = &list;
    units.clear();
    placeOf.clear();
    x.clear();
    y.clear();
    float lowest = INFINITY, highest = -INFINITY, widest = 0;
    for (TroopController* t : list) {
      bool live = t && !t->IsDestroyed();
      engine::Vector3 p = live ? t->Position() : engine::Vector3{};
      auto i = static_cast<uint32_t>(units.size());
      units.push_back(t);
      if (live) placed(*t, i);
      // A unit off every number line (a broken position) pushes nobody.
      const bool pusher = live && t->CanPushMovementControllers && std::isfinite(p.x);
      placeOf.push_back(pusher ? static_cast<uint32_t>(x.size()) : kNone);
      if (!pusher) continue;
      x.push_back(p.x);
      y.push_back(p.y);
      lowest = std::min(lowest, p.x);
      highest = std::max(highest, p.x);
      widest = std::max(widest, t->TroopWidth());
    }
    if (highest - lowest <= 2 * widest) {
      byX.clear();
      dx2.resize(x.size());
      return;
    }
    byX.resize(x.size());
    std::iota(byX.begin(), byX.end(), 0u);
    std::sort(byX.begin(), byX.end(), [this](uint32_t a, uint32_t b) { return x[a] < x[b] || (x[a] == x[b] && a < b); });
    found.assign((x.size() + 63) / 64, 0);
  }
  // The y that the pushers but `skip` move a unit of `width` at (`atX`,
  // `atY`) to, one after the other in list order, each by `step` away from
  // itself when it is closer than the width (and not level with the unit).
  float PushedY(float atX, float atY, float width, uint32_t skip, float step) {
    const float width2 = width * width;
    float pushed = atY;
    const auto pushBy = [&](uint32_t i, float dxSquared) {
      const float dy = y[i] - pushed;
      if (dxSquared + dy * dy >= width2 || std::abs(dy) <= 0.00001f) return;
      pushed += dy > 0 ? -step : step;
    };
    // In a crowd the window holds much of the side, and a walk of the packed
    // list is the cheapest way through it: in two runs, either side of `skip`.
    const auto count = static_cast<uint32_t>(x.size());
    const auto crowded = [this](size_t near) { return near * 4 > units.size(); };
    const auto pushByAll = [&](auto&& dxSquared) {
      const uint32_t split = std::min(skip, count);
      for (uint32_t i = 0; i < split; ++i) pushBy(i, dxSquared(i));
      for (uint32_t i = split + 1; i < count; ++i) pushBy(i, dxSquared(i));
      return pushed;
    };
    // A window a little wider than the width, so no rounding of its edges
    // loses a unit the exact test keeps; "not outside" it, so an edge that
    // is not a number takes in everything, as a search of the order does.
    const float reach = width * 1.001f + 1e-4f;
    const float from = atX - reach, to = atX + reach;
    const auto dxSquared = [this, atX](uint32_t i) {
      const float dx = x[i] - atX;
      return dx * dx;
    };
    if (byX.empty()) {
      const auto inWindow = [from, to](float v) { return !(v < from) & !(to < v); };
      uint32_t near = 0;
      for (uint32_t i = 0; i < count; ++i) {
        dx2[i] = dxSquared(i);
        near += inWindow(x[i]);
      }
      if (crowded(near)) return pushByAll([this](uint32_t i) { return dx2[i]; });
      for (uint32_t i = 0; i < count; ++i)
        if (inWindow(x[i]) && i != skip) pushBy(i, dx2[i]);
      return pushed;
    }
    auto first = std::lower_bound(byX.begin(), byX.end(), from, [this](uint32_t i, float v) { return x[i] < v; });
    auto last = std::upper_bound(first, byX.end(), to, [this](float v, uint32_t i) { return v < x[i]; });
    if (crowded(static_cast<size_t>(last - first))) return pushByAll(dxSquared);
    // Mark the window by place and read the marks back in order: a word per
    // 64 units instead of a sort of the window.
    size_t lowest = found.size(), highest = 0;
    for (auto it = first; it != last; ++it) {
      const size_t word = *it / 64;
      found[word] |= uint64_t{1} << (*it % 64);
      lowest = std::min(lowest, word);
      highest = std::max(highest, word);
    }
    if (skip < count) found[skip / 64] &= ~(uint64_t{1} << (skip % 64));
    // Reading a mark clears it, so the next call starts clear.
    for (size_t word = lowest; word < found.size() && word <= highest; ++word)
      for (uint64_t& bits = found[word]; bits; bits &= bits - 1) {
        const auto i = static_cast<uint32_t>(word * 64 + static_cast<size_t>(std::countr_zero(bits)));
        pushBy(i, dxSquared(i));
      }
    return pushed;
  }
};

PushField& FieldOf(bool ally) {
  static PushField allies, enemies;
  static const bool hooked = [] {
    engine::AddResetHook([] { allies = enemies = PushField{}; });
    return true;
  }();
  (void)hooked;
  return ally ? allies : enemies;
}
}  // namespace

void TroopMovementController::Push() {
  if (!canBePushedByAllies || !troopController) return;
  PushField& field = FieldOf(troopController->IsAlly);
  field.Refresh(TroopHelper::GetAllyTroops(troopController->IsAlly), [&field](TroopController& unit, uint32_t index) {
    if (TroopMovementController* movement = unit.MovementController()) movement->pushSlot_ = {field.frame, index};
  });
  // Not in the list (leaving it, say): no unit of it is this one.
  const bool listed = pushSlot_.frame == field.frame && pushSlot_.index < field.units.size() &&
                      field.units[pushSlot_.index] == troopController;
  const uint32_t self = listed ? field.placeOf[pushSlot_.index] : PushField::kNone;  // among the pushers
  engine::Vector3 own = GetTransform().Position();
  if (!std::isfinite(own.x)) return;  // no unit is near a broken position
  const float y = field.PushedY(own.x, own.y, troopController->TroopWidth(), self, engine::Time::deltaTime());
  if (y == own.y) return;
  own.y = std::clamp(y, YPositionClamp.x, std::max(YPositionClamp.x, YPositionClamp.y));
  GetTransform().SetPosition(own);
  if (self != PushField::kNone) field.y[self] = own.y;
}

engine::Tween TroopMovementController::Impose(engine::Tween tween, bool sourceIsSelf) {
  if (!sourceIsSelf && !CanKnockback) {
    tween.Kill();
    return _movementTween;
  }
  // One imposed movement at a time, so the member's address is its blocker.
  const void* key = &_movementTween;
  if (_movementTween.IsActive())
    _movementTween.Kill();  // its kill step removes the blocker at once
  else
    _movementTweenYStart = GetTransform().Position().y;
  _movementTween = tween;
  AddMovementBlocker(key);
  engine::Ref<TroopMovementController> self(this);
  tween.SetLink(&GetGameObject()).OnKill([self, key] {
    if (self) self->RemoveMovementBlocker(key);
  });
  return tween;
}

engine::Tween TroopMovementController::SetMovementTween(engine::Vector3 target, float duration,
                                                        std::optional<engine::Ease> ease, bool forceYPosition,
                                                        bool sourceIsSelf) {
  if (!forceYPosition && _movementTween.IsActive() && _movementTweenYStart)
    target.y += *_movementTweenYStart - GetTransform().Position().y;
  engine::Tween t = engine::DOMove(GetTransform(), target, duration);
  if (ease) t.SetEase(*ease);
  return Impose(t, sourceIsSelf);
}

engine::Tween TroopMovementController::SetMovementJumpTween(engine::Vector3 target, float duration, float jumpPower,
                                                            std::optional<engine::Ease> ease, int jumpAmount,
                                                            bool forceYPosition, bool sourceIsSelf) {
  if (!forceYPosition && _movementTween.IsActive() && _movementTweenYStart)
    target.y += *_movementTweenYStart - GetTransform().Position().y;
  engine::Tween t = engine::DOJump(GetTransform(), target, jumpPower, jumpAmount, duration);
  if (ease) t.SetEase(*ease);
  return Impose(t, sourceIsSelf);
}

void TroopMovementController::AddMovementBlocker(const void* blocker) {
  if (std::find(movementBlocker.begin(), movementBlocker.end(), blocker) == movementBlocker.end())
    movementBlocker.push_back(blocker);
}

void TroopMovementController::RemoveMovementBlocker(const void* blocker) {
  auto it = std::find(movementBlocker.begin(), movementBlocker.end(), blocker);
  if (it != movementBlocker.end()) movementBlocker.erase(it);
}

bool TroopMovementController::IsBlockedBy(const std::vector<std::string>& tags) const {
  return std::any_of(tags.begin(), tags.end(), [&](const std::string& t) { return _valueMultiplierHelper.HasTagNamed(t); });
}

engine::Vector3 TroopMovementController::GetTargetLead(float time) const {
  engine::Vector3 own = GetTransform().Position();
  if (!troopController) return own;
  float reach = MovementSpeed() * time;
  if (TroopController* target = troopController->TargetEnemy.Get())
    return engine::Vector3::MoveTowards(own, WalkGoal(*target), reach);
  return own + engine::Vector3(troopController->IsAlly ? reach : -reach, 0, 0);
}

bool TroopMovementController::InInDistanceOffset() const {
  TroopController* target = troopController ? troopController->TargetEnemy.Get() : nullptr;
  if (!target) return false;
  return engine::Vector2::Distance(GetTransform().Position(), target->Position()) <=
         troopController->TroopWidth() + target->TroopWidth() + 0.05f;
}
