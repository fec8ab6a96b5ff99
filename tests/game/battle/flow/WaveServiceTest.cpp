/*
 * Plays the wave loop of WaveService with waves and hooks that the test controls, and checks the
 * order in which they run through one shared log. Build registers the waves with their hooks,
 * RunWaveLoop starts the loop, and each wave then waits until the test decides it; a call of Frame
 * lets the loop go on from there. The tests cover a full run, a loss with a replay, skips over
 * several waves or out of a hook, and disposal. The service owns the waves, while the test keeps
 * raw pointers to them.
 */
#include "game/battle/flow/Waves.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/battle/flow/GameProgressManager.h"
#include "support/EngineTest.h"

namespace {

using Log = std::vector<std::string>;

// A wave decided from outside the test, recording what happens to it.
class ScriptedWave final : public IWave {
 public:
  explicit ScriptedWave(Log& log) : log_(&log) {}
  engine::Task<CompletionStatus> StartWave(int32_t fightIndex, bool isLastWave, engine::CancellationToken) override {
    log_->push_back("fight " + std::to_string(fightIndex) + (isLastWave ? " last" : ""));
    // A fresh completion source for each start lets the same wave be played again after a loss.
    status_.emplace();
    CompletionStatus s = co_await status_->GetTask();
    // From here Playing() is false and Decide does nothing until the next StartWave.
    status_.reset();
    co_return s;
  }
  void SkipWave(CompletionStatus status) override { Decide(status); }
  void Decide(CompletionStatus status) {
    if (status_) status_->TrySetResult(status);
  }
  bool Playing() const { return status_.has_value(); }

 private:
  Log* log_;
  std::optional<engine::TaskCompletionSource<CompletionStatus>> status_;
};

class RecordingHook final : public IWaveHook {
 public:
  RecordingHook(std::string name, Log& log, bool skippable = false, bool waits = false)
      : name_(std::move(name)), log_(&log), skippable_(skippable), waits_(waits) {}
  bool Skippable() const override { return skippable_; }
  engine::Task<> Execute(engine::CancellationToken) override {
    log_->push_back(name_);
    if (waits_) {
      gate_.emplace();
      co_await gate_->GetTask();
    }
  }
  void CompleteNow() override {
    log_->push_back(name_ + " completed");
    // A hook that does not wait has no gate, so the call then leaves just its log entry.
    if (gate_) gate_->TrySetResult();
  }

 private:
  std::string name_;
  Log* log_;
  bool skippable_, waits_;
  std::optional<engine::TaskCompletionSource<>> gate_;
};

class WaveServiceTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    progress = engine::GameObject::Create("Progress")->AddComponent<GameProgressManager>();
  }
  // `count` waves, each with a pre-hook "pre i" (persistent only for wave 1) and a post-hook "post i".
  void Build(int32_t count) {
    for (int32_t i = 0; i < count; ++i) {
      auto wave = std::make_unique<ScriptedWave>(log);
      // The raw pointer is taken before the move below hands the wave to the service.
      waves.push_back(wave.get());
      progress->AllFights.push_back(std::make_shared<FightDetail>());
      IWave* registered = service.RegisterWave(std::move(wave));
      service.RegisterPreWaveHook(registered, std::make_shared<RecordingHook>("pre " + std::to_string(i), log), i == 1);
      service.RegisterPostWaveHook(registered, std::make_shared<RecordingHook>("post " + std::to_string(i), log), true);
    }
    progress->OnStarGame();
  }
  void Win(int32_t wave) {
    // A failed ASSERT leaves only this helper, not the test that called it; the message names the
    // wave that was not playing.
    ASSERT_TRUE(waves[wave]->Playing()) << wave;
    waves[wave]->Decide(CompletionStatus::SUCCESS);
    Frame();
  }

  Log log;
  WaveService service;
  std::vector<ScriptedWave*> waves;
  GameProgressManager* progress = nullptr;
};

TEST_F(WaveServiceTest, WavesAndHooksRunInOrderUntilTheLast) {
  Build(3);
  engine::Task<CompletionStatus> loop = service.RunWaveLoop(0);
  for (int32_t i = 0; i < 3; ++i) Win(i);
  ASSERT_TRUE(loop.IsCompleted());
  EXPECT_EQ(loop.Result(), CompletionStatus::SUCCESS);
  EXPECT_EQ(log, (Log{"pre 0", "fight 0", "post 0", "pre 1", "fight 1", "post 1", "pre 2", "fight 2 last", "post 2"}));
}

TEST_F(WaveServiceTest, ALossStopsBeforeThePostHooksAndAReplayRunsOnlyPersistentHooks) {
  Build(3);
  engine::Task<CompletionStatus> loop = service.RunWaveLoop(0);
  Win(0);
  waves[1]->Decide(CompletionStatus::FAIL);
  Frame();
  ASSERT_TRUE(loop.IsCompleted());
  EXPECT_EQ(loop.Result(), CompletionStatus::FAIL);
  EXPECT_EQ(service.WaveIndex(), 1);
  log.clear();
  engine::Task<CompletionStatus> again = service.RunWaveLoop(1);
  // No Frame is needed before this check: the loop runs inside RunWaveLoop until the fight waits
  // for its decision.
  EXPECT_EQ(log, (Log{"pre 1", "fight 1"}));  // wave 1's pre-hook is persistent
  log.clear();
  Win(1);
  // "pre 2" is not persistent, yet it runs here because the first loop ended before wave 2 and it
  // has not run so far. The post-hooks are all persistent.
  EXPECT_EQ(log, (Log{"post 1", "pre 2", "fight 2 last"}));
}

TEST_F(WaveServiceTest, CompletingThreeWavesCountsTheNextTwoAsWonWithoutPlayingThem) {
  Build(6);
  engine::Task<CompletionStatus> loop = service.RunWaveLoop(0);
  Win(0);
  Win(1);
  log.clear();
  // Wave 2 is being played, so a count of 3 covers waves 2, 3 and 4. Wave 2 ends as won and runs
  // its post-hook, waves 3 and 4 pass without fight or hooks, and wave 5 starts.
  service.CompleteWave(CompletionStatus::SUCCESS, 3);
  Frame();
  EXPECT_EQ(log, (Log{"post 2", "pre 5", "fight 5 last"}));
  EXPECT_EQ(progress->FightIndex, 2);  // the two skipped waves, counted by the loop (played ones count themselves)
  Win(5);
  EXPECT_EQ(loop.Result(), CompletionStatus::SUCCESS);
}

TEST_F(WaveServiceTest, ASkipCutsSkippableHooksShortAndNothingHappensWithoutAWave) {
  service.CompleteWave(CompletionStatus::SUCCESS, 1);  // no current wave: nothing
  auto wave = std::make_unique<ScriptedWave>(log);
  ScriptedWave* w = wave.get();
  IWave* registered = service.RegisterWave(std::move(wave));
  service.RegisterPreWaveHook(registered, std::make_shared<RecordingHook>("shop", log, true, true), true);
  engine::Task<CompletionStatus> loop = service.RunWaveLoop(0);
  Frame();
  EXPECT_EQ(log, (Log{"shop"}));
  // The loop is still inside the pre-hook, so this call completes the hook and does not decide the
  // fight, which starts afterwards and waits as usual.
  service.CompleteWave(CompletionStatus::SUCCESS, 1);
  Frame();
  EXPECT_EQ(log, (Log{"shop", "shop completed", "fight 0 last"}));
  w->Decide(CompletionStatus::SUCCESS);
  Frame();
  EXPECT_EQ(loop.Result(), CompletionStatus::SUCCESS);
}

TEST_F(WaveServiceTest, DisposingCancelsTheLoopAfterTheHookInHand) {
  Build(2);
  engine::Task<CompletionStatus> loop = service.RunWaveLoop(0);
  service.Dispose();
  Win(0);
  ASSERT_TRUE(loop.IsCompleted());
  // The wave in play could still be won after the disposal; the cancellation shows when the result
  // of the finished loop is read.
  EXPECT_THROW(loop.Result(), engine::OperationCanceled);
}

}  // namespace
