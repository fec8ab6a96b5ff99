/*
 * Interstitial requests are run against a scripted publisher SDK, from the checks that may decline
 * them to the popup, the wait, the ad and the answer. Start sets the SDK and its remote
 * configuration up, loads the save, boots the service in a context and keeps pointers to both; Ask
 * then sends a request and collects its answers. While a request is pending, an input token named
 * after its trigger blocks the input, and much of the checking is that this token goes away
 * however the request ends. The tests steer the service through the configuration, the preferences
 * and the save record, and move time on by frames.
 */
#include "game/sdk/ads/FullScreenInterstitialService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/io/Preferences.h"
#include "engine/platform/PublisherSdk.h"
#include "engine/random/Random.h"
#include "game/battle/flow/GameProgressManager.h"
#include "game/core/CoreTestContext.h"
#include "game/core/config/RemoteConfigService.h"
#include "game/data/CairnManager.h"
#include "game/data/records/AdsSave.h"
#include "game/ui/views/UIService.h"
#include "game/core/time/Realtime.h"
#include "game/core/ads/IAdPlacements.h"
#include "game/sdk/ads/AdPopUps.h"

namespace {

using engine::json::Json;
using engine::PublisherSdk::AdFormat;
using engine::PublisherSdk::AdOutcome;
namespace Triggers = FullScreenInterstitialConstants;

// The record every test starts from: on, every trigger on, a gate any new
// player passes, no waits, no pre-ad popup cooldown of note.
Json OpenConfig() {
  // The conditions are JSON text inside the JSON, not a nested object. A popup cooldown of -1
  // grants the pre-ad popup once per save, so a test with views that wants the ad straight away
  // sets IsWarningShown first.
  return Json{{"enabled", true},          {"triggerPostStore", true},  {"triggerPreStore", true},
              {"triggerEndMatch", true},  {"triggerExitGame", true},   {"triggerQuestClaim", true},
              {"adBreakPopupDelayMs", 0}, {"interstitialDelayMs", 0},  {"preFsPopUpCooldownMs", -1},
              {"excludedWaves", Json::array()}, {"conditions", R"({"chapter":1})"}};
}

// The answers are kept in a list, not a flag, so that a callback called twice, or not at all, can
// be told from one called once.
struct Request {
  engine::Task<bool> task;
  std::vector<bool> answers;
};

class FullScreenInterstitialServiceTest : public testing_support::CoreServicesTest {
 protected:
  // The order matters: the SDK settings come first, then the loaded save, then the views, and the
  // context boots last with all of them present. Without views no popup opens and a request goes
  // on to the ad. Passing false for pacing makes the SDK refuse the ad.
  void Start(Json config, AdOutcome outcome = {AdOutcome::Kind::Completed, 2}, bool pacing = true,
             bool withViews = false) {
    engine::PublisherSdk::Settings settings;
    settings.initFrames = 0;
    settings.ads.interstitial.loadFrames = 0;
    settings.ads.interstitial.outcome = outcome;
    settings.ads.pacing.scripted = pacing;
    // Before the SDK starts: its start reads the configuration.
    engine::PublisherSdk::SetRemoteConfiguration(Json{{"FullScreenInterstitialRemoteConfig", std::move(config)}});
    engine::PublisherSdk::Configure(settings);
    cairn = engine::GameObject::Create("CairnManager")->AddComponent<CairnManager>();
    engine::Task<> init = cairn->InitializeAsync(nullptr);
    ASSERT_TRUE(PumpUntil([&] { return init.IsCompleted(); }));
    // The popup templates are registered before the UI service that opens them, and the service
    // gets a root each for screens, popups and overlays.
    if (withViews) {
      AdPopUpTemplates::RegisterAll();
      views = engine::GameObject::Create("UIService")->AddComponent<UIService>();
      views->SetRoots(&engine::GameObject::Create("Screens")->GetTransform(),
                      &engine::GameObject::Create("PopUps")->GetTransform(),
                      &engine::GameObject::Create("Overlays")->GetTransform());
    }
    // The views are added by reference and stay with their game object, while the other two
    // services are handed over to the registry. The service pointer is taken before the move
    // empties its owner.
    CreateContext([this](Services::ServiceLocator& registry) {
      registry.Add(std::make_unique<RemoteConfigService>());
      if (views) registry.Add(*views);
      auto owned = std::make_unique<FullScreenInterstitialService>();
      service = owned.get();
      registry.Add(std::move(owned));
    });
    ASSERT_TRUE(Boot());
    // This is the manager's own record, not a copy: the tests set its flags to put the service in
    // a given state and read back what the service wrote.
    save = cairn->GetData<FullScreenInterstitialSaveData>();
    ASSERT_NE(save, nullptr);
  }

  // The callback holds a bare pointer to the request. It stays valid when the unique_ptr is
  // returned, since the object itself does not move, but the caller has to keep the result until
  // the callback can no longer come. A declined request is already completed when this returns.
  std::unique_ptr<Request> Ask(const std::string& trigger, bool checkWaves = false) {
    auto request = std::make_unique<Request>();
    Request* r = request.get();
    request->task = service->ShowInterstitialAsync(trigger, [r](bool shown) { r->answers.push_back(shown); }, checkWaves);
    return request;
  }
  // A token can be held more than once under one name, so this is true until the last holder lets
  // go.
  bool Held(const std::string& token) const { return context->inputTokens.count(token) > 0; }
  // The whole dumped line is searched, so an event counts wherever in it the name stands.
  size_t TimeoutEvents() const {
    size_t count = 0;
    for (const Json& line : engine::PublisherSdk::RecordedEvents())
      if (line.dump().find("interstitial_timeout") != std::string::npos) ++count;
    return count;
  }

  // A popup object can exist without being shown, so only a visible one counts as open. Null means
  // that none is.
  template <class T>
  T* Open() const {
    for (T* view : engine::Object::FindObjectsOfType<T>())
      if (view->IsVisible) return view;
    return nullptr;
  }

  CairnManager* cairn = nullptr;
  UIService* views = nullptr;
  FullScreenInterstitialService* service = nullptr;
  FullScreenInterstitialSaveData* save = nullptr;
};

TEST_F(FullScreenInterstitialServiceTest, TheInstallAgeGateOpensAtTheFullHourNotBefore) {
  Json config = OpenConfig();
  config["conditions"] = R"({"install_age_hours":24})";
  Start(config, {AdOutcome::Kind::NoFill});
  const std::optional<engine::DateTime> firstLaunch = engine::PublisherSdk::GetFirstAppLaunchDate();
  ASSERT_TRUE(firstLaunch);
  // Steps a single frame as long as the time still missing. For 23.9997 hours, the target is
  // 86398.92 s after the first launch, less what has already passed; the second call adds the last
  // 1.08 s.
  auto ageTo = [&](double hours) { Frame(hours * 3600 - (Realtime::UtcNow() - *firstLaunch).TotalSeconds()); };
  ageTo(23.9997);
  auto early = Ask(Triggers::TRIGGER_QUEST_CLAIM);
  EXPECT_EQ(early->answers, (std::vector<bool>{false}));
  EXPECT_FALSE(save->AllConditionsSatisfied) << "23.9997 hours is 23 whole hours";
  ageTo(24.0);
  // With no ad to fill the request its answer says nothing about the gate, so the latch in the
  // save is read instead.
  auto onTime = Ask(Triggers::TRIGGER_QUEST_CLAIM);
  EXPECT_TRUE(save->AllConditionsSatisfied) << "24.0 hours passes";
}

TEST_F(FullScreenInterstitialServiceTest, AnExcludedWaveHoldsTheShopTriggersBackEvenPastTheLatch) {
  Json config = OpenConfig();
  config["excludedWaves"] = Json::array({3});
  Start(config, {AdOutcome::Kind::NoFill});
  // This first request passes the gate and sets the latch, so the refusal that follows can only
  // come from the wave.
  auto first = Ask(Triggers::TRIGGER_QUEST_CLAIM);
  ASSERT_TRUE(save->AllConditionsSatisfied);
  auto* progress = engine::GameObject::Create("Progress")->AddComponent<GameProgressManager>();
  progress->FightIndex = 2;  // wave 3
  auto preStore = Ask(Triggers::TRIGGER_PRE_STORE, true);
  EXPECT_TRUE(preStore->task.IsCompleted());
  EXPECT_EQ(preStore->answers, (std::vector<bool>{false}));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "Excluded wave 3, skipping interstitial"));
  // An answer that takes 100 ms keeps the request pending long enough to see its token held; it
  // replaces the NoFill outcome for this one ad.
  engine::PublisherSdk::QueueAdOutcome(AdFormat::Interstitial, {AdOutcome::Kind::Late, 0, 100});
  auto quest = Ask(Triggers::TRIGGER_QUEST_CLAIM, false);
  EXPECT_TRUE(Held(Triggers::TRIGGER_QUEST_CLAIM)) << "the quest claim ignores the excluded waves";
  RunUntil([&] { return quest->task.IsCompleted(); });
  EXPECT_FALSE(Held(Triggers::TRIGGER_QUEST_CLAIM));
}

// One reason for a request to be declined. Without a preference nothing is written under the
// trigger's key and the remote switch decides.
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
  // The whole record is compared as text, so a latch, a popup flag or a time written on the way to
  // a refusal would show.
  const std::string before = save->ToJsonText();
  auto request = Ask(Triggers::TRIGGER_QUEST_CLAIM);
  ASSERT_TRUE(request->task.IsCompleted());
  EXPECT_FALSE(request->task.Result());
  EXPECT_EQ(request->answers, (std::vector<bool>{false}));
  EXPECT_TRUE(context->inputTokens.empty());
  EXPECT_EQ(save->ToJsonText(), before);
  // A few more frames would bring out a second answer or an ad that was started after the refusal.
  Frames(5);
  EXPECT_EQ(request->answers.size(), 1u);
  EXPECT_EQ(engine::PublisherSdk::GetShowInterstitialCount(), 0);
}

// Changes a single key of the open configuration, so that each case below is declined for that
// reason alone.
Json With(const char* key, Json value) {
  Json config = OpenConfig();
  config[key] = std::move(value);
  return config;
}

// The preference case leaves the remote switch on, which shows that a stored 0 overrules it. The
// gate case asks for chapter 2, where the open configuration asks for 1.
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
  // The ad answers after 500 ms, so at 450 ms the request is still open and the input still
  // blocked.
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
  // 170 frames of 0.0175 s end just short of the 3 s time-out. The ten of 0.01 s after them bring
  // the total to 3.075 s, past the time-out but still before the SDK's answer at 3.5 s.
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
  // Another 3 s takes the clock to about 6 s, well past the SDK's answer. It is a true that comes
  // too late: the caller hears nothing more and no second time-out event is written.
  Frames(60, 0.05);  // the SDK answers at 3.5 s
  EXPECT_EQ(request->answers, (std::vector<bool>{false}));
  EXPECT_EQ(TimeoutEvents(), 1u);
}

TEST_F(FullScreenInterstitialServiceTest, AnSdkThatNeverAnswersStillFreesTheInput) {
  // The SDK never calls back here, so the time-out is the only thing that can end the request and
  // release the token.
  Start(OpenConfig(), {AdOutcome::Kind::Hang});
  auto request = Ask(Triggers::TRIGGER_POST_STORE, true);
  EXPECT_TRUE(Held(Triggers::TRIGGER_POST_STORE));
  RunUntil([&] { return request->task.IsCompleted(); }, 400);
  EXPECT_EQ(request->answers, (std::vector<bool>{false}));
  EXPECT_TRUE(context->inputTokens.empty());
}

TEST_F(FullScreenInterstitialServiceTest, OverlappingRequestsUnderOneTriggerKeepTheInputUntilTheLastEnds) {
  Json config = OpenConfig();
  config["interstitialDelayMs"] = 300;
  Start(config, {AdOutcome::Kind::Late, 0, 500});
  save->IsWarningShown = true;  // the one pre-ad popup was seen
  auto first = Ask(Triggers::TRIGGER_QUEST_CLAIM);  // shown at 0.3 s, answered at 0.8 s
  Frame(0.1);
  auto second = Ask(Triggers::TRIGGER_QUEST_CLAIM);  // at 0.4 s the one ad is on screen: none for it
  // The second request ends first, at about 0.4 s, and gives up its own hold on the token. The
  // first still has its hold until 0.8 s; a plain on/off flag would have freed the input here.
  RunUntil([&] { return second->task.IsCompleted(); }, 60);
  EXPECT_EQ(second->answers, (std::vector<bool>{false}));
  EXPECT_TRUE(first->answers.empty());
  EXPECT_TRUE(Held(Triggers::TRIGGER_QUEST_CLAIM)) << "the first ad still runs";
  RunUntil([&] { return first->task.IsCompleted(); }, 60);
  EXPECT_EQ(first->answers, (std::vector<bool>{true}));
  EXPECT_TRUE(context->inputTokens.empty());
}

TEST_F(FullScreenInterstitialServiceTest, ACallerWhoseCallbackFailsStillGetsTheInputBack) {
  Start(OpenConfig(), {AdOutcome::Kind::Completed, 2});
  // The exception from the callback is kept in the task and thrown by Result(), so it reaches
  // whoever reads the result. The token has to be released on this path too, or the game would
  // stay blocked.
  engine::Task<bool> task = service->ShowInterstitialAsync(
      Triggers::TRIGGER_END_MATCH, [](bool) { throw std::runtime_error("collect failed"); }, false);
  RunUntil([&] { return task.IsCompleted(); }, 60);
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_THROW(task.Result(), std::runtime_error);
  EXPECT_TRUE(context->inputTokens.empty());
}

TEST_F(FullScreenInterstitialServiceTest, ThePreAdPopupOpensAtMostOncePerCooldownAndItsButtonPlaysTheAd) {
  Json config = OpenConfig();
  config["preFsPopUpCooldownMs"] = 600000;
  Start(config, {AdOutcome::Kind::Completed, 2}, true, true);
  auto first = Ask(Triggers::TRIGGER_QUEST_CLAIM);
  // The task and the callback part ways here: the task completes with true as soon as the popup is
  // open, while the callback waits for the player's choice and the ad. A caller that needs to know
  // whether an ad was shown has to go by the callback.
  ASSERT_TRUE(RunUntil([&] { return first->task.IsCompleted(); }, 5));
  EXPECT_TRUE(first->task.Result()) << "true once the popup is open, before any ad";
  PreFsPopUp* popup = Open<PreFsPopUp>();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(first->answers.empty());
  EXPECT_TRUE(Held(Triggers::TRIGGER_QUEST_CLAIM)) << "the popup keeps the input until a button answers";
  EXPECT_EQ(engine::PublisherSdk::GetShowInterstitialCount(), 0);
  // The button carries the request on to the ad, and the callback then gets the ad's answer. The
  // token is released only after that.
  popup->_continueWithAdsButton->Press();
  ASSERT_TRUE(RunUntil([&] { return !first->answers.empty(); }, 30));
  EXPECT_EQ(first->answers, (std::vector<bool>{true}));
  EXPECT_TRUE(context->inputTokens.empty());
  Frames(5);
  EXPECT_EQ(Open<PreFsPopUp>(), nullptr);

  // Within the ten minutes (measured from the first popup) the ad comes without it.
  const engine::DateTime shownAt = save->PreFsPopUpShownTime;
  auto advanceTo = [&](double seconds) { Frame(seconds - (Realtime::UtcNow() - shownAt).TotalSeconds()); };
  // The next ad has to be loaded first. Otherwise the second request could fail for want of an ad,
  // which would say nothing about the cooldown.
  ASSERT_TRUE(RunUntil([&] { return engine::PublisherSdk::IsAdAvailable(AdFormat::Interstitial); }, 10));
  advanceTo(599.999);
  auto second = Ask(Triggers::TRIGGER_QUEST_CLAIM);
  EXPECT_EQ(Open<PreFsPopUp>(), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "PreFsPopUp cooldown: 599.999sec / 600sec"));
  ASSERT_TRUE(RunUntil([&] { return second->task.IsCompleted(); }, 30));
  EXPECT_EQ(second->answers, (std::vector<bool>{true}));
  // An ad that comes without the popup does not restart the cooldown, which keeps running from the
  // popup's own time.
  EXPECT_EQ(save->PreFsPopUpShownTime, shownAt);
  ASSERT_TRUE(RunUntil([&] { return engine::PublisherSdk::IsAdAvailable(AdFormat::Interstitial); }, 10));
  advanceTo(600.0);
  auto third = Ask(Triggers::TRIGGER_QUEST_CLAIM);
  ASSERT_TRUE(RunUntil([&] { return third->task.IsCompleted(); }, 5));
  EXPECT_NE(Open<PreFsPopUp>(), nullptr) << "ten minutes after the first popup";
  EXPECT_TRUE(third->answers.empty());
}

// One way to leave the popup without watching an ad. A plain function pointer is enough, since the
// lambdas given below capture nothing.
struct PopupExit {
  const char* name;
  void (*leave)(PreFsPopUp&);
};

class PreAdPopupExitTest : public FullScreenInterstitialServiceTest, public ::testing::WithParamInterface<PopupExit> {};

TEST_P(PreAdPopupExitTest, AnswersFalseOnceShowsNoAdAndFreesTheInput) {
  Start(OpenConfig(), {AdOutcome::Kind::Completed, 2}, true, true);
  // The save is new, so the single popup that the -1 cooldown allows is still to be had and this
  // request opens it.
  auto request = Ask(Triggers::TRIGGER_END_MATCH);
  ASSERT_TRUE(RunUntil([&] { return request->task.IsCompleted(); }, 5));
  PreFsPopUp* popup = Open<PreFsPopUp>();
  ASSERT_NE(popup, nullptr);
  // One of the exits destroys the popup, so the pointer is not used after this call; Open looks
  // for a visible popup afresh.
  GetParam().leave(*popup);
  Frames(10);
  EXPECT_EQ(request->answers, (std::vector<bool>{false}));
  EXPECT_TRUE(context->inputTokens.empty());
  EXPECT_EQ(engine::PublisherSdk::GetShowInterstitialCount(), 0);
  EXPECT_EQ(Open<PreFsPopUp>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Exits, PreAdPopupExitTest,
    ::testing::Values(PopupExit{"RemoveAds", [](PreFsPopUp& p) { p._removeAdsButton->Press(); }},
                      PopupExit{"BackButton", [](PreFsPopUp& p) { p.OnBackButtonClicked(); }},
                      PopupExit{"DestroyedWithItsScene", [](PreFsPopUp& p) { engine::Object::Destroy(&p.GetGameObject()); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FullScreenInterstitialServiceTest, TheAdBreakPopupCoversTheWaitAndGoesAfterTheAnswer) {
  Json config = OpenConfig();
  config["showAdBreakPopUp"] = true;
  config["adBreakPopupDelayMs"] = 1500;
  Start(config, {AdOutcome::Kind::Completed, 2}, true, true);
  save->IsWarningShown = true;  // the one pre-ad popup was seen
  std::vector<bool> answers;
  // Taken inside the callback, because by the time the task has completed the cover is already
  // hidden and the order of the two could no longer be seen.
  bool coveredAtAnswer = false;
  engine::Task<bool> task = service->ShowInterstitialAsync(
      Triggers::TRIGGER_END_MATCH,
      [&](bool shown) {
        answers.push_back(shown);
        coveredAtAnswer = Open<AdBreakPopUp>() != nullptr;
      },
      false);
  // At 1.4 s the wait of 1.5 s is not over, so the cover is up while the SDK has not yet been
  // asked for an ad.
  Frames(84);  // 1.4 s
  EXPECT_NE(Open<AdBreakPopUp>(), nullptr);
  EXPECT_EQ(Open<PreFsPopUp>(), nullptr);
  EXPECT_EQ(engine::PublisherSdk::GetShowInterstitialCount(), 0) << "the SDK is asked after 1.5 s";
  ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }, 30));
  EXPECT_EQ(engine::PublisherSdk::GetShowInterstitialCount(), 1);
  EXPECT_EQ(answers, (std::vector<bool>{true}));
  EXPECT_TRUE(coveredAtAnswer) << "hidden only after the caller heard the answer";
  EXPECT_EQ(Open<AdBreakPopUp>(), nullptr);
  EXPECT_TRUE(context->inputTokens.empty());
}

TEST_F(FullScreenInterstitialServiceTest, TheOnceOnlyCooldownGrantsOnePopupEverAndSavesIt) {
  Start(OpenConfig(), {AdOutcome::Kind::NoFill});
  // This is more than a question: a yes uses up the popup and sets the saved flag, so a second
  // call answers no. Calling it just to look would cost the player's only popup.
  EXPECT_TRUE(service->ShouldShowPreFsPopUp());
  EXPECT_TRUE(save->IsWarningShown);
  EXPECT_NE(save->ToJsonText().find(R"("warningShown":true)"), std::string::npos) << save->ToJsonText();
  EXPECT_FALSE(service->ShouldShowPreFsPopUp());
}

TEST_F(FullScreenInterstitialServiceTest, TheBattlesRequestsReachTheService) {
  Start(OpenConfig(), {AdOutcome::Kind::Late, 0, 200});
  save->IsWarningShown = true;  // the one pre-ad popup was seen
  std::vector<bool> answers;
  // This static entry point returns a task without a result, so the caller learns of the ad only
  // through the callback. The 200 ms answer leaves time to see that the request took the token.
  engine::Task<> request =
      AdPlacements::ShowInterstitialAsync(Triggers::TRIGGER_EXIT_GAME, [&](bool shown) { answers.push_back(shown); }, false);
  EXPECT_TRUE(Held(Triggers::TRIGGER_EXIT_GAME));
  ASSERT_TRUE(RunUntil([&] { return request.IsCompleted(); }, 60));
  EXPECT_EQ(answers, (std::vector<bool>{true}));
  EXPECT_EQ(engine::PublisherSdk::GetShowInterstitialCount(), 1);
}

TEST_F(FullScreenInterstitialServiceTest, ARequestBeforeTheRecordIsReadFails) {
  // This service was never started in a context, so it has no record to read. The call itself does
  // not throw: the error is stored in the task, which is completed at once, and comes out of
  // Result().
  FullScreenInterstitialService unread;
  std::vector<bool> answers;
  engine::Task<bool> task = unread.ShowInterstitialAsync(Triggers::TRIGGER_PRE_STORE,
                                                         [&](bool shown) { answers.push_back(shown); }, true);
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_THROW(task.Result(), engine::InvalidOperation);
}

#ifdef BRASSMOOR_DEBUG_TOOLS
// Testers' switch: each shown ad's answer is kept on a draw of at least 0.5
// and dropped otherwise, and a dropped answer ends by the time-out. Switched
// off, no answer is dropped.
TEST_F(FullScreenInterstitialServiceTest, TheCallbackFailSwitchDropsTheAnswersOfAboutHalfTheAds) {
  Start(OpenConfig());
  save->IsWarningShown = true;  // straight to the ad
  const auto run = [&](int requests) {
    std::vector<bool> answers;
    for (int i = 0; i < requests; ++i) {
      auto request = Ask(Triggers::TRIGGER_END_MATCH);
      // 70 frames of 0.05 s make 3.5 s, more than the 3 s time-out, so even a request whose answer
      // was dropped has ended before the next one starts.
      Frames(70, 0.05);  // past the time-out
      EXPECT_TRUE(request->task.IsCompleted());
      EXPECT_EQ(request->answers.size(), 1u) << "answered once";
      answers.insert(answers.end(), request->answers.begin(), request->answers.end());
    }
    return answers;
  };
  constexpr uint32_t kSeed = 20261228;
  constexpr int kRequests = 12;
  // A second generator with the same seed foretells the service's draws, one for each request. A
  // further draw from the shared generator during the run would shift the sequence and break the
  // match.
  engine::SeededRandom draws(kSeed);
  std::vector<bool> expected;
  for (int i = 0; i < kRequests; ++i) expected.push_back(draws.Value() >= 0.5f);
  // Both outcomes have to occur in the twelve draws, or the comparison below would pass without
  // testing one of them.
  ASSERT_NE(std::count(expected.begin(), expected.end(), true), 0) << "a seed that keeps some answers";
  ASSERT_NE(std::count(expected.begin(), expected.end(), false), 0) << "and drops some";

  engine::Preferences::SetInt(Triggers::CHEAT_CALLBACK_FAIL, 1);
  // Seeded right before the run, so that draws made while booting do not count.
  engine::Random::InitState(kSeed);
  EXPECT_EQ(run(kRequests), expected);
  // A dropped answer ends as a time-out and writes one event, so the events match the number of
  // false entries.
  EXPECT_EQ(TimeoutEvents(), static_cast<size_t>(std::count(expected.begin(), expected.end(), false)));

  engine::Preferences::SetInt(Triggers::CHEAT_CALLBACK_FAIL, 0);
  EXPECT_EQ(run(3), (std::vector<bool>{true, true, true}));
  // The count covers both runs, so an unchanged total means that the last three requests added no
  // time-out.
  EXPECT_EQ(TimeoutEvents(), static_cast<size_t>(std::count(expected.begin(), expected.end(), false)));
}
#endif

// The remove-ads overlay's tags show exactly while interstitials are on and
// the gate's latch is set, as read at each enabling; an empty entry is skipped.
struct OverlayCase {
  // The remote switch, the saved latch and whether the tags are expected at the first enabling.
  bool enabled, latch, shown;
};
class RemoveAdsOverlayTest : public FullScreenInterstitialServiceTest,
                             public ::testing::WithParamInterface<OverlayCase> {};

TEST_P(RemoveAdsOverlayTest, TagsShowWhileAdsAreOnAndTheGateWasOncePassed) {
  const OverlayCase c = GetParam();
  Json config = OpenConfig();
  config["enabled"] = c.enabled;
  Start(config);
  // The latch is set by hand, so the overlay is tested without a request having to pass the gate.
  save->AllConditionsSatisfied = c.latch;
  engine::GameObject* made = engine::Instantiate(AdPopUpTemplates::RemoveAdsOverlayTemplate());
  auto* overlay = made->GetComponent<RemoveAdsOverlay>();
  ASSERT_TRUE(overlay && overlay->_noAdsTags.size() == 1);
  engine::GameObject& tag = *overlay->_noAdsTags[0];
  // The empty entry goes in front, so the real tag is only reached if the overlay carries on past
  // it. The reference above is bound to the game object, not to the list's element, and survives
  // the insertion.
  overlay->_noAdsTags.insert(overlay->_noAdsTags.begin(), engine::Ref<engine::GameObject>());
  // Switching the object off and on makes it read the two conditions again, now with the latch
  // chosen by the case.
  made->SetActive(false);
  made->SetActive(true);
  EXPECT_EQ(tag.ActiveSelf(), c.shown);
  // A latch set later shows at the next enabling.
  save->AllConditionsSatisfied = true;
  // Nothing has been enabled since the latch was set, so the tag still shows the old state.
  EXPECT_EQ(tag.ActiveSelf(), c.shown);
  made->SetActive(false);
  made->SetActive(true);
  // With the latch now set, only the remote switch decides. The On and NotPassed case therefore
  // turns from hidden to shown, while the Off case stays hidden.
  EXPECT_EQ(tag.ActiveSelf(), c.enabled);
}

INSTANTIATE_TEST_SUITE_P(Cases, RemoveAdsOverlayTest,
                         ::testing::Values(OverlayCase{true, true, true}, OverlayCase{true, false, false},
                                           OverlayCase{false, true, false}),
                         [](const auto& info) {
                           return std::string(info.param.enabled ? "On" : "Off") +
                                  (info.param.latch ? "Passed" : "NotPassed");
                         });

}  // namespace
