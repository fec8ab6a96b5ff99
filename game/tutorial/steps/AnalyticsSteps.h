#pragma once
// Steps that report tutorial milestones as funnel steps (each sent at most
// once per player): a fixed step with one optional property, the gears of the
// deck, the unequipped gears, the level of the gear being upgraded, the items
// of the next summon, and the first feeding of a training dummy. The funnel
// and step names are authored on each step. The last two only subscribe and
// end; they report when their event comes, while their tutorial lives.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/event/Event.h"
#include "game/data/records/ItemNames.h"
#include "game/tutorial/TutorialStep.h"

class Gear;

class SendTrackAnalytic final : public ATutorialStep {
 public:
  enum class ParameterType : int32_t { None = 0, String = 1, Int = 2, Bool = 3 };
  std::string _funnelName, _stepName, _parameterName;
  ParameterType _parameterType = ParameterType::None;
  std::optional<std::string> _stringValue;  // none (not authored): no property
  int32_t _intValue = 0;
  bool _boolValue = false;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    using engine::json::Field;
    using S = SendTrackAnalytic;
    return std::tuple_cat(BaseFields(),
                          std::tuple{Field("_funnelName", &S::_funnelName), Field("_stepName", &S::_stepName),
                                     Field("_parameterName", &S::_parameterName),
                                     Field("_parameterType", &S::_parameterType),
                                     Field("_stringValue", &S::_stringValue), Field("_intValue", &S::_intValue),
                                     Field("_boolValue", &S::_boolValue)});
  }
};

// "gear_name": the deck's gears in slot order.
class SendDeckEquippedStatus final : public ATutorialStep {
 public:
  std::string _eventName, _funnelName;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple_cat(BaseFields(), std::tuple{Field("_eventName", &SendDeckEquippedStatus::_eventName),
                                                   Field("_funnelName", &SendDeckEquippedStatus::_funnelName)});
  }
};

// "gear_name": the unequipped gears in inventory order.
class SendDeckInventoryStatus final : public ATutorialStep {
 public:
  std::string _eventName, _funnelName;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple_cat(BaseFields(), std::tuple{Field("_eventName", &SendDeckInventoryStatus::_eventName),
                                                   Field("_funnelName", &SendDeckInventoryStatus::_funnelName)});
  }
};

// "gear_lvl" of the level-up view's gear, once the view is shown and has a
// gear, each wait bounded by `_timeout` seconds of game time.
class SendGearUpgradeLevel final : public ATutorialStep {
 public:
  std::string _funnelName, _stepName;
  float _timeout = 3;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple_cat(BaseFields(), std::tuple{Field("_funnelName", &SendGearUpgradeLevel::_funnelName),
                                                   Field("_stepName", &SendGearUpgradeLevel::_stepName),
                                                   Field("_timeout", &SendGearUpgradeLevel::_timeout)});
  }
};

// "gear_lvl" of the gear the deck screen upgrades, at once.
class SendGearUpgradeLevelV2 final : public ATutorialStep {
 public:
  std::string _funnelName, _stepName;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple_cat(BaseFields(), std::tuple{Field("_funnelName", &SendGearUpgradeLevelV2::_funnelName),
                                                   Field("_stepName", &SendGearUpgradeLevelV2::_stepName)});
  }
};

// Reports the items of the first summon after it, in the summon's order.
class InitializeGachaRewardsAnalytics final : public ATutorialStep {
 public:
  std::string _funnelName, _stepName;
  engine::Task<> Execute(TutorialSystem& system) override;
  void OnRewardsReceived(const std::vector<ItemNames>& rewards);
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple_cat(BaseFields(), std::tuple{Field("_funnelName", &InitializeGachaRewardsAnalytics::_funnelName),
                                                   Field("_stepName", &InitializeGachaRewardsAnalytics::_stepName)});
  }

 private:
  engine::Subscription _summonScreen;
};

// Reports the gear fed with a training dummy, the first time one is.
class SendTrackIfDummyUsage final : public ATutorialStep {
 public:
  std::string _funnelName, _stepName;
  engine::Task<> Execute(TutorialSystem& system) override;
  void OnGearFeed(const Gear& target, const std::vector<std::shared_ptr<Gear>>& fed);
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple_cat(BaseFields(), std::tuple{Field("_funnelName", &SendTrackIfDummyUsage::_funnelName),
                                                   Field("_stepName", &SendTrackIfDummyUsage::_stepName)});
  }

 private:
  engine::Subscription _feed;
};

namespace AnalyticsSteps {
// Item names joined by "," ("" for none); an id without a name as its number.
std::string GearIdList(const std::vector<ItemNames>& ids);
void RegisterTypes();
}  // namespace AnalyticsSteps
