/*
 * Collects values from services and tutorial ports and sends them through
 * FunnelWrapper::TrackFunnel. Most steps send inside Execute; the two that wait for an event store
 * a subscription in the step and send from its callback. Every Execute ends by waiting for the
 * next frame, even when it had nothing to send. RegisterTypes links the kind names used in JSON to
 * these classes.
 */
#include "game/tutorial/steps/AnalyticsSteps.h"

#include "engine/async/Waits.h"
#include "engine/time/Time.h"
#include "game/kernel/BaseGameContext.h"
#include "game/meta/collection/GearService.h"
#include "game/sdk/analytics/FunnelWrapper.h"
#include "game/meta/collection/views/IDeckScreenPort.h"
#include "game/meta/progression/summon/IGachaPort.h"
#include "game/meta/collection/upgrade/ILevelupScreenPort.h"
#include "game/ui/tutorial/TutorialPort.h"

namespace {

engine::json::Json GearNames(const std::vector<ItemNames>& ids) {
  // The value is one joined string and not an array; with no ids it is an empty string.
  return engine::json::Json{{"gear_name", AnalyticsSteps::GearIdList(ids)}};
}

void TrackLevel(const std::string& funnel, const std::string& step, const Gear& gear) {
  // The level is narrowed to 16 bits, so it must not exceed 32767.
  FunnelWrapper::TrackFunnel(funnel, step, {{"gear_lvl", static_cast<int16_t>(gear.Level())}});
}

// Waits until `done` holds or `timeout` seconds of game time have passed.
engine::Task<> WaitAtMost(float timeout, std::function<bool()> done) {
  // `done` is taken by value so that it lives in the coroutine across the waits. The task does not
  // tell which condition ended it, so callers test theirs again. Started at 10.0 with a timeout of
  // 3, it gives up at the first check after 13.0.
  const double start = engine::Time::time();
  co_await engine::WaitUntil([&] { return done() || engine::Time::time() - start > timeout; });
}

}  // namespace

namespace AnalyticsSteps {

std::string GearIdList(const std::vector<ItemNames>& ids) {
  std::string list;
  for (size_t i = 0; i < ids.size(); ++i) {
    std::string_view name = engine::json::EnumToString(ids[i]);
    if (i) list += ",";
    // A named id Sword followed by an unnamed id 7 gives "Sword,7".
    list += name.empty() ? std::to_string(static_cast<int32_t>(ids[i])) : std::string(name);
  }
  return list;
}

}  // namespace AnalyticsSteps

engine::Task<> SendTrackAnalytic::Execute(TutorialSystem&) {
  engine::json::Json context = engine::json::Json::object();
  // The type picks which one of the authored values is sent; the others are ignored, and None
  // sends an empty object.
  switch (_parameterType) {
    case ParameterType::Bool:
      context[_parameterName] = _boolValue;
      break;
    case ParameterType::Int:
      context[_parameterName] = _intValue;
      break;
    case ParameterType::String:
      if (_stringValue) context[_parameterName] = *_stringValue;
      break;
    case ParameterType::None:
      break;
  }
  FunnelWrapper::TrackFunnel(_funnelName, _stepName, context);
  co_await engine::NextFrame();
}

engine::Task<> SendDeckEquippedStatus::Execute(TutorialSystem&) {
  std::vector<ItemNames> ids;
  auto* gears = BaseGameContext::Get<GearService>();
  // Without a service or a current deck the list stays empty, and the event is still sent.
  if (const auto* deck = gears ? gears->Deckbuilding().CurrentDeck() : nullptr)
    for (const auto& slot : deck->Slots)
      if (!slot.IsEmpty()) ids.push_back(slot.Content()->Id());
  FunnelWrapper::TrackFunnel(_funnelName, _eventName, GearNames(ids));
  co_await engine::NextFrame();
}

engine::Task<> SendDeckInventoryStatus::Execute(TutorialSystem&) {
  std::vector<ItemNames> ids;
  if (auto* gears = BaseGameContext::Get<GearService>())
    for (const auto& gear : gears->Inventory())
      if (gear && !gear->IsEquipped()) ids.push_back(gear->Id());
  FunnelWrapper::TrackFunnel(_funnelName, _eventName, GearNames(ids));
  co_await engine::NextFrame();
}

engine::Task<> SendGearUpgradeLevel::Execute(TutorialSystem&) {
  // Looks the port up at each use instead of keeping a pointer, because the view may go away while
  // the step waits.
  auto view = [] { return TutorialPort<ILevelupScreenPort>::Current(); };
  if (view()) {
    co_await WaitAtMost(_timeout, [&] { return view() && view()->IsShown(); });
    // The wait also ends on timeout, so the condition is tested again. The second wait has its own
    // full timeout: with the default of 3, the step can last a little over 6 seconds.
    if (view() && view()->IsShown()) {
      co_await WaitAtMost(_timeout, [&] { return view() && view()->LevelingUpGear(); });
      if (auto gear = view() ? view()->LevelingUpGear() : nullptr) TrackLevel(_funnelName, _stepName, *gear);
    }
  }
  co_await engine::NextFrame();
}

engine::Task<> SendGearUpgradeLevelV2::Execute(TutorialSystem&) {
  IDeckScreenPort* deck = TutorialPort<IDeckScreenPort>::Current();
  // Nothing is sent when there is no deck port or no gear at this moment.
  if (auto gear = deck ? deck->UpgradingGear() : nullptr) TrackLevel(_funnelName, _stepName, *gear);
  co_await engine::NextFrame();
}

engine::Task<> InitializeGachaRewardsAnalytics::Execute(TutorialSystem&) {
  IGachaPort* gacha = TutorialPort<IGachaPort>::Current();
  // Subscribes only if a summon screen is open now, so this step has to run after it opens. The
  // callback captures `this`, which is why the subscription is a member of the step.
  if (auto* summoned = gacha ? gacha->OnSummoned() : nullptr)
    _summonScreen = summoned->Subscribe([this](const std::vector<ItemNames>& rewards) { OnRewardsReceived(rewards); });
  co_await engine::NextFrame();
}

void InitializeGachaRewardsAnalytics::OnRewardsReceived(const std::vector<ItemNames>& rewards) {
  // Dropping the subscription makes this report a single one; later summons are not sent.
  _summonScreen.Reset();
  FunnelWrapper::TrackFunnel(_funnelName, _stepName, GearNames(rewards));
}

engine::Task<> SendTrackIfDummyUsage::Execute(TutorialSystem&) {
  if (auto* gears = BaseGameContext::Get<GearService>())
    _feed = gears->UpgradeSystem().onFeedGear.Subscribe(
        [this](const Gear& target, const std::vector<std::shared_ptr<Gear>>& fed) { OnGearFeed(target, fed); });
  co_await engine::NextFrame();
}

void SendTrackIfDummyUsage::OnGearFeed(const Gear& target, const std::vector<std::shared_ptr<Gear>>& fed) {
  // A feeding without a dummy returns before the reset, so the step keeps listening for the next
  // one.
  if (std::none_of(fed.begin(), fed.end(), [](const auto& gear) { return gear && gear->IsDummy(); })) return;
  _feed.Reset();
  // Names the gear that was fed, not the dummies used up on it.
  FunnelWrapper::TrackFunnel(_funnelName, _stepName, GearNames({target.Id()}));
}

namespace AnalyticsSteps {

void RegisterTypes() {
  using engine::json::Polymorphic;
  // The strings are what templates name their steps by, so changing one breaks the templates that
  // use it.
  Polymorphic<ATutorialStep>::Register<SendTrackAnalytic>("SendTrackAnalytic");
  Polymorphic<ATutorialStep>::Register<SendDeckEquippedStatus>("SendDeckEquippedStatus");
  Polymorphic<ATutorialStep>::Register<SendDeckInventoryStatus>("SendDeckInventoryStatus");
  Polymorphic<ATutorialStep>::Register<SendGearUpgradeLevel>("SendGearUpgradeLevel");
  Polymorphic<ATutorialStep>::Register<SendGearUpgradeLevelV2>("SendGearUpgradeLevelV2");
  Polymorphic<ATutorialStep>::Register<InitializeGachaRewardsAnalytics>("InitializeGachaRewardsAnalytics");
  Polymorphic<ATutorialStep>::Register<SendTrackIfDummyUsage>("SendTrackIfDummyUsage");
}

}  // namespace AnalyticsSteps
