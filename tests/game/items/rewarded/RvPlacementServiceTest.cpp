/*
 * Runs the rewarded-video placement service inside a booted context, with its limits taken from a
 * JSON text given to the publisher SDK as remote configuration. Start brings up the SDK settings,
 * the save manager and then the context, and leaves pointers to the service and its saved record
 * in the fixture. The tests then call the service, plant values in that record, and cross
 * cooldowns by stepping the clock with Frame. The pointers are null until Start has run, so each
 * test calls it first.
 */
#include "game/items/rewarded/RvPlacementService.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Object.h"
#include "engine/platform/PublisherSdk.h"
#include "game/core/CoreTestContext.h"
#include "game/core/config/RemoteConfigService.h"
#include "game/data/CairnManager.h"
#include "game/data/records/AdsSave.h"

namespace {

using engine::json::Json;

// The four entries have different limit shapes: claims with a period, claims with a share of a
// goal, required views per chest, and a period alone. "Note" is a plain number among the chest
// objects, and 90500 ms is not a whole number of seconds; both serve as edge cases below.
constexpr const char* kPlacements = R"({"placements": [
  {"id": "small_pack_blue_coins", "limits": {"max_per_period": 3, "period_ms": 3600000}, "rewards": {}},
  {"id": "quest_completion_daily", "limits": {"max_per_period": 3, "completed_pct": 33.333336}, "rewards": {}},
  {"id": "consecutive_loss", "limits": {"period_ms": 86400000,
     "rewards": {"ChestWood": {"required_rv": 2}, "ChestSteel": {"required_rv": 3}, "Note": 4}}, "rewards": {}},
  {"id": "rotating_daily", "limits": {"period_ms": 90500}, "rewards": {"BossGem": 2, "Diamonds": 5}}
]})";

class RvPlacementServiceTest : public testing_support::CoreServicesTest {
 protected:
  // The default record is switched on and carries the text above; a test passes its own record to
  // change that. The ASSERT macros need a function returning void, which is why the service and
  // the record come back through members.
  void Start(Json record = Json{{"enabled", true}, {"jsonConfig", kPlacements}}) {
    engine::PublisherSdk::Settings settings;
    settings.initFrames = 0;
    // Before the SDK starts: its start reads the configuration.
    engine::PublisherSdk::SetRemoteConfiguration(Json{{"RvPlacementRemoteConfig", std::move(record)}});
    engine::PublisherSdk::Configure(settings);
    // The save manager is waited for before the context is created, so the services boot with it
    // already initialised.
    cairn = engine::GameObject::Create("CairnManager")->AddComponent<CairnManager>();
    engine::Task<> init = cairn->InitializeAsync(nullptr);
    ASSERT_TRUE(PumpUntil([&] { return init.IsCompleted(); }));
    CreateContext([this](Services::ServiceLocator& registry) {
      registry.Add(std::make_unique<RemoteConfigService>());
      // The raw pointer is taken before the move, because the registry owns the service from then
      // on; the fixture only observes it.
      auto owned = std::make_unique<RvPlacementService>();
      service = owned.get();
      registry.Add(std::move(owned));
    });
    ASSERT_TRUE(Boot());
    // This is the record the service works on: values a test writes here change the service's
    // answers.
    save = cairn->GetData<RvPlacementsSaveData>();
    ASSERT_NE(save, nullptr);
  }

  CairnManager* cairn = nullptr;
  RvPlacementService* service = nullptr;
  RvPlacementsSaveData* save = nullptr;
};

// The counter reads 3 in two different states: untouched, when it shows the maximum, and after the
// third claim, when it shows the claims made. The value alone therefore does not tell whether the
// placement is open.
TEST_F(RvPlacementServiceTest, ASmallPackClosesForItsPeriodAfterItsLastClaimAndReopensAfterIt) {
  Start();
  const std::string pack = "small_pack_blue_coins";
  EXPECT_EQ(service->GetPlacementCounter(pack), 3) << "a fresh placement shows its maximum";
  for (int claim = 1; claim <= 3; ++claim) {
    ASSERT_TRUE(service->IsIAPRvAvailable(pack)) << claim;
    service->IncreaseRvCounter(pack);
    EXPECT_EQ(service->GetPlacementCounter(pack), claim);
  }
  EXPECT_FALSE(service->IsIAPRvAvailable(pack));
  // 3599.9 s falls just short of the 3600000 ms period, and the further 0.1 s reaches it, so both
  // sides of the boundary are covered.
  Frame(3599.9);
  EXPECT_FALSE(service->IsIAPRvAvailable(pack));
  Frame(0.1);
  EXPECT_TRUE(service->IsIAPRvAvailable(pack)) << "an hour after the third claim";
  EXPECT_EQ(service->GetPlacementCounter(pack), 3) << "the entry was reset";
  EXPECT_TRUE(service->IsIAPRvAvailable(pack));
  // Nothing was claimed on this placement, so the answer comes from its configured period: 90500
  // ms gives 90.
  EXPECT_EQ(service->GetCooldown("rotating_daily"), 90) << "90.5 s counts as whole seconds";
}

// Closing takes both a counter at its limit and a readable next claim time. With 3 of 3 claims but
// the time absent or unreadable, the placement stays open instead of being closed with no end.
TEST_F(RvPlacementServiceTest, ACounterAtItsMaximumWithoutAStoredCooldownStaysOpen) {
  Start();
  save->Placements["small_pack_blue_coins"].Params["claim_counter"] = "3";
  EXPECT_TRUE(service->IsIAPRvAvailable("small_pack_blue_coins"));
  // A stored time that does not read counts as absent, logged.
  save->Placements["small_pack_blue_coins"].Params["next_claim_time"] = "not a time";
  EXPECT_TRUE(service->IsIAPRvAvailable("small_pack_blue_coins"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "does not read"));
}

// One quest query and its expected answer; claims is planted in the save, not made through the
// service.
struct QuestCase {
  int32_t progression;
  int32_t goal;
  bool completed;
  int32_t claims;
  bool available;
};

// Uses WithParamInterface and not TestWithParam, because the base fixture already derives from
// testing::Test and a second copy of it would be ambiguous.
class RvQuestPlacementTest : public RvPlacementServiceTest, public ::testing::WithParamInterface<QuestCase> {};

TEST_P(RvQuestPlacementTest, NeedsItsShareOfTheGoalAndAClaimLeft) {
  Start();
  const QuestCase& c = GetParam();
  // With zero claims the entry is left out altogether, so those cases also cover a placement that
  // has nothing saved.
  if (c.claims > 0) save->Placements["quest_completion_daily"].Params["claim_counter"] = c.claims;
  EXPECT_EQ(service->IsQuestRvAvailable(c.progression, c.goal, c.completed, "quest_completion_daily"), c.available);
}

// The first case sits exactly on the threshold: in single precision 1/3 rounds up, and times 100
// it lands on the same float as 33.333336, while an exact third would fall short. The last two
// cases share a goal share of about 67 % and differ only in claims, 2 of 3 against 3 of 3.
INSTANTIATE_TEST_SUITE_P(Shares, RvQuestPlacementTest,
                         ::testing::Values(QuestCase{1, 3, false, 0, true},    // 33.333336 % in single precision
                                           QuestCase{3, 10, false, 0, false},  // 30 %
                                           QuestCase{1, 3, true, 0, false},    // already completed
                                           QuestCase{2, 3, false, 2, true},
                                           QuestCase{2, 3, false, 3, false}));  // no claim left

// Three separate rules can close this placement: the current level was already marked lost, the
// chests are capped, or the cooldown runs. The test changes the level between steps so that each
// refusal has one cause.
TEST_F(RvPlacementServiceTest, TheLostBattleChestsAreOfferedOncePerLostLevelUntilEveryChestIsEarned) {
  Start();
  RvPlacementService::CurrentLevel() = 12;
  ASSERT_TRUE(service->IsConsecutiveRvAvailable());
  EXPECT_EQ(service->RequiredRvPerChestType, (std::map<std::string, int32_t>{{"ChestSteel", 3}, {"ChestWood", 2}}))
      << "a member that is not an object is skipped";
  service->SetConsecutiveRvLevelFailed();
  EXPECT_FALSE(service->IsConsecutiveRvAvailable()) << "level 12 lost again";
  RvPlacementService::CurrentLevel() = 13;
  EXPECT_TRUE(service->IsConsecutiveRvAvailable());

  // Each call returns the chest's new count. Wood then stands at 2 of 2 and steel at 1 of 3, which
  // is not yet capped; two more steel views complete it. "Note" appears with a count of 0 but has
  // no limit, so it does not hold back the cap.
  EXPECT_EQ(service->IncreaseConsecutiveRvCounter("ChestWood"), 1);
  EXPECT_EQ(service->IncreaseConsecutiveRvCounter("ChestWood"), 2);
  EXPECT_EQ(service->IncreaseConsecutiveRvCounter("ChestSteel"), 1);
  std::map<std::string, int32_t> limits, counters;
  service->GetConsecutiveRvCounters(limits, counters);
  EXPECT_EQ(counters, (std::map<std::string, int32_t>{{"ChestSteel", 1}, {"ChestWood", 2}, {"Note", 0}}));
  EXPECT_EQ(limits, (std::map<std::string, int32_t>{{"ChestSteel", 3}, {"ChestWood", 2}}));
  EXPECT_FALSE(service->IsConsecutiveRvCapped());
  service->IncreaseConsecutiveRvCounter("ChestSteel");
  service->IncreaseConsecutiveRvCounter("ChestSteel");
  ASSERT_TRUE(service->IsConsecutiveRvCapped());
  // The cooldown is started by this separate call. Moving to level 14 afterwards rules out the
  // lost-level rule, so the refusal comes from the cooldown.
  service->SetNextClaimTime("consecutive_loss");
  RvPlacementService::CurrentLevel() = 14;
  EXPECT_FALSE(service->IsConsecutiveRvAvailable()) << "cooling down";
  Frame(86400);
  EXPECT_TRUE(service->IsConsecutiveRvAvailable()) << "the cooldown is over: the placement starts again";
  service->GetConsecutiveRvCounters(limits, counters);
  EXPECT_EQ(counters.at("ChestSteel"), 0);
}

// With BossGem excluded, Diamonds is the one candidate left, so a random draw has a known result,
// and twenty repeats give a draw that ignored the exclusion many chances to show. The query passes
// no exclusions, so it must return the stored draw; a fresh one could pick BossGem.
TEST_F(RvPlacementServiceTest, TheRotatingDailyKeepsItsDrawnRewardAndSkipsExcludedOnes) {
  Start();
  const std::set<std::string> noBossGem{"BossGem"};
  RvPlacementService::RewardMap rewards;
  ASSERT_TRUE(service->IsRotatingDailyAvailable(rewards, &noBossGem));
  EXPECT_EQ(rewards, (RvPlacementService::RewardMap{{ItemNames::Diamonds, 5}}));
  for (int draw = 0; draw < 20; ++draw) {
    service->SetNextRandomRotatingReward(&noBossGem);
    ASSERT_TRUE(service->IsRotatingDailyAvailable(rewards, nullptr));
    EXPECT_EQ(rewards, (RvPlacementService::RewardMap{{ItemNames::Diamonds, 5}}));
  }
}

// Four queries on two unknown ids give two errors. The quest query reports its goal fully reached,
// so only the absent placement can close it.
TEST_F(RvPlacementServiceTest, APlacementTheRemoteTextLacksIsClosedAndLoggedOnce) {
  Start();
  EXPECT_EQ(service->GetPlacementCounter("small_pack_green_coins"), 0);
  EXPECT_EQ(service->GetCooldown("small_pack_green_coins"), 0);
  EXPECT_FALSE(service->IsIAPRvAvailable("small_pack_green_coins"));
  EXPECT_FALSE(service->IsQuestRvAvailable(1, 1, false, "quest_completion_weekly"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u) << "one error per missing id";
}

// The first text parses but has no placements member; the second is cut off. Both leave the
// earlier list usable, and together they log one exception.
TEST_F(RvPlacementServiceTest, ATextWithoutPlacementsOrThatDoesNotParseKeepsTheList) {
  Start();
  service->SetJsonConfig(R"({"version": 2})");
  EXPECT_NE(service->GetPlacement("rotating_daily"), nullptr);
  service->SetJsonConfig(R"({"placements": [)");
  EXPECT_NE(service->GetPlacement("rotating_daily"), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Exception), 1u);
}

// The map starts with an entry to prove that a refused call still empties its output. The quest
// query has its full goal, so the switch is what closes it, and none of the queries leaves an
// entry in the save.
TEST_F(RvPlacementServiceTest, SwitchedOffEveryPlacementIsClosed) {
  Start(Json{{"enabled", false}, {"jsonConfig", kPlacements}});
  RvPlacementService::RewardMap rewards{{ItemNames::Diamonds, 1}};
  EXPECT_FALSE(service->IsRotatingDailyAvailable(rewards, nullptr));
  EXPECT_TRUE(rewards.empty());
  EXPECT_FALSE(service->IsIAPRvAvailable("small_pack_blue_coins"));
  EXPECT_FALSE(service->IsQuestRvAvailable(3, 3, false, "quest_completion_daily"));
  RvPlacementService::CurrentLevel() = 4;
  EXPECT_FALSE(service->IsConsecutiveRvAvailable());
  EXPECT_TRUE(save->Placements.empty());
}

}  // namespace
