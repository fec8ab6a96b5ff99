/*
 * Checks a wave hook that holds the battle until a popup of one type has opened and closed again.
 * Execute first looks for the popup, for a limited time, and then waits for it to go away. The
 * tests drive both phases frame by frame and end them by closing, destruction, cancellation or
 * timeout. The returned task tells the outcomes apart: cancellation leaves it cancelled, the other
 * endings leave it successful.
 */
#include <gtest/gtest.h>

#include "engine/async/Cancellation.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/battle/flow/WaitPopupCloseWaveHook.h"
#include "game/ui/screens/PopupFixture.h"

namespace {

using testing_support::PopupA;
using testing_support::PopupB;

class PopupHookTest : public testing_support::PopupTest {
 protected:
  WaitPopupCloseWaveHook<PopupA> hook;
  // Stands for the battle's lifetime: its token goes into Execute, and cancelling it ends the
  // wait.
  engine::CancellationTokenSource battle;
};

TEST_F(PopupHookTest, TheHookHoldsTheBattleUntilItsPopupHasOpenedAndClosed) {
  // The hook starts before any popup exists, so it has to keep looking over the frames that
  // follow.
  engine::Task<> waiting = hook.Execute(battle.Token());
  Frames(30);
  Popup::New<PopupB>();
  Frames(2);
  EXPECT_FALSE(waiting.IsCompleted()) << "another popup type is no answer";
  Popup::New<PopupA>("a");
  Frames(2);
  EXPECT_FALSE(waiting.IsCompleted()) << "open is not enough";
  Popup::Close("a");
  Frames(2);
  EXPECT_TRUE(waiting.IsCompletedSuccessfully());
}

TEST_F(PopupHookTest, ADestroyedPopupCountsAsClosed) {
  engine::Task<> waiting = hook.Execute(battle.Token());
  Popup::New<PopupA>("a");
  Frames(2);
  PopupA* shown = nullptr;
  ASSERT_TRUE(Popup::TryGetActive(shown));
  engine::Object::Destroy(&shown->GetGameObject());  // from outside, never closed
  Frames(2);
  EXPECT_TRUE(waiting.IsCompletedSuccessfully());
}

TEST_F(PopupHookTest, TheBattlesCancellationEndsEitherWait) {
  engine::Task<> looking = hook.Execute(battle.Token());
  battle.Cancel();
  Frames(2);
  EXPECT_TRUE(looking.IsCanceled()) << "while looking for the popup";

  // A source stays cancelled once Cancel was called, so the second phase needs one of its own.
  engine::CancellationTokenSource next;
  engine::Task<> shown = hook.Execute(next.Token());
  Popup::New<PopupA>("a");
  Frames(2);
  next.Cancel();
  Frames(2);
  EXPECT_TRUE(shown.IsCanceled()) << "while the popup is open";
}

TEST_F(PopupHookTest, APopupNobodyOpensHoldsTheBattleOnlyForALimitedTime) {
  engine::Task<> waiting = hook.Execute(battle.Token());
  // The look lasts kLookSeconds at 60 frames a second. The checks fall two frames before the limit
  // and two frames after it, which leaves room for rounding.
  const int frames = static_cast<int>(WaitPopupCloseWaveHook<PopupA>::kLookSeconds * 60);
  Frames(frames - 2);
  EXPECT_FALSE(waiting.IsCompleted());
  Frames(4);
  // Running out of time is no failure: the task completes normally, so the battle goes on, and
  // only a warning remains.
  EXPECT_TRUE(waiting.IsCompletedSuccessfully());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No PopupA opened"));
}

// A pause stops what would open the popup (a head flying, its auto-collect),
// so it stops the look too.
TEST_F(PopupHookTest, PausedTimeDoesNotCountTowardsTheLook) {
  engine::Task<> waiting = hook.Execute(battle.Token());
  engine::Time::SetTimeScale(0);
  // Twice the frames of the whole look pass at time scale 0, so a look measured in unscaled time
  // or in frames would have given up by now.
  Frames(static_cast<int>(WaitPopupCloseWaveHook<PopupA>::kLookSeconds * 60) * 2);
  EXPECT_FALSE(waiting.IsCompleted()) << "a long pause";
  engine::Time::SetTimeScale(1);
  Popup::New<PopupA>("a");
  Frames(2);
  Popup::Close("a");
  Frames(2);
  EXPECT_TRUE(waiting.IsCompletedSuccessfully());
}

TEST_F(PopupHookTest, APopupThatCannotOpenHoldsNothingAndIsReportedOnce) {
  WaitPopupCloseWaveHook<testing_support::MissingPopup> unopenable;
  engine::Task<> first = unopenable.Execute(battle.Token());
  EXPECT_TRUE(first.IsCompletedSuccessfully()) << "no template: nobody can open it, so no frame is waited";
  // The same hook runs again without a second warning, so a hook executed repeatedly does not fill
  // the log.
  engine::Task<> second = unopenable.Execute(battle.Token());
  EXPECT_TRUE(second.IsCompletedSuccessfully());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No MissingPopup can open"));

  engine::Object::Destroy(&manager->GetGameObject());  // a headless battle: no UI at all
  Frames(1);
  // Clears what was logged so far, so that the error count below covers only the headless run.
  log.Clear();
  engine::Task<> headless = hook.Execute(battle.Token());
  EXPECT_TRUE(headless.IsCompletedSuccessfully());
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

}  // namespace
