#pragma once
// A wave hook that holds the battle until a popup of type T has been shown and
// closed: the mini-boss announcement before its fight, the mini-boss reward
// after it. The popup's owner opens it; the hook only watches.
//
// Hazards, and the way out: a popup whose owner never opens it would hold the
// battle for ever. When no popup of type T can open at all (the popup system
// has no template of it, or there is no UI, as in a headless run) the hook
// does not wait (logged once per type until the engine resets); otherwise it
// stops looking after kLookSeconds of game time (logged) and lets the battle
// go on: a pause stops the look as it stops what opens the popup. A popup destroyed without closing counts as closed. The battle's
// cancellation ends either wait with the cancellation.
#include <string>
#include <utility>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/async/Waits.h"
#include "engine/core/TypeName.h"
#include "engine/log/Log.h"
#include "engine/loop/Player.h"
#include "engine/time/Time.h"
#include "game/battle/flow/Waves.h"
#include "game/ui/screens/PopupSystem.h"

template <class T>
class WaitPopupCloseWaveHook final : public IWaveHook {
 public:
  static constexpr float kLookSeconds = 10.0f;

  bool Skippable() const override { return false; }
  void CompleteNow() override {}

  engine::Task<> Execute(engine::CancellationToken token) override {
    token.ThrowIfCancellationRequested();
    if (!Popup::CanOpen<T>()) {
      if (!std::exchange(WarnedUnopenable(), true))
        engine::Log::Warning("No " + engine::TypeName<T>() + " can open; the battle does not wait for it.");
      co_return;
    }
    T* found = nullptr;
    for (float looked = 0; !Popup::TryGetActive(found); looked += engine::Time::deltaTime()) {
      token.ThrowIfCancellationRequested();
      if (looked >= kLookSeconds) {
        engine::Log::Warning("No " + engine::TypeName<T>() + " opened within " + std::to_string(kLookSeconds) +
                             " s; the battle goes on without it.");
        co_return;
      }
      co_await engine::NextFrame();
    }
    engine::Ref<T> popup(found);
    bool closed = false;
    engine::Subscription onClosed = found->Closed().Subscribe([&closed] { closed = true; });
    while (!closed && popup) {
      token.ThrowIfCancellationRequested();
      co_await engine::NextFrame();
    }
    token.ThrowIfCancellationRequested();
  }

 private:
  static bool& WarnedUnopenable() {
    static bool warned = false;
    static const bool resetHooked = (engine::AddResetHook([] { warned = false; }), true);
    (void)resetHooked;
    return warned;
  }
};
