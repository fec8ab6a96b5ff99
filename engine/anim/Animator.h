#pragma once
// An animation state machine on one layer. It records its parameters (bool,
// int, float, trigger) and plays the states of its controller: each frame the
// current state's time advances by the game time (or real time) times the
// animator's and the state's speeds, the clip's events whose time is passed are
// sent to the components on the object that receive animation events, and the
// first transition whose conditions hold moves to its state at once (a trigger
// is used up by the transition it fires). Nothing is drawn.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Object.h"

namespace engine {

// A component that the animator's clips call with their events.
struct IAnimationEventReceiver {
  virtual ~IAnimationEventReceiver() = default;
  virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

struct AnimatorStateInfo {
  int32_t nameHash = 0;
  std::string name;
  float length = 0;          // seconds of the clip
  float normalizedTime = 0;  // 1 per completed run of the clip
  float speed = 1;
  bool loop = false;
  bool IsName(const std::string& n) const { return name == n; }
};

class Animator : public Behaviour {
 public:
  enum class UpdateMode { Normal, UnscaledTime };

  static int32_t StringToHash(const std::string& name);

  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }

  float speed = 1;
  UpdateMode updateMode = UpdateMode::Normal;
  // When false, disabling the animator puts it back in its default state
  // with default parameters.
  bool keepAnimatorStateOnDisable = false;

  void SetBool(const std::string& name, bool value) { SetBool(StringToHash(name), value); }
  void SetBool(int32_t id, bool value);
  bool GetBool(const std::string& name) const { return GetBool(StringToHash(name)); }
  bool GetBool(int32_t id) const;
  void SetInteger(const std::string& name, int32_t value) { SetInteger(StringToHash(name), value); }
  void SetInteger(int32_t id, int32_t value);
  int32_t GetInteger(const std::string& name) const;
  void SetFloat(const std::string& name, float value) { SetFloat(StringToHash(name), value); }
  void SetFloat(int32_t id, float value);
  float GetFloat(const std::string& name) const;
  void SetTrigger(const std::string& name) { SetTrigger(StringToHash(name)); }
  void SetTrigger(int32_t id);
  void ResetTrigger(const std::string& name);
  // Whether a trigger is set and not yet used up.
  bool IsTriggerSet(const std::string& name) const;

  // Jumps to a state (by name or hash) at a normalised time of its clip;
  // layer 0 is the only layer. An unknown state logs a warning.
  void Play(const std::string& state, int32_t layer = 0, float normalizedTime = 0);
  void Play(int32_t stateHash, int32_t layer = 0, float normalizedTime = 0);
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int32_t layer = 0) const;
  // Advances by `seconds` now (the frame's update does this itself).
  void Advance(float seconds);

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  struct Param {
    int32_t id;
    AnimatorParameterType type;
    float f = 0;
    int32_t i = 0;
    bool b = false;
  };
  int32_t IndexOf(int32_t id) const;  // -1 when the controller declares no such parameter
  int32_t Walk(int32_t id) const;     // IndexOf without the recent look-ups
  Param* Find(int32_t id, const char* action);
  const Param* Find(int32_t id) const;
  void ResetToDefaults();
  void Enter(size_t state, float normalizedTime);
  // Writes a parameter's value; a change lets the next step look for a transition again.
  template <class T>
  void Write(T& field, T value) {
    if (field != value) settled_ = false;
    field = value;
  }
  // The controller's transitions with their names resolved once, at set-up:
  // the frame only compares indices and parameter ids.
  struct Transition {
    const AnimatorTransition* authored;
    int32_t from;            // state index; -1 for any state
    int32_t to;              // state index; -1 when no state has the name
    size_t firstCondition;   // into conditionParams_, one per authored condition
  };
  void Resolve();
  bool ConditionsHold(const Transition& t) const;
  void TryTransition();
  void SendEvents(float fromSeconds, float toSeconds);

  // What every frame reads sits together, next to the public speed: an
  // update of a settled animator touches one line of its own.
  std::shared_ptr<const AnimatorController> controller_;
  size_t state_ = 0;
  float time_ = 0;  // seconds into the current state's clip, runs included
  // The last look for a transition found none, and neither the state nor a
  // parameter has changed since: the state need not look again until its
  // normalized time reaches wakeAt_, the nearest exit time that look was
  // still short of (infinity when no exit time lay ahead).
  bool settled_ = false;
  float wakeAt_ = 0;
  std::vector<Transition> transitions_;
  std::vector<int32_t> conditionParams_;  // index into params_; -1 for an undeclared name
  std::vector<Param> params_;              // in the controller's order
  std::vector<Param> defaults_;            // params_ as the controller declares them, made once
  // The units set the same few parameters every frame: the index of each id
  // looked up lately, by the id's low bits (an index of -2 marks an empty slot).
  struct Recent {
    int32_t id = 0;
    int32_t index = -2;
  };
  mutable Recent recent_[8];
};

}  // namespace engine
