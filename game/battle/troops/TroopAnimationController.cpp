/*
 * Passes parameters and speed changes to a unit's animator, and hands its animation events on to
 * attack subscribers and pending waits. WaitForClipEvent appends an entry to waits_;
 * OnAnimationEvent ends it when the named event fires, and Update ends it once its deadline has
 * come. Both go through End, which runs the callback, while Cancel, called by the ClipEventWait
 * handle, drops the entry without running it.
 */
#include "game/battle/troops/TroopAnimationController.h"

#include <algorithm>
#include <set>

#include "engine/log/Log.h"
#include "engine/loop/Player.h"
#include "engine/time/Time.h"

namespace {
const int32_t kHit = engine::Animator::StringToHash("Hit");
const int32_t kHeal = engine::Animator::StringToHash("Heal");

// The templates whose waits have ended without their event, each logged once.
std::set<std::string>& Reported() {
  static std::set<std::string> reported;
  return reported;
}

const bool resetHooked = [] {
  engine::AddResetHook([] { Reported().clear(); });
  return true;
}();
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
  for (size_t i = 0; i < waits_.size();)
    if (waits_[i].event == event.functionName)
      End(i);  // the list may change under the callback: start over
    else
      ++i;
}

ClipEventWait TroopAnimationController::WaitForClipEvent(std::string_view clipName, std::string eventName,
                                                         std::function<void()> onEvent) {
  // With no matching state the length stays 0 and the wait gets the grace alone. A 1.2 s clip at
  // state speed 2 gives 0.6 + 1 = 1.6 s; the floor of 1e-3 avoids dividing by zero.
  float length = 0;
  if (animator && animator->Controller())
    for (const engine::AnimatorState& state : animator->Controller()->states)
      if (state.clip.name == clipName) length = state.clip.length / std::max(state.speed, 1e-3f);
  waits_.push_back({++lastWait_, std::move(eventName), std::string(clipName),
                    engine::Time::time() + length + ClipEventGrace, std::move(onEvent)});
  return ClipEventWait(this, lastWait_);
}

void TroopAnimationController::Update() {
  for (size_t i = 0; i < waits_.size();) {
    if (waits_[i].deadline > engine::Time::time()) {
      ++i;
      continue;
    }
    std::string name = GetGameObject().GetName();
    // Copies of one template share a report: "Archer(Clone)" loses its 7-character suffix and
    // counts as "Archer".
    if (name.ends_with("(Clone)")) name.resize(name.size() - 7);
    if (Reported().insert(name).second)
      engine::Log::Error(name + " waited for \"" + waits_[i].event + "\" of its clip \"" + waits_[i].clip +
                         "\" past the clip's end; the wait ended without it.");
    End(i);
  }
}

void TroopAnimationController::End(size_t index) {
  // Erasing destroys the stored function, so it is moved out first.
  std::function<void()> onEvent = std::move(waits_[index].onEvent);
  waits_.erase(waits_.begin() + static_cast<std::ptrdiff_t>(index));
  if (onEvent) onEvent();
}

void TroopAnimationController::Cancel(uint64_t id) {
  // The id of a wait that has already ended matches nothing, so a late cancel has no effect.
  std::erase_if(waits_, [id](const Wait& wait) { return wait.id == id; });
}

ClipEventWait& ClipEventWait::operator=(ClipEventWait&& other) noexcept {
  if (this != &other) {
    // The wait held so far is cancelled before the new one is taken; without the self check,
    // assigning a handle to itself would cancel its own wait.
    Reset();
    owner_ = std::move(other.owner_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void ClipEventWait::Reset() {
  // Ids start at 1, so 0 marks a handle that holds nothing.
  if (TroopAnimationController* owner = owner_.Get(); owner && id_) owner->Cancel(id_);
  owner_.Reset();
  id_ = 0;
}
