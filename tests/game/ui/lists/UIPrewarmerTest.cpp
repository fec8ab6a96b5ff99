/*
 * Checks that a prewarmer spreads the spawning of instances over frames and reports start and
 * completion to its list exactly when expected. RecordingList plays the list and stamps each
 * callback with the current frame number. Tests call Make, advance frames, and read the result
 * through Batches, which counts frames from the one where prewarming started. Finish requests,
 * destruction midway and bad settings are then tried against that same schedule.
 */
#include "game/ui/lists/UIPrewarmer.h"

#include <map>

#include "engine/time/Time.h"
#include "support/EngineTest.h"

namespace {

using engine::LogLevel;

// Counts what the prewarmer asked for, frame by frame.
class RecordingList : public engine::Behaviour, public IPrewarmable {
 public:
  int32_t total = 10;
  std::map<int32_t, int> spawnsByFrame;
  int spawned = 0;
  // The value -1 means the callback has not come yet; real frame numbers are not negative.
  int32_t startFrame = -1;
  int32_t completeFrame = -1;
  int completions = 0;
  engine::Event<> finishRequest;

  int32_t TotalInstances() const override { return total; }
  void OnStartPrewarm() override { startFrame = engine::Time::frameCount(); }
  void SpawnInstance() override {
    ++spawnsByFrame[engine::Time::frameCount()];
    ++spawned;
  }
  void OnCompletePrewarm() override {
    completeFrame = engine::Time::frameCount();
    ++completions;
  }
  // Returned by reference, so a test that invokes finishRequest reaches the same event object the
  // prewarmer is given.
  engine::Event<>& OnFinishPrewarmRequest() override { return finishRequest; }
};

class UIPrewarmerTest : public testing_support::EngineTest {
 protected:
  // A list and its prewarmer on one object; the prewarmer starts in the next frame.
  void Make(int32_t total, int32_t perFrame) {
    auto* go = engine::GameObject::Create("List");
    list = go->AddComponent<RecordingList>();
    list->total = total;
    prewarmer = go->AddComponent<UIPrewarmer>();
    // Both fields can still be set after AddComponent, because the prewarmer does not read them
    // until its start in the next frame.
    prewarmer->_prewarmable = list;
    prewarmer->_instancesPerFrame = perFrame;
  }
  // Spawns per frame, relative to the frame the prewarmer started in.
  std::vector<int> Batches() const {
    std::vector<int> out;
    for (auto [frame, count] : list->spawnsByFrame) {
      // The map is walked in ascending frame order, so resize only grows the vector, and a frame
      // without spawns appears as 0: spawns of 3 in the first and third frames would read {3, 0,
      // 3}.
      out.resize(frame - list->startFrame + 1);
      out[frame - list->startFrame] = count;
    }
    return out;
  }

  RecordingList* list = nullptr;
  UIPrewarmer* prewarmer = nullptr;
};

TEST_F(UIPrewarmerTest, SpawnsBatchesFromTheStartFrameAndCompletesTheFrameAfter) {
  Make(10, 3);
  Frames(6);
  EXPECT_EQ(Batches(), (std::vector<int>{3, 3, 3, 1}));
  // Batches fill frames 0 to 3 after the start; completion takes a frame of its own, number 4.
  EXPECT_EQ(list->completeFrame, list->startFrame + 4);
  EXPECT_EQ(list->completions, 1);
  EXPECT_TRUE(prewarmer->IsDonePrewarming());
  EXPECT_TRUE(prewarmer->PrewarmTask().IsCompletedSuccessfully());
}

TEST_F(UIPrewarmerTest, NothingToSpawnStartsAndCompletesInOneFrame) {
  Make(0, 3);
  Frame();
  EXPECT_GE(list->startFrame, 0);
  // With no batch to wait for, completion does not move to a later frame.
  EXPECT_EQ(list->completeFrame, list->startFrame);
  EXPECT_EQ(list->spawned, 0);
}

TEST_F(UIPrewarmerTest, FinishRequestSpawnsTheRestInTheNextRunAndLogsItsCountOnce) {
  Make(10, 3);
  Frames(2);
  ASSERT_EQ(list->spawned, 6);
  list->finishRequest.Invoke();
  Frame();
  // The request itself spawns nothing; the next run ignores the batch size and takes all 10 - 6 =
  // 4 that remain.
  EXPECT_EQ(Batches(), (std::vector<int>{3, 3, 4}));
  // Completion falls in the same frame as the last spawns here, unlike in the batched run.
  EXPECT_EQ(list->completeFrame, list->startFrame + 2);
  EXPECT_EQ(log.Texts(LogLevel::Log),
            (std::vector<std::string>{"UIPrewarmer: Finished in one frame with 4 instances to spawn."}));
}

TEST_F(UIPrewarmerTest, FinishRequestAfterCompletionIsIgnored) {
  Make(2, 3);
  Frames(3);
  ASSERT_EQ(list->completions, 1);
  // Two instances fit in the first batch, so by the third frame the run is over and this request
  // finds nothing to finish.
  list->finishRequest.Invoke();
  prewarmer->_prewarmable = list;  // the request must not restart anything
  Frames(2);
  EXPECT_EQ(list->completions, 1);
  EXPECT_EQ(log.Count(LogLevel::Log), 0u);
}

TEST_F(UIPrewarmerTest, DestroyMidwayStopsBeforeTheNextInstanceAndNeverCompletes) {
  Make(10, 3);
  Frames(2);
  engine::Object::Destroy(prewarmer);
  Frames(4);
  // Still the two batches of 3 from before the destruction, although four more frames have passed.
  EXPECT_EQ(list->spawned, 6);
  EXPECT_EQ(list->completions, 0);
}

TEST_F(UIPrewarmerTest, DestroyedPrewarmableStopsTheLoop) {
  Make(10, 3);
  Frame();
  engine::Object::Destroy(list);
  Frames(3);
  // Asks just that the task has ended, not that it succeeded. The list is destroyed by now, so its
  // counters must not be read.
  EXPECT_TRUE(prewarmer->PrewarmTask().IsCompleted());
}

TEST_F(UIPrewarmerTest, AnObjectThatIsNoPrewarmableIsLoggedAndNothingRuns) {
  auto* go = engine::GameObject::Create("List");
  prewarmer = go->AddComponent<UIPrewarmer>();
  // The field accepts any engine object of a fitting type, so the missing interface shows up at
  // run time and no task is created.
  prewarmer->_prewarmable = &go->GetTransform();
  Frame();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "UIPrewarmer: _prewarmable does not implement IPrewarmable"));
  EXPECT_FALSE(prewarmer->PrewarmTask().Valid());
}

TEST_F(UIPrewarmerTest, ABatchSizeBelowOneIsLoggedAndSpawnsOneAFrame) {
  Make(3, 0);
  // Three frames with one spawn each, then one for completion.
  Frames(4);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "instances per frame 0"));
  EXPECT_EQ(Batches(), (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(list->completions, 1);
}

}  // namespace
