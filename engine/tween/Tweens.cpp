#include "engine/tween/Tweens.h"

#include <vector>

#include "engine/loop/Player.h"
#include "engine/time/Time.h"

namespace engine::Tweens {
namespace {

using Core = std::shared_ptr<engine::detail::TweenCore>;

std::vector<Core>& Playing() {
  static std::vector<Core> tweens;
  static bool installed = [] {
    Player::AddStepHook(FrameStep::Tweens, [] { Step(); });
    AddResetHook([] { tweens.clear(); });
    return true;
  }();
  (void)installed;
  return tweens;
}

bool Free(const Core& c) { return !c->killed && !c->nested; }

template <class Match, class Act>
int32_t ForMatching(Match match, Act act) {
  // A snapshot: what the actions run may add or kill tweens.
  auto snapshot = Playing();
  int32_t count = 0;
  for (const Core& c : snapshot)
    if (Free(c) && match(*c)) {
      act(*c);
      ++count;
    }
  return count;
}

auto ByTarget(const void* target) {
  return [target](const engine::detail::TweenCore& c) { return target && c.target == target; };
}
auto ById(const std::string& id) {
  return [&id](const engine::detail::TweenCore& c) { return !id.empty() && c.id == id; };
}
auto KillAct(bool complete) {
  return [complete](engine::detail::TweenCore& c) {
    if (complete) c.Finish();
    c.Kill();
  };
}
void CompleteAct(engine::detail::TweenCore& c) { c.Finish(); }

}  // namespace

namespace detail {
Tween Add(std::shared_ptr<engine::detail::TweenCore> core) {
  Playing().push_back(core);
  return Tween(core);
}
}  // namespace detail

Tween Custom(float duration, std::function<void()> startup, std::function<void(float, int32_t)> apply) {
  auto core = std::make_shared<engine::detail::FunctionTween>();
  core->duration = duration;
  core->startup = std::move(startup);
  core->apply = std::move(apply);
  return detail::Add(core);
}

Sequence NewSequence() {
  auto core = std::make_shared<engine::detail::SequenceCore>();
  detail::Add(core);
  return Sequence(core);
}

Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale) {
  Tween t = Custom(delay, {}, {});
  t.SetEase(Ease::Linear).SetUpdate(ignoreTimeScale).OnComplete(std::move(callback));
  return t;
}

int32_t Kill(const void* target, bool complete) { return ForMatching(ByTarget(target), KillAct(complete)); }
int32_t KillById(const std::string& id, bool complete) { return ForMatching(ById(id), KillAct(complete)); }
int32_t KillAll(bool complete) {
  return ForMatching([](const engine::detail::TweenCore&) { return true; }, KillAct(complete));
}
int32_t Complete(const void* target) { return ForMatching(ByTarget(target), CompleteAct); }
int32_t CompleteById(const std::string& id) { return ForMatching(ById(id), CompleteAct); }

bool IsTweening(const void* target) {
  for (const Core& c : Playing())
    if (Free(c) && ByTarget(target)(*c) && !c->complete) return true;
  return false;
}

bool IsTweeningById(const std::string& id) {
  for (const Core& c : Playing())
    if (Free(c) && ById(id)(*c) && !c->complete) return true;
  return false;
}

int32_t TotalActiveTweens() {
  int32_t count = 0;
  for (const Core& c : Playing()) count += Free(c) ? 1 : 0;
  return count;
}

void Step() {
  auto& playing = Playing();
  float scaled = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
  // Tweens made by the callbacks of this step start moving next frame.
  size_t count = playing.size();
  for (size_t i = 0; i < count; ++i) {
    Core c = playing[i];  // kept alive through its own callbacks
    if (!Free(c) || !c->playing || c->complete) continue;
    c->GoTo(c->position + (c->unscaled ? unscaled : scaled));
  }
  std::erase_if(playing, [](const Core& c) { return !Free(c) || (c->complete && c->autoKill); });
}

}  // namespace engine::Tweens
