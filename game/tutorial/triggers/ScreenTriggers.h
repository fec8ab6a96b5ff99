#pragma once
// Triggers that follow the menu's features and screens: a feature unlocked,
// quests waiting while the pre-game screen is open, a training dummy held
// while the deck screen is open, a chained offer shown, the daily chest's
// unlock moment or its absence. Screens are reached through their tutorial
// ports; a missing one reads as closed, and the triggers that need a whole
// feature (quests, gears) drop their tutorial without it.
#include <string>
#include <tuple>

#include "engine/event/Event.h"
#include "game/tutorial/triggers/TutorialTriggers.h"

// Launches at once when the lock is already open, whatever the level;
// otherwise at its unlock, when the level condition holds or is not asked.
class PlayAfterFeatureUnlock final : public ATutorialHandler {
 public:
  std::string _featureLockId;
  bool _levelMinimumRequired = false;
  int32_t _level = 0;
  LevelConditionType _conditionType = LevelConditionType::Equal;
  void Initialize(TutorialHandlerActions actions) override;
  void Dispose() override { _unlocked.Reset(); }
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("_featureLockId", &PlayAfterFeatureUnlock::_featureLockId),
                      Field("_levelMinimumRequired", &PlayAfterFeatureUnlock::_levelMinimumRequired),
                      Field("_level", &PlayAfterFeatureUnlock::_level),
                      Field("_conditionType", &PlayAfterFeatureUnlock::_conditionType)};
  }

 private:
  engine::Subscription _unlocked;
};

// Launches once quests wait to be claimed while the pre-game screen is open;
// a quest completed in a battle waits for the screen to open again.
class QuestHandler final : public ATutorialHandler {
 public:
  void Initialize(TutorialHandlerActions actions) override;
  void Dispose() override { StopListening(); }
  static constexpr auto Fields() { return std::tuple{}; }

 private:
  void StopListening();
  void LaunchOnce();
  bool _hasPendingQuests = false;
  bool _isPreGameScreenOpen = false;
  engine::Subscription _questCompleted, _screenShown;
};

// Launches once a training dummy is held while the deck screen is open.
class TrainingDummyHandler final : public ATutorialHandler {
 public:
  void Initialize(TutorialHandlerActions actions) override;
  void Dispose() override { StopListening(); }
  static constexpr auto Fields() { return std::tuple{}; }

 private:
  void StopListening();
  void LaunchOnce();
  bool _haveTrainingDummy = false;
  bool _isDeckScreenOpen = false;
  engine::Subscription _added, _screenShown;
};

// Asks to launch each time a chained-offer popup is shown.
class ChainedOfferHandler final : public ATutorialHandler {
 public:
  void Initialize(TutorialHandlerActions actions) override;
  void Dispose() override { _shown.Reset(); }
  static constexpr auto Fields() { return std::tuple{}; }

 private:
  engine::Subscription _shown;
};

// Decided once: the daily chest at its unlock moment, its lock still closed.
class DailyChestHandler final : public ATutorialHandler {
 public:
  void Initialize(TutorialHandlerActions actions) override;
  static constexpr auto Fields() { return std::tuple{}; }
};

// Decided once: the daily chest enabled, and not at its unlock moment (which
// DailyChestHandler takes), so the two never launch together.
class DailyChestUnlockedHandler final : public ATutorialHandler {
 public:
  void Initialize(TutorialHandlerActions actions) override;
  static constexpr auto Fields() { return std::tuple{}; }
};

namespace ScreenTriggers {
void RegisterTypes();
}  // namespace ScreenTriggers
