#include "game/sdk/ads/FullScreenInterstitialService.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/io/Preferences.h"
#include "engine/platform/PublisherSdk.h"
#include "game/battle/flow/GameProgressManager.h"
#include "game/core/CoreTestContext.h"
#include "game/core/config/RemoteConfigService.h"
#include "game/data/CairnManager.h"
#include "game/data/records/AdsSave.h"

namespace {

using engine::json::Json;
using engine::PublisherSdk::AdFormat;
using engine::PublisherSdk::AdOutcome;
namespace Triggers = FullScreenInterstitialConstants;

// The record every test starts from: on, every trigger on, a gate any new
// player passes, no waits, no pre-ad popup cooldown of note.
Json OpenConfig() {
  return Json{{"enabled", true},          {"triggerPostStore", true},  {"triggerPreStore", true},
              {"triggerEndMatch", true},  {"triggerExitGame", true},   {"triggerQuestClaim", true},
              {"adBreakPopupDelayMs", 0}, {"interstitialDelayMs", 0},  {"preFsPopUpCooldownMs", -1},
              {"excludedWaves", Json::array()}, {"conditions", R"({"chapter":1})"}};
}

struct Request {
  engine::Task<bool> task;
  std::vector<bool> answers;
};

class FullScreenInterstitialServiceTest : public testing_support::CoreServicesTest {
 protected:
  void Start(Json config, AdOutcome outcome = {AdOutcome::Kind::Completed, 2}, bool pacing = true) {
    engine::PublisherSdk::Settings settings;
    settings.initFrames = 0;
    settings.ads.interstitial.loadFrames = 0;
    settings.ads.interstitial.outcome = outcome;
    settings.ads.pacing.scripted = pacing;
    engine::PublisherSdk::Configure(settings);
    engine::PublisherSdk::SetRemoteConfiguration(Json{{"FullScreenInterstitialRemoteConfig", std::move(config)}});
    cairn = engine::GameObject::Create("CairnManager")->AddComponent<CairnManager>();
    engine::Task<> init = cairn->InitializeAsync(nullptr);
    ASSERT_TRUE(PumpUntil([&] { return init.IsCompleted(); }));
    CreateContext([this](Services::ServiceLocator& registry) {
      registry.Add(std::make_unique<RemoteConfigService>());
      auto owned = std::make_unique<FullScreenInterstitialService>();
      service = owned.get();
      registry.Add(std::move(owned));
    });
    ASSERT_TRUE(Boot());
    save = cairn->GetData<FullScreenInterstitialSaveData>();
    ASSERT_NE(save, nullptr);
  }

  std::unique_ptr<Request> Ask(const std::string& trigger, bool checkWaves = false) {
    auto request = std::make_unique<Request>();
    Request* r = request.get();
    request->task = service->ShowInterstitialAsync(trigger, [r](bool shown) { r->answers.push_back(shown); }, checkWaves);
    return request;
  }
  bool Held(const std::string& token) const { return context->inputTokens.count(token) > 0; }
  size_t TimeoutEvents() const {
    size_t count = 0;
    for (const Json& line : engine::PublisherSdk::RecordedEvents())
      if (line.dump().find("interstitial_timeout") != std::string::npos) ++count;
    return count;
  }

  CairnManager* cairn = nullptr;
  FullScreenInterstitialService* service = nullptr;
  FullScreenInterstitialSaveData* save = nullptr;
};

TEST_F(FullScreenInterstitialServiceTest, TheInstallAgeGateOpensAtTheFullHourNotBefore) {
  Json config = OpenConfig();
  config["conditions"] = R"({"install_age_hours":24})";
  Start(config, {AdOutcome::Kind::NoFill});
  Frame(23.9997 * 3600 - 1.0 / 60);
  auto early = Ask(Triggers::TRIGGER_QUEST_CLAIM);
  EXPECT_EQ(early->answers, (std::vector<bool>{false}));
  EXPECT_FALSE(save->AllConditionsSatisfied) << "23.9997 hours is 23 whole hours";
  Frame(0.0003 * 3600);
  auto onTime = Ask(Triggers::TRIGGER_QUEST_CLAIM);
  EXPECT_TRUE(save->AllConditionsSatisfied) << "24.0 hours passes";
}

TEST_F(FullScreenInterstitialServiceTest, AnExcludedWaveHoldsTheShopTriggersBackEvenPastTheLatch) {
  Json config = OpenConfig();
  config["excludedWaves"] = Json::array({3});
  Start(config, {AdOutcome::Kind::NoFill});
  auto first = Ask(Triggers::TRIGGER_QUEST_CLAIM);
  ASSERT_TRUE(save->AllConditionsSatisfied);
  auto* progress = engine::GameObject::Create("Progress")->AddComponent<GameProgressManager>();
  progress->FightIndex = 2;  // wave 3
  auto preStore = Ask(Triggers::TRIGGER_PRE_STORE, true);
  EXPECT_TRUE(preStore->task.IsCompleted());
  EXPECT_EQ(preStore->answers, (std::vector<bool>{false}));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "Excluded wave 3, skipping interstitial"));
  auto quest = Ask(Triggers::TRIGGER_QUEST_CLAIM, false);
  EXPECT_TRUE(Held(Triggers::TRIGGER_QUEST_CLAIM)) << "the quest claim ignores the excluded waves";
  RunUntil([&] { return quest->task.IsCompleted(); });
  EXPECT_FALSE(Held(Triggers::TRIGGER_QUEST_CLAIM));
}

struct DeclineCase {
  const char* name;
  Json config;
  bool pacing = true;
  std::optional<int32_t> preference;  // under "triggerQuestClaim"
};

class InterstitialDeclineTest : public FullScreenInterstitialServiceTest,
                                public ::testing::WithParamInterface<DeclineCase> {};

TEST_P(InterstitialDeclineTest, AnswersFalseAtOnceHoldsNoInputAndSavesNothing) {
  const DeclineCase& c = GetParam();
  if (c.preference) engine::Preferences::SetInt(Triggers::TRIGGER_QUEST_CLAIM, *c.preference);
  Start(c.config, {AdOutcome::Kind::Completed, 2}, c.pacing);
  const std::string before = save->ToJsonText();
  auto request = Ask(Triggers::TRIGGER_QUEST_CLAIM);
  ASSERT_TRUE(request->task.IsCompleted());
  EXPECT_FALSE(request->task.Result());
  EXPECT_EQ(request->answers, (std::vector<bool>{false}));
  EXPECT_TRUE(context->inputTokens.empty());
  EXPECT_EQ(save->ToJsonText(), before);
  Frames(5);
  EXPECT_EQ(request->answers.size(), 1u);
  EXPECT_EQ(engine::PublisherSdk::GetShowInterstitialCount(), 0);
}

Json With(const char* key, Json value) {
  Json config = OpenConfig();
  config[key] = std::move(value);
  return config;
}

INSTANTIATE_TEST_SUITE_P(
    Paths, InterstitialDeclineTest,
    ::testing::Values(DeclineCase{"Disabled", With("enabled", false)},
                      DeclineCase{"SdkPacingRefuses", OpenConfig(), false},
                      DeclineCase{"TriggerOffByPreference", OpenConfig(), true, 0},
                      DeclineCase{"TriggerOffRemotely", With("triggerQuestClaim", false)},
                      DeclineCase{"GateFailed", With("conditions", R"({"chapter":2})")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FullScreenInterstitialServiceTest, AnAnswerWithinTheTimeOutIsPassedOnAndFreesTheInput) {
  Start(OpenConfig(), {AdOutcome::Kind::Late, 0, 500});
  auto request = Ask(Triggers::TRIGGER_END_MATCH);
  Frame(0.45);
  EXPECT_TRUE(Held(Triggers::TRIGGER_END_MATCH));
  EXPECT_TRUE(request->answers.empty());
  RunUntil([&] { return request->task.IsCompleted(); }, 60);
  EXPECT_EQ(request->answers, (std::vector<bool>{true}));
  EXPECT_TRUE(request->task.Result());
  EXPECT_FALSE(Held(Triggers::TRIGGER_END_MATCH));
  EXPECT_EQ(TimeoutEvents(), 0u);
}

TEST_F(FullScreenInterstitialServiceTest, ALateAnswerTimesOutOnceAndIsIgnored) {
  Start(OpenConfig(), {AdOutcome::Kind::Late, 0, 3500});
  auto request = Ask(Triggers::TRIGGER_EXIT_GAME);
  Frames(170, 0.0175);  // 2.975 s
  EXPECT_TRUE(Held(Triggers::TRIGGER_EXIT_GAME));
  Frames(10, 0.01);  // past 3 s
  ASSERT_TRUE(request->task.IsCompleted());
  EXPECT_FALSE(request->task.Result());
  EXPECT_EQ(request->answers, (std::vector<bool>{false}));
  EXPECT_FALSE(Held(Triggers::TRIGGER_EXIT_GAME));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Interstitial timeout reached for triggerExitGame! Forcing unblock."));
  EXPECT_EQ(TimeoutEvents(), 1u);
  const Json& line = engine::PublisherSdk::RecordedEvents().back();
  EXPECT_NE(line.dump().find(R"("trigger":"triggerExitGame")"), std::string::npos) << line.dump();
  EXPECT_NE(line.dump().find("FirebaseAnalytics"), std::string::npos) << line.dump();
  Frames(60, 0.05);  // the SDK answers at 3.5 s
  EXPECT_EQ(request->answers, (std::vector<bool>{false}));
  EXPECT_EQ(TimeoutEvents(), 1u);
}

TEST_F(FullScreenInterstitialServiceTest, AnSdkThatNeverAnswersStillFreesTheInput) {
  Start(OpenConfig(), {AdOutcome::Kind::Hang});
  auto request = Ask(Triggers::TRIGGER_POST_STORE, true);
  EXPECT_TRUE(Held(Triggers::TRIGGER_POST_STORE));
  RunUntil([&] { return request->task.IsCompleted(); }, 400);
  EXPECT_EQ(request->answers, (std::vector<bool>{false}));
  EXPECT_TRUE(context->inputTokens.empty());
}

TEST_F(FullScreenInterstitialServiceTest, OverlappingRequestsUnderOneTriggerKeepTheInputUntilTheLastEnds) {
  Start(OpenConfig(), {AdOutcome::Kind::Late, 0, 500});
  auto first = Ask(Triggers::TRIGGER_QUEST_CLAIM);
  Frame(0.3);
  engine::PublisherSdk::QueueAdOutcome(AdFormat::Interstitial, {AdOutcome::Kind::Late, 0, 1000});
  Frame(0.1);  // let the second find a loaded ad
  auto second = Ask(Triggers::TRIGGER_QUEST_CLAIM);
  RunUntil([&] { return first->task.IsCompleted(); }, 60);
  EXPECT_EQ(first->answers.size(), 1u);
  EXPECT_TRUE(Held(Triggers::TRIGGER_QUEST_CLAIM)) << "the second ad still runs";
  RunUntil([&] { return second->task.IsCompleted(); }, 200);
  EXPECT_EQ(second->answers.size(), 1u);
  EXPECT_TRUE(context->inputTokens.empty());
}

TEST_F(FullScreenInterstitialServiceTest, ACallerWhoseCallbackFailsStillGetsTheInputBack) {
  Start(OpenConfig(), {AdOutcome::Kind::Completed, 2});
  engine::Task<bool> task = service->ShowInterstitialAsync(
      Triggers::TRIGGER_END_MATCH, [](bool) { throw std::runtime_error("collect failed"); }, false);
  RunUntil([&] { return task.IsCompleted(); }, 60);
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_THROW(task.Result(), std::runtime_error);
  EXPECT_TRUE(context->inputTokens.empty());
}

TEST_F(FullScreenInterstitialServiceTest, ATenMinuteCooldownGrantsThePreAdPopupAtMostOncePerTenMinutes) {
  Json config = OpenConfig();
  config["preFsPopUpCooldownMs"] = 600000;
  Start(config, {AdOutcome::Kind::NoFill});
  EXPECT_TRUE(service->ShouldShowPreFsPopUp()) << "never shown";
  auto first = Ask(Triggers::TRIGGER_QUEST_CLAIM);
  const engine::DateTime shownAt = save->PreFsPopUpShownTime;
  EXPECT_NE(shownAt, engine::DateTime::MinValue());
  EXPECT_TRUE(save->IsPreFsPopUpShown);
  Frame(599.999);
  EXPECT_FALSE(service->ShouldShowPreFsPopUp());
  Frame(0.001);
  EXPECT_TRUE(service->ShouldShowPreFsPopUp());
  EXPECT_EQ(save->PreFsPopUpShownTime, shownAt) << "asking does not restart the cooldown";
}

TEST_F(FullScreenInterstitialServiceTest, TheOnceOnlyCooldownGrantsOnePopupEverAndSavesIt) {
  Start(OpenConfig(), {AdOutcome::Kind::NoFill});
  EXPECT_TRUE(service->ShouldShowPreFsPopUp());
  EXPECT_TRUE(save->IsWarningShown);
  EXPECT_NE(save->ToJsonText().find(R"("warningShown":true)"), std::string::npos) << save->ToJsonText();
  EXPECT_FALSE(service->ShouldShowPreFsPopUp());
}

TEST_F(FullScreenInterstitialServiceTest, ARequestBeforeTheRecordIsReadFails) {
  FullScreenInterstitialService unread;
  std::vector<bool> answers;
  engine::Task<bool> task = unread.ShowInterstitialAsync(Triggers::TRIGGER_PRE_STORE,
                                                         [&](bool shown) { answers.push_back(shown); }, true);
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_THROW(task.Result(), engine::InvalidOperation);
}

}  // namespace
