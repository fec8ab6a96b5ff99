#pragma once
// Wraps a unit's animator: parameter setters, the hit and heal triggers, the
// two attack events its attack clip fires ("AttackAnimationHit" on the hit
// frame, "AttackAnimationCompleted" at its end), and the animation speed,
// which is the smallest of its speed factors (a freeze puts 0 and stops
// attacks with it).
//
// Skills that finish on some other clip event wait for it here. A template
// that lacks the event, or a transition that never plays the clip, would
// hold such a skill for ever, so every wait is capped: at the clip's length
// plus a second of game time it ends as if the event had come.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "game/battle/troops/ValueMultiplierHelper.h"

class TroopAnimationController;

// A pending clip-event wait; destroying or resetting it cancels the wait.
class [[nodiscard]] ClipEventWait {
 public:
  ClipEventWait() = default;
  ClipEventWait(TroopAnimationController* owner, uint64_t id) : owner_(owner), id_(id) {}
  ClipEventWait(ClipEventWait&& other) noexcept : owner_(std::move(other.owner_)), id_(std::exchange(other.id_, 0)) {}
  ClipEventWait& operator=(ClipEventWait&& other) noexcept;
  ClipEventWait(const ClipEventWait&) = delete;
  ClipEventWait& operator=(const ClipEventWait&) = delete;
  ~ClipEventWait() { Reset(); }
  void Reset();

 private:
  engine::Ref<TroopAnimationController> owner_;
  uint64_t id_ = 0;
};

class TroopAnimationController : public engine::Behaviour, public engine::IAnimationEventReceiver {
 public:
  // A wait ends this long past its clip's length without the event.
  static constexpr float ClipEventGrace = 1;  // game seconds
  TroopAnimationController();

  engine::Event<> OnAttackAnimationHit;
  engine::Event<> OnAttackAnimationCompleted;

  ValueMultiplierHelper& SpeedMultipliers() { return _valueMultiplierHelper; }
  engine::Animator* Animator() const { return animator; }
  void SetAnimator(engine::Animator* a) { animator = a; }

  void SetInteger(int32_t hash, int32_t value);
  void SetBool(int32_t hash, bool value);
  void SetTrigger(int32_t hash);
  void ResetTrigger(const std::string& name);
  void Hit();
  void Heal();
  void AttackAnimationHit() { OnAttackAnimationHit.Invoke(); }
  void AttackAnimationCompleted() { OnAttackAnimationCompleted.Invoke(); }

  void OnAnimationEvent(const engine::AnimationEvent& event) override;

  // Calls `onEvent` once, when one of the unit's clips fires the animation
  // event `eventName`; or, when it has not come `clipName`'s length plus
  // ClipEventGrace of game time after the call, as if it had, logging an
  // error the first time a template's wait ends so.
  ClipEventWait WaitForClipEvent(std::string_view clipName, std::string eventName, std::function<void()> onEvent);
  size_t PendingWaits() const { return waits_.size(); }

 protected:
  void Awake() override;
  void Update() override;
  // A skill waiting for the end of an attack is released.
  void OnDisable() override { OnAttackAnimationCompleted.Invoke(); }

 private:
  ValueMultiplierHelper _valueMultiplierHelper{ValueMultiplierHelper::EvaluationType::Min};
  engine::Subscription speedChanged_;
  engine::Animator* animator = nullptr;

  friend class ClipEventWait;
  struct Wait {
    uint64_t id;
    std::string event;
    std::string clip;
    double deadline;  // game seconds
    std::function<void()> onEvent;
  };
  // Takes the wait out before calling it: its callback may start the next wait.
  void End(size_t index);
  void Cancel(uint64_t id);
  std::vector<Wait> waits_;
  uint64_t lastWait_ = 0;
};
