#include "engine/loop/Player.h"

#include <functional>
#include <memory>
#include <vector>

#include "engine/async/Scheduler.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/loop/Application.h"
#include "engine/loop/FramePacer.h"
#include "engine/random/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Each hook in a block of its own: growing a list moves only the pointers,
// never a hook (see RunAll), and a walk reads a plain vector's size.
using HookList = std::vector<std::unique_ptr<std::function<void()>>>;

struct Hooks {
  HookList steps[6];
  HookList afterFirstScene;
  HookList reset;
};

Hooks& H() {
  static Hooks hooks;
  return hooks;
}

void Add(HookList& hooks, std::function<void()> hook) {
  hooks.push_back(std::make_unique<std::function<void()>>(std::move(hook)));
}

// A hook may register another hook of the same list (a module set up lazily
// from inside a reset, say): walk by index, so growth cannot invalidate the
// walk, and the running hook stays where it is, so it is called in place (no
// copy of each hook every frame). Hooks added during the walk run in it too.
void RunAll(const HookList& hooks) {
  for (size_t i = 0; i < hooks.size(); ++i) (*hooks[i])();
}

void Run(FrameStep step) { RunAll(H().steps[static_cast<int>(step)]); }

}  // namespace

void Player::AddStepHook(FrameStep step, std::function<void()> hook) {
  Add(H().steps[static_cast<int>(step)], std::move(hook));
}

void Player::AddAfterFirstSceneHook(std::function<void()> hook) { Add(H().afterFirstScene, std::move(hook)); }

void AddResetHook(std::function<void()> hook) { Add(H().reset, std::move(hook)); }

void Player::Start() {
  if (started_) return;
  started_ = true;
  if (SceneManager::SceneCountInBuildSettings() > 0) SceneManager::LoadSceneNow(0);
  RunAll(H().afterFirstScene);
}

void Player::RunFrame() {
  detail::TimeDriver::BeginFrame(Time::GetClock().RealSeconds());
  SceneManager::ProcessRequests();
  Run(FrameStep::Input);
  while (detail::TimeDriver::NextFixedStep()) {
    detail::TimeDriver::BeginFixedStep();
    detail::FixedUpdateAll();
    Run(FrameStep::FixedStep);
    detail::TimeDriver::EndFixedStep();
  }
  detail::UpdateAll();
  Run(FrameStep::Update);
  detail::Scheduler::Pump();
  detail::LateUpdateAll();
  Run(FrameStep::LateUpdate);
  Run(FrameStep::Tweens);
  detail::Scheduler::PumpEndOfFrame();
  Run(FrameStep::EndOfFrame);
  detail::ApplyDestroys();
  detail::Scheduler::DestroyBuried();
}

void Player::Pause(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  detail::BroadcastPause(paused);
}

void Player::Quit() {
  if (quit_) return;
  Pause(true);
  quit_ = true;
  detail::BroadcastQuit();
}

int64_t Player::RunRealtime(const std::atomic<bool>& stop) {
  FramePacer pacer;
  int64_t frames = 0;
  while (!stop.load() && !Application::quitRequested()) {
    RunFrame();
    ++frames;
    pacer.Wait();
  }
  return frames;
}

void ResetEngine() {
  detail::Scheduler::Reset();
  detail::DestroyAllObjects();
  detail::Scheduler::Reset();  // frames released by the objects' routines
  SceneManager::Reset();
  Templates::Clear();
  detail::TimeDriver::Reset();
  Time::SetClock(nullptr);
  Random::InitState(0x5EED);
  Application::Reset();
  RunAll(H().reset);
}

}  // namespace engine
