/*
 * Checks what the analytics service hands to the publisher SDK, down to key order and number
 * format. A fight runs as StartWave(), then WinWave() or LoseWave(); values gathered in between,
 * such as extra coins and pickaxe cycles, go into the finish record and are cleared for the next
 * fight. Progress comes from CairnManager's data, where failed attempts and sent funnel steps are
 * also kept, so the fixture loads that before it boots the service. The tests read the results
 * back mainly from the SDK's recorded events.
 */
#include "game/sdk/analytics/GameAnalyticsService.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/PublisherSdk.h"
#include "game/battle/board/GearPeg.h"
#include "game/items/Rarity.h"
#include "game/meta/collection/Gear.h"
#include "game/battle/board/MultiplierGearController.h"
#include "game/battle/flow/BattleFixtures.h"
#include "game/battle/flow/GameWorldStatsManager.h"
#include "game/battle/flow/Gameplay.h"
#include "game/core/CoreTestContext.h"
#include "game/core/time/Timer.h"
#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"
#include "game/data/records/RewardsSave.h"
#include "game/meta/collection/Gear.h"
#include "game/meta/collection/ScriptableGear.h"
#include "game/meta/progression/skilltree/ScriptableSkill.h"

namespace {

using engine::json::Json;

class GameAnalyticsServiceTest : public testing_support::CoreServicesTest {
 protected:
  void SetUp() override {
    CoreServicesTest::SetUp();
    // With no start-up frames the SDK is ready at once, so records go out without the
    // called-too-early error.
    engine::PublisherSdk::Configure({.initFrames = 0});
    cairn = engine::GameObject::Create("CairnManager")->AddComponent<CairnManager>();
    engine::Task<> init = cairn->InitializeAsync(nullptr);
    ASSERT_TRUE(PumpUntil([&] { return init.IsCompleted(); }));
    CreateContext([](Services::ServiceLocator& registry) { registry.Add(std::make_unique<GameAnalyticsService>()); });
    ASSERT_TRUE(Boot());
    service = GameAnalyticsServiceManagerExtensions::GetGameAnalyticsService();
    ASSERT_NE(service, nullptr);
    params = cairn->GetData<GameParams>();
  }

  // The lines the SDK was handed, from `from` on.
  std::vector<Json> Lines(size_t from = 0) const {
    const auto& recorded = engine::PublisherSdk::RecordedEvents();
    // Returns copies, which stay valid as more events are recorded. `from` must not exceed the
    // number recorded, or the range would start past the end.
    return {recorded.begin() + static_cast<std::ptrdiff_t>(from), recorded.end()};
  }
  // Needs at least one recorded event, since back() on an empty list is undefined. The reference
  // is to the newest event at the time of the call, so tests take it again after each new record.
  const Json& Last() const { return engine::PublisherSdk::RecordedEvents().back(); }
  const Json& LastContext() const { return Last()["params"]["eventContextProperties"]; }

  CairnManager* cairn = nullptr;
  GameAnalyticsService* service = nullptr;
  GameParams* params = nullptr;
};

// The first fight of a new player's first level: every key in its place,
// each of its type, with nothing on the board yet.
TEST_F(GameAnalyticsServiceTest, TheFirstFightOfTheFirstLevelWritesOneGameStartedRecordWithItsKeysInOrder) {
  service->GameMode = "normal";
  // Waves are passed counting from 0 and written counting from 1, so this one is "wave":1 in the
  // record.
  service->StartWave(0, false);
  ASSERT_EQ(Lines().size(), 1u);
  // Comparing the dumped text pins the key order and the number types, which comparing parsed
  // values would not: 0.0 is a float and 0 an integer.
  EXPECT_EQ(Last().dump(),
            R"({"event":"OnGameStarted","params":{"level":"1","ordinal":0,"loop":1,"eventProperties":{},)"
            R"("eventContextProperties":{"macro_level":1,"is_last_wave":false,"attempt_count":1,"wave":1,)"
            R"("current_production":0.0,"total_troop_gears":0,"troop_health_average":0.0,"puzzle_level_id":"none",)"
            R"("mode":"normal","static_gears_present":"","static_gears_connected":""}}})");
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(GameAnalyticsServiceTest, TheGameStartedRecordEndsWithTheTrackedSkillsOfTheBattle) {
  ScriptableSkill damage(ScriptableSkill::SkillID::Damage, "Damage", true);
  ScriptableSkill coins(ScriptableSkill::SkillID::Coins, "Coins", false);
  ScriptableSkill luck(ScriptableSkill::SkillID::Luck, "Luck", true);
  damage.SetValue(2.5);
  coins.SetValue(7);
  auto* stats = engine::GameObject::Create("GameWorldStats")->AddComponent<GameWorldStatsManager>();
  // Coins is in this list but was built with its flag false, so being listed is not enough to get
  // into the record. The list holds plain pointers to the locals above.
  stats->allSkillsToTrack = {&damage, &coins, &luck};
  service->StartWave(0, false);
  const Json& context = LastContext();
  EXPECT_EQ(context["Damage"], 2.5);
  EXPECT_EQ(context["Luck"], 0.0);
  EXPECT_FALSE(context.contains("Coins")) << "not tracked";
  std::vector<std::string> keys;
  for (auto it = context.begin(); it != context.end(); ++it) keys.push_back(it.key());
  // The two come last, after the fixed keys, in the order of allSkillsToTrack.
  EXPECT_EQ(std::vector<std::string>(keys.end() - 2, keys.end()), (std::vector<std::string>{"Damage", "Luck"}));
}

TEST_F(GameAnalyticsServiceTest, AGameStartedRecordBeforeTheSdkIsReadyIsSentWithAnError) {
  // Overrides the fixture's instant readiness. The early call is logged as an error but is neither
  // held back nor dropped.
  engine::PublisherSdk::Configure({.initFrames = engine::PublisherSdk::kNever});
  service->StartWave(0, false);
  EXPECT_EQ(Lines().size(), 1u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "OrvanePimentra/COMMON/OrvanePimentra: OnGameStarted is called too early"));
}

// A lost fight counts its attempt before the loss is added; the retry is the second attempt.
TEST_F(GameAnalyticsServiceTest, ALostFightThenItsRetryCountTheirAttempts) {
  service->StartWave(0, true);
  service->LoseWave(0, true, false);
  EXPECT_EQ(Last()["event"], "OnGameFinished");
  EXPECT_EQ(Last()["params"]["status"], false);
  EXPECT_EQ(Last()["params"]["levelDefinitionID"], "level");
  EXPECT_EQ(LastContext()["attempt_count"], 1);
  EXPECT_EQ(params->NumFails, 1);
  service->StartWave(0, true);
  // NumFails is now 1 and the record holds one more, 1 + 1 = 2; the lost fight was written with 0
  // + 1 = 1.
  EXPECT_EQ(LastContext()["attempt_count"], 2);
  // The count is still 1 after the second start, so starting the retry adds nothing to it.
  EXPECT_EQ(engine::PublisherSdk::GetGameCount(), 1);
}

// Without a fight duration the troops-per-second ratio has no value JSON can
// carry: it is 0, with a warning. No multiplier gear leaves the product at 1.
TEST_F(GameAnalyticsServiceTest, AFightOfNoDurationReportsZeroProductionAndNoMultiplierGearReportsOne) {
  service->StartWave(0, false);
  service->WinWave(0, false, true, true);
  const Json& context = LastContext();
  // dump() tells the float 0.0 from the integer 0, which an equality test would treat as the same.
  EXPECT_EQ(context["actual_production"].dump(), "0.0");
  EXPECT_EQ(context["multiply_gear_multiplier"].dump(), "1.0");
  EXPECT_EQ(context["addition_gear_bonus"].dump(), "0.0");
  EXPECT_EQ(context["is_mini_boss_wave"], true);
  EXPECT_EQ(context["mini_boss_status"], true);
  EXPECT_EQ(context["gold_gear_active"], "");
  EXPECT_EQ(context["extra_gold_gear_active"], 0);
  EXPECT_EQ(context["mode"], nullptr) << "no battle mode chosen yet";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"actual_production\" has no finite value"));
  std::vector<std::string> keys;
  for (auto it = context.begin(); it != context.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{
                      "macro_level", "is_last_wave", "attempt_count", "wave", "is_mini_boss_wave", "mini_boss_status",
                      "cumulative_game_length", "troops_damage_per_second", "delay_before_attack",
                      "total_troops_spawned", "player_health_lost", "fight_duration", "actual_production", "mode",
                      "static_gears_connected", "multiply_gear_multiplier", "addition_gear_bonus",
                      "reduction_gear_penalty", "pickaxe_gear_cycles", "gold_gear_active", "extra_gold_gear_active",
                      "nb_upgrades"}));
}

// A kind that pays again keeps its first place, the total saturates rather
// than turning negative, and the next fight starts from nothing.
TEST_F(GameAnalyticsServiceTest, ExtraCoinsNameEachKindOnceInFirstPaidOrderAndTheirTotalSaturates) {
  service->StartWave(0, false);
  service->RegisterExtraCoinGenerated(std::numeric_limits<int32_t>::max(), ItemNames::GearCoin);
  service->RegisterExtraCoinGenerated(5, ItemNames::GearMoneyTree);
  // The total already stands at the int32 maximum, so this and the 5 before it add nothing;
  // GearCoin is already listed and is not named again.
  service->RegisterExtraCoinGenerated(1, ItemNames::GearCoin);
  service->PickaxeCycleCounter += 2;
  service->WinWave(0, false, false, false);
  EXPECT_EQ(LastContext()["gold_gear_active"], "GearCoin;GearMoneyTree");
  EXPECT_EQ(LastContext()["extra_gold_gear_active"], std::numeric_limits<int32_t>::max());
  EXPECT_EQ(LastContext()["pickaxe_gear_cycles"], 2);

  service->StartWave(1, true);
  service->LoseWave(1, true, false);
  EXPECT_EQ(LastContext()["gold_gear_active"], "");
  EXPECT_EQ(LastContext()["extra_gold_gear_active"], 0);
  EXPECT_EQ(LastContext()["pickaxe_gear_cycles"], 0);
}

// Static gears are held by handle: one merged away before the fight is no
// longer reported, and nothing dangles.
TEST_F(GameAnalyticsServiceTest, AStaticGearDestroyedAfterTheBoardsSetUpIsNoLongerReported) {
  std::vector<GearPeg*> pegs;
  std::vector<engine::GameObject*> gears;
  for (ItemNames name : {ItemNames::GearCaveman, ItemNames::GearTribe}) {
    auto* peg = engine::GameObject::Create("Peg")->AddComponent<GearPeg>();
    engine::GameObject* object = engine::GameObject::Create("Gear");
    auto* gear = object->AddComponent<MultiplierGearController>();
    gear->gearName = name;
    peg->GearDisplay = gear;
    pegs.push_back(peg);
    gears.push_back(object);
  }
  // A null peg in the list is skipped and leaves no empty name in the text.
  pegs.push_back(nullptr);
  service->RegisterStaticGears(pegs);
  service->StartWave(0, false);
  EXPECT_EQ(LastContext()["static_gears_present"], "GearCaveman;GearTribe");
  pegs[0]->GearDisplay = nullptr;
  engine::Object::Destroy(gears[0]);
  // RegisterStaticGears() is not called again: the service works from the list it was given and
  // leaves out the gear that has gone.
  service->StartWave(1, false);
  EXPECT_EQ(LastContext()["static_gears_present"], "GearTribe");
}

class KeyAddingMode : public battle_test::FakeMode {
 public:
  void CollectExtraEventDataOnStartWave(EventData& data) override {
    data["wave"] = 99;
    data["boss_id"] = "B1";
  }
};

// A mode's key that the record already holds keeps the record's value; the
// record is still sent with the mode's other keys after the fixed ones.
TEST_F(GameAnalyticsServiceTest, AModeKeyThatClashesWithAFixedKeyIsSkippedWithAWarning) {
  KeyAddingMode mode;
  GameplayModes::SetCurrent(&mode);
  service->StartWave(2, false);
  // The mode is a local passed by address, so it is withdrawn before it goes out of scope.
  GameplayModes::SetCurrent(nullptr);
  EXPECT_EQ(LastContext()["wave"], 3);
  // back() is the last value in key order, so boss_id comes after the fixed keys.
  EXPECT_EQ(LastContext().back(), "B1");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "\"wave\" is already in the record; skipped"));
}

// Slots 0 and 2 hold gears, slot 1 is empty and keeps its index; a card of
// an unknown rarity is kept without a count.
TEST_F(GameAnalyticsServiceTest, MissionFinishListsTheDeckBySlotAndCountsTheRarities) {
  // This is the number of levels won so far: a win reports the one just gained, 3 + 1 = 4, and a
  // loss reports 3.
  params->AnalyticsTracking = 3;
  params->SceneOn = 1;
  ScriptableGear caveman, tribe, odd;
  caveman.Id = ItemNames::GearCaveman;
  tribe.Id = ItemNames::GearTribe;
  odd.Id = ItemNames::GearCoin;
  RaritySO common, legendary, unknown;
  // Orders 0 to 4 go with the five counters from common to legendary; 7 lies outside them.
  common.SetOrder(0);
  legendary.SetOrder(4);
  unknown.SetOrder(7);
  auto card = [](const ScriptableGear& definition, const RaritySO& rarity, int16_t level, int16_t rank,
                 double power) {
    Gear gear(definition, &rarity);
    gear.Data->Level = level;
    gear.Data->Rank = rank;
    gear.Power = power;
    return gear;
  };
  const Gear first = card(caveman, common, 3, 1, 1250);
  const Gear third = card(tribe, legendary, 1, 2, 88.5);
  const Gear fourth = card(odd, unknown, 1, 1, 1);
  const Json won = service->MissionFinishContext(true, {&first, nullptr, &third, &fourth});
  // card_collection is JSON written as text inside the record, hence the escaped quotes. Its keys
  // join the gear's name and slot: the tribe card is GearTribe_2 though slot 1 is empty. The
  // counters add up to 2 for three cards, as the one of order 7 is listed only.
  EXPECT_EQ(won.dump(),
            R"({"team_power":0.0,"level":4,"chapter":1,"status":true,"card_collection":")"
            R"({\"GearCaveman_0\":{\"Rarity\":0,\"Rank\":1,\"Level\":3,\"Power\":1250.0},)"
            R"(\"GearTribe_2\":{\"Rarity\":4,\"Rank\":2,\"Level\":1,\"Power\":88.5},)"
            R"(\"GearCoin_3\":{\"Rarity\":7,\"Rank\":1,\"Level\":1,\"Power\":1.0}}",)"
            R"("common_card_count":1,"uncommon_card_count":0,"rare_card_count":0,"epic_card_count":0,)"
            R"("legendary_card_count":1})");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "has the rarity order 7; it is not counted"));
  EXPECT_EQ(service->MissionFinishContext(false, {})["level"], 3) << "a loss reports the levels won so far";

  service->OnMissionFinish(true);
  EXPECT_EQ(Last()["event"], "TrackCustomEventWithContext");
  EXPECT_EQ(Last()["params"]["eventName"], "mission_finish");
  EXPECT_EQ(Last()["params"]["type"], nullptr);
}

// "niv" is written in the invariant culture, and the first mission's funnel
// step is sent once: the loss sends it, the later win does not.
TEST_F(GameAnalyticsServiceTest, LevelOutcomeAndItsFunnelStepOncePerMission) {
  // A loss passes the levels won before it, here 0, which stands for the first mission, c1m1.
  service->ReportNIV(false, 0, 1250.5f);
  const std::vector<Json> lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["params"].dump(),
            R"({"eventName":"level_outcome","type":null,"analyticsProviders":null,)"
            R"("eventProperties":{"level":"0","state":"fail","niv":"1250.5"},"eventContextProperties":null})");
  EXPECT_EQ(lines[1]["event"], "TrackFunnel");
  EXPECT_EQ(lines[1]["params"]["funnelStep"], "mission_finished_c1m1");
  EXPECT_EQ(lines[1]["params"]["contextProperties"].dump(), R"({"level_result":false})");

  // After a win the number includes the mission just won: 1 is c1m1 again and is not resent, 2 is
  // c1m2, and 3 sends no step.
  service->ReportNIV(true, 1, 100);
  service->ReportNIV(true, 2, 100);
  service->ReportNIV(true, 3, 100);
  std::vector<std::string> steps;
  for (const Json& line : Lines())
    if (line["event"] == "TrackFunnel") steps.push_back(line["params"]["funnelStep"]);
  EXPECT_EQ(steps, (std::vector<std::string>{"mission_finished_c1m1", "mission_finished_c1m2"}));
  // The saved list holds the same steps in the same order, which is what lets a repeat be
  // recognized.
  EXPECT_EQ(cairn->GetData<GameVariables>()->CompletedTutorialFunnelSteps, steps);
}

TEST_F(GameAnalyticsServiceTest, RewardsCollectedOfTheFirstFourLevelsWriteAmountsInTheInvariantCulture) {
  // The value names the mission as it stands: 2 gives c1m2.
  params->AnalyticsTracking = 2;
  service->EndMissionRewardClaimed({{.Id = static_cast<int32_t>(ItemNames::GoldCoins), .Amount = 150.0},
                                    {.Id = static_cast<int32_t>(ItemNames::Diamonds), .Amount = 2.5}});
  EXPECT_EQ(Last()["params"]["funnelStep"], "rewards_collected_c1m2");
  // A whole amount is written without a fraction, 150.0 as 150, while 2.5 keeps its decimal point.
  EXPECT_EQ(Last()["params"]["contextProperties"]["rewards"], "150 GoldCoins,2.5 Diamonds");
  params->AnalyticsTracking = 5;
  const size_t before = Lines().size();
  service->EndMissionRewardClaimed({});
  EXPECT_EQ(Lines().size(), before) << "the fifth level has no step";
}

}  // namespace

namespace {

// A chest after its third attempt, and the same chest opened, with the
// slots' reset 5 h 30 min away.
TEST_F(GameAnalyticsServiceTest, AChestEventNamesTheSlotsChestItsAttemptsAndTheResetsTimeLeft) {
  Timer running(engine::DateTime(2026, 1, 1, 0, 0, 0, engine::DateTimeKind::Utc), engine::TimeSpan::FromHours(8),
                "DailyChestReset", 1);
  // 330 minutes are 5 h 30 min; this replaces the timer's time left and is what the event reports,
  // not the 8 hours it was made with.
  running.TimeLeft = engine::TimeSpan::FromMinutes(330);
  SlotSave slot{.Status = SlotStatus::Unlocked,
                .ChestItemId = static_cast<int32_t>(ItemNames::ChestSilver),
                .ChestLevel = 12,
                .UpgradeStatuses = {ChestUpgradeStatus::Fail, ChestUpgradeStatus::Succeed, ChestUpgradeStatus::Fail,
                                    ChestUpgradeStatus::None}};
  // chest_upgrade counts the attempts made, failed or not: Fail, Succeed and Fail give 3, and None
  // is not counted.
  service->TrackChest(&running, 2, slot);
  EXPECT_EQ(Last()["params"]["eventName"], "chest");
  EXPECT_EQ(Last()["params"]["eventProperties"].dump(),
            R"({"level":12,"slot":2,"chest_id":"ChestSilver","chest_upgrade":3,"chest_open":0,)"
            R"("time_remaining":"05:30:00"})");
  slot.Status = SlotStatus::Consumed;
  // A null timer is accepted and written as zero time left; chest_open turns 1 with the Consumed
  // status.
  service->TrackChest(nullptr, 0, slot);
  EXPECT_EQ(Last()["params"]["eventProperties"]["chest_open"], 1);
  EXPECT_EQ(Last()["params"]["eventProperties"]["time_remaining"], "00:00:00") << "before the reset runs";
}

}  // namespace
