#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {

int32_t Animator::StringToHash(const std::string& name) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int32_t>(h);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  params_.clear();
  if (controller_) {
    // Every copy of a template sets its controller: the lists take their room at once.
    params_.reserve(controller_->parameters.size());
    for (const auto& p : controller_->parameters) {
      const Param declared{StringToHash(p.name), p.type, p.defaultFloat, p.defaultInt, p.defaultBool};
      // A name declared twice is one parameter with the later declaration's defaults.
      if (const int32_t known = Walk(declared.id); known >= 0)
        params_[static_cast<size_t>(known)] = declared;
      else
        params_.push_back(declared);
    }
  }
  defaults_ = params_;
  ResetToDefaults();
  Resolve();
}

// Needs the parameters in place: a reset rebuilds them in the same order, so
// the indices resolved here hold for the animator's controller.
void Animator::Resolve() {
  transitions_.clear();
  conditionParams_.clear();
  settled_ = false;
  if (!controller_) return;
  transitions_.reserve(controller_->transitions.size());
  size_t conditions = 0;
  for (const AnimatorTransition& t : controller_->transitions) conditions += t.conditions.size();
  conditionParams_.reserve(conditions);
  auto stateIndex = [this](const std::string& name) {
    const auto& states = controller_->states;
    for (size_t i = 0; i < states.size(); ++i)
      if (states[i].name == name) return static_cast<int32_t>(i);
    return -1;
  };
  for (const AnimatorTransition& t : controller_->transitions) {
    // A transition from a state that does not exist can never run.
    const int32_t from = t.from.empty() ? -1 : stateIndex(t.from);
    if (!t.from.empty() && from < 0) continue;
    const int32_t to = stateIndex(t.to);
    transitions_.push_back({&t, from, to, conditionParams_.size()});
    for (const AnimatorCondition& c : t.conditions) {
      conditionParams_.push_back(IndexOf(StringToHash(c.parameter)));
    }
  }
}

void Animator::ResetToDefaults() {
  params_ = defaults_;
  for (Recent& r : recent_) r = {};
  settled_ = false;
  state_ = 0;
  time_ = 0;
}

// A controller declares a dozen parameters or so: a walk of the packed list
// beats a hash look-up, and the recent look-ups skip even that.
int32_t Animator::Walk(int32_t id) const {
  for (size_t i = 0; i < params_.size(); ++i)
    if (params_[i].id == id) return static_cast<int32_t>(i);
  return -1;
}

int32_t Animator::IndexOf(int32_t id) const {
  Recent& recent = recent_[static_cast<uint32_t>(id) % std::size(recent_)];
  if (recent.index == -2 || recent.id != id) recent = {id, Walk(id)};
  return recent.index;
}

Animator::Param* Animator::Find(int32_t id, const char* action) {
  if (const int32_t i = IndexOf(id); i >= 0) return &params_[static_cast<size_t>(i)];
  Log::Warning(std::string("Animator.") + action + ": parameter does not exist on " + GetName() + ".");
  return nullptr;
}

const Animator::Param* Animator::Find(int32_t id) const {
  const int32_t i = IndexOf(id);
  return i >= 0 ? &params_[static_cast<size_t>(i)] : nullptr;
}

void Animator::SetBool(int32_t id, bool value) {
  if (Param* p = Find(id, "SetBool")) Write(p->b, value);
}
bool Animator::GetBool(int32_t id) const {
  const Param* p = Find(id);
  return p && p->b;
}
void Animator::SetInteger(int32_t id, int32_t value) {
  if (Param* p = Find(id, "SetInteger")) Write(p->i, value);
}
int32_t Animator::GetInteger(const std::string& name) const {
  const Param* p = Find(StringToHash(name));
  return p ? p->i : 0;
}
void Animator::SetFloat(int32_t id, float value) {
  if (Param* p = Find(id, "SetFloat")) Write(p->f, value);
}
float Animator::GetFloat(const std::string& name) const {
  const Param* p = Find(StringToHash(name));
  return p ? p->f : 0.0f;
}
void Animator::SetTrigger(int32_t id) {
  if (Param* p = Find(id, "SetTrigger")) Write(p->b, true);
}
void Animator::ResetTrigger(const std::string& name) {
  if (Param* p = Find(StringToHash(name), "ResetTrigger")) Write(p->b, false);
}
bool Animator::IsTriggerSet(const std::string& name) const {
  const Param* p = Find(StringToHash(name));
  return p && p->type == AnimatorParameterType::Trigger && p->b;
}

void Animator::Play(const std::string& state, int32_t layer, float normalizedTime) {
  Play(StringToHash(state), layer, normalizedTime);
}

void Animator::Play(int32_t stateHash, int32_t, float normalizedTime) {
  if (controller_)
    for (size_t i = 0; i < controller_->states.size(); ++i)
      if (StringToHash(controller_->states[i].name) == stateHash) {
        Enter(i, normalizedTime);
        return;
      }
  Log::Warning("Animator.Play: state could not be found on " + GetName() + ".");
}

void Animator::Enter(size_t state, float normalizedTime) {
  settled_ = false;
  state_ = state;
  time_ = normalizedTime * controller_->states[state].clip.length;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int32_t) const {
  AnimatorStateInfo info;
  if (!controller_ || controller_->states.empty()) return info;
  const AnimatorState& s = controller_->states[state_];
  info.name = s.name;
  info.nameHash = StringToHash(s.name);
  info.length = s.clip.length;
  info.normalizedTime = s.clip.length > 0 ? time_ / s.clip.length : 1.0f;
  info.speed = s.speed;
  info.loop = s.clip.loop;
  return info;
}

bool Animator::ConditionsHold(const Transition& t) const {
  const auto& conditions = t.authored->conditions;
  for (size_t k = 0; k < conditions.size(); ++k) {
    const AnimatorCondition& c = conditions[k];
    const int32_t index = conditionParams_[t.firstCondition + k];
    if (index < 0) return false;
    const Param* p = &params_[static_cast<size_t>(index)];
    float v = p->type == AnimatorParameterType::Float ? p->f : static_cast<float>(p->i);
    bool ok = false;
    switch (c.mode) {
      case AnimatorCondition::Mode::If: ok = p->b; break;
      case AnimatorCondition::Mode::IfNot: ok = !p->b; break;
      case AnimatorCondition::Mode::Greater: ok = v > c.threshold; break;
      case AnimatorCondition::Mode::Less: ok = v < c.threshold; break;
      case AnimatorCondition::Mode::Equals: ok = v == c.threshold; break;
      case AnimatorCondition::Mode::NotEqual: ok = v != c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

void Animator::TryTransition() {
  const AnimatorState& current = controller_->states[state_];
  const auto here = static_cast<int32_t>(state_);
  float normalized = current.clip.length > 0 ? time_ / current.clip.length : 1.0f;
  // Settled, the conditions read what they read then; only an exit time reached since can let one pass.
  if (settled_ && normalized < wakeAt_) return;
  float wakeAt = std::numeric_limits<float>::infinity();
  for (const Transition& t : transitions_) {
    const AnimatorTransition& authored = *t.authored;
    if (t.from >= 0 && t.from != here) continue;
    if (t.from < 0 && t.to == here) continue;  // "any state" does not re-enter itself
    if (authored.hasExitTime && normalized < authored.exitTime) {
      wakeAt = std::min(wakeAt, authored.exitTime);
      continue;
    }
    if (!authored.hasExitTime && authored.conditions.empty()) continue;
    if (!ConditionsHold(t)) continue;
    for (size_t k = 0; k < authored.conditions.size(); ++k)
      if (Param& p = params_[static_cast<size_t>(conditionParams_[t.firstCondition + k])];
          p.type == AnimatorParameterType::Trigger)
        p.b = false;
    // Even a transition to no state uses up its triggers, which may let another run.
    settled_ = false;
    if (t.to >= 0) Enter(static_cast<size_t>(t.to), 0);
    return;
  }
  settled_ = true;
  wakeAt_ = wakeAt;
}

void Animator::SendEvents(float from, float to) {
  const AnimationClip& clip = controller_->states[state_].clip;
  if (clip.events.empty() || clip.length <= 0 || to <= from) return;
  // The runs of the clip crossed in this step: every run for a looping clip, the first otherwise.
  int32_t firstRun = static_cast<int32_t>(std::floor(from / clip.length));
  int32_t lastRun = clip.loop ? static_cast<int32_t>(std::floor(to / clip.length)) : 0;
  size_t state = state_;
  for (int32_t run = firstRun; run <= lastRun; ++run)
    for (const auto& e : clip.events) {
      float at = static_cast<float>(run) * clip.length + e.time;
      // Events in (from, to]; one at the very start of the clip fires on its first step.
      bool passed = at > from || (at == 0 && from == 0);
      if (!passed || at > to) continue;
      for (const auto& c : GetGameObject().Components()) {
        // Most components receive no events: the cross-cast alone tells, and
        // only a receiver pays for the second cast.
        if (c->IsDestroyed()) continue;
        auto* receiver = detail::ComponentAs<IAnimationEventReceiver>(c.get());
        if (!receiver) continue;
        auto* b = detail::ComponentAs<Behaviour>(c.get());
        if (!b || b->IsActiveAndEnabled()) receiver->OnAnimationEvent(e);
      }
      if (state != state_ || IsDestroyed()) return;  // a receiver moved the animator on
    }
}

void Animator::Advance(float seconds) {
  if (!controller_ || controller_->states.empty()) return;
  const AnimatorState& s = controller_->states[state_];
  float from = time_;
  time_ += seconds * speed * s.speed;
  if (!s.clip.loop && s.clip.length > 0) time_ = std::min(time_, s.clip.length);
  SendEvents(from, time_);
  TryTransition();
}

void Animator::Update() {
  Advance(updateMode == UpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void Animator::OnDisable() {
  if (!keepAnimatorStateOnDisable) ResetToDefaults();
}

}  // namespace engine
