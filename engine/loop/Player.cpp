#include "engine/loop/Player.h"

#include <chrono>
#include <deque>
#include <thread>

#include "engine/async/Scheduler.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/loop/Application.h"
#include "engine/random/Random.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Deques: growing one leaves its elements where they are (see RunAll).
using HookList = std::deque<std::function<void()>>;

struct Hooks {
  HookList steps[6];
  HookList afterFirstScene;
  HookList reset;
};

Hooks& H() {
  static Hooks hooks;
  return hooks;
}

// A hook may register another hook of the same list (a module set up lazily
// from inside a reset, say): walk by index, so growth cannot invalidate the
// walk, and the deque never moves the running hook away under itself, so it
// is called in place (no copy of each hook every frame). Hooks added during
// the walk run in it too.
void RunAll(const HookList& hooks) {
  for (size_t i = 0; i < hooks.size(); ++i) hooks[i]();
}

void Run(FrameStep step) { RunAll(H().steps[static_cast<int>(step)]); }

}  // namespace

void Player::AddStepHook(FrameStep step, std::function<void()> hook) {
  H().steps[static_cast<int>(step)].push_back(std::move(hook));
}

void Player::AddAfterFirstSceneHook(std::function<void()> hook) { H().afterFirstScene.push_back(std::move(hook)); }

void AddResetHook(std::function<void()> hook) { H().reset.push_back(std::move(hook)); }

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
  using clock = std::chrono::steady_clock;
  int64_t frames = 0;
  auto next = clock::now();
  while (!stop.load() && !Application::quitRequested()) {
    RunFrame();
    ++frames;
    int32_t fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
    next += std::chrono::microseconds(1'000'000 / fps);
    auto now = clock::now();
    if (next > now) std::this_thread::sleep_until(next);
    else next = now;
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
