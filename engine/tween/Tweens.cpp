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

bool Free(const engine::detail::TweenCore& c) { return !c.killed && !c.nested; }

template <class Match, class Act>
int32_t ForMatching(Match match, Act act) {
  // By index over the tweens there were at the start: what the actions run
  // may add tweens (appended, and not reached) or kill them (dropped only by
  // the tween step), so the list is walked without a copy, and it keeps each
  // tween alive through the callbacks of its action.
  auto& playing = Playing();
  const size_t count = playing.size();
  int32_t reached = 0;
  for (size_t i = 0; i < count; ++i) {
    engine::detail::TweenCore& c = *playing[i];
    if (Free(c) && match(c)) {
      act(c);
      ++reached;
    }
  }
  return reached;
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

Sequence NewSequence() {
  auto core = engine::detail::MakeCore<engine::detail::SequenceCore>();
  detail::Add(core);
  return Sequence(core);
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
    if (Free(*c) && ByTarget(target)(*c) && !c->complete) return true;
  return false;
}

bool IsTweeningById(const std::string& id) {
  for (const Core& c : Playing())
    if (Free(*c) && ById(id)(*c) && !c->complete) return true;
  return false;
}

int32_t TotalActiveTweens() {
  int32_t count = 0;
  for (const Core& c : Playing()) count += Free(*c) ? 1 : 0;
  return count;
}

void Step() {
  auto& playing = Playing();
  float scaled = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
  // Tweens made by the callbacks of this step start moving next frame.
  size_t count = playing.size();
  // The list keeps each tween alive through its own callbacks: nothing leaves
  // it before the erase below, and a tween added meanwhile moves the handles,
  // not the tweens.
  for (size_t i = 0; i < count; ++i) {
    engine::detail::TweenCore& c = *playing[i];
    if (!Free(c) || !c.playing || c.complete) continue;
    c.GoTo(c.position + (c.unscaled ? unscaled : scaled));
  }
  std::erase_if(playing, [](const Core& c) { return !Free(*c) || (c->complete && c->autoKill); });
}

}  // namespace engine::Tweens
