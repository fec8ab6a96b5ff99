/*
 * Checks that a funnel step reaches the SDK once per player. The steps already sent are kept in
 * GameVariables, so the fixture waits for CairnManager to finish loading before a test tracks
 * anything; the first test then compares the recorded TrackFunnel events with that list. On a
 * tester's device, sending also depends on a preference switch.
 */
#include "game/sdk/analytics/FunnelWrapper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/Preferences.h"
#include "engine/platform/PublisherSdk.h"
#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"
#include "game/sdk/AccessProcess.h"
#include "support/EngineTest.h"

namespace {

class FunnelWrapperTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::PublisherSdk::Configure({.initFrames = 0});
    cairn = engine::GameObject::Create("CairnManager")->AddComponent<CairnManager>();
    engine::Task<> init = cairn->InitializeAsync(nullptr);
    ASSERT_TRUE(PumpUntil([&] { return init.IsCompleted(); }));
  }
  std::vector<std::string> SentSteps() const {
    std::vector<std::string> steps;
    for (const auto& e : engine::PublisherSdk::RecordedEvents())
      if (e["event"] == "TrackFunnel") steps.push_back(e["params"]["funnelStep"]);
    return steps;
  }

  CairnManager* cairn = nullptr;
};

TEST_F(FunnelWrapperTest, AStepIsSentOncePerPlayerWhateverTheFunnel) {
  FunnelWrapper::TrackFunnel("ftue", "mission_finished_c1m1", {{"level_result", true}});
  // Dropped because the step is already known, though the funnel and the result differ; the first
  // event's level_result of true shows which call was sent.
  FunnelWrapper::TrackFunnel("ftue_b", "mission_finished_c1m1", {{"level_result", false}});
  FunnelWrapper::TrackFunnel("ftue", "");
  FunnelWrapper::TrackFunnel("ftue", "rewards_collected_c1m1");
  EXPECT_EQ(SentSteps(), (std::vector<std::string>{"mission_finished_c1m1", "rewards_collected_c1m1"}));
  EXPECT_EQ(cairn->GetData<GameVariables>()->CompletedTutorialFunnelSteps,
            (std::vector<std::string>{"mission_finished_c1m1", "rewards_collected_c1m1"}));
  const auto& first = engine::PublisherSdk::RecordedEvents().front();
  EXPECT_TRUE(first["params"]["contextProperties"]["level_result"].get<bool>());
}

#ifdef BRASSMOOR_DEBUG_TOOLS
TEST_F(FunnelWrapperTest, ATesterDeviceSendsNothingUntilItsSwitchIsOn) {
  AccessProcess::SetTrustedUser(true);
  FunnelWrapper::TrackFunnel("ftue", "popup_shown");
  EXPECT_TRUE(SentSteps().empty());
  engine::Preferences::SetInt("Cheat_AllowFunnelTracking", 1);
  // The same step goes out now, so the call held back above did not mark it as done.
  FunnelWrapper::TrackFunnel("ftue", "popup_shown");
  EXPECT_EQ(SentSteps(), (std::vector<std::string>{"popup_shown"}));
  AccessProcess::SetTrustedUser(false);
  engine::Preferences::SetInt("Cheat_AllowFunnelTracking", 0);
}
#endif

}  // namespace
