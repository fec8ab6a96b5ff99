#pragma once
// Steps that move the deck screen for a tutorial: the list scrolled to a gear,
// to its top or bottom or to a position, a finger on a card that waits for the
// player's tap, gears equipped one by one as the player would see them, and
// the newest unlocked slot's animation.
#include <cstdint>
#include <tuple>
#include <vector>

#include "engine/tween/Ease.h"
#include "game/data/records/ItemNames.h"
#include "game/tutorial/TutorialStep.h"
#include "game/tutorial/steps/InteractionSteps.h"

// Points a finger at a deck card (a gear of the deck, the most powerful gear
// that can still level up, or a card from the data stack) and waits for the
// player to tap it.
class FocusAndWaitSelectGear final : public ATutorialStep, public FingerLook {
 public:
  enum class GearSelectionMode : int32_t { SpecificGear = 0, MostPowerfulGear = 1, DataStack = 2 };
  FocusAndWaitSelectGear() { _fingerType = TutorialUISystem::FingerType::Click; }
  GearSelectionMode _selectionMode = GearSelectionMode::SpecificGear;
  ItemNames _targetGear = ItemNames::BlueCoins;
  float _scrollDuration = 0.5f;
  bool _selected = false;
  void OnGearSelected() { _selected = true; }
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple_cat(BaseFields(), LookFields(),
                          std::tuple{Field("_selectionMode", &FocusAndWaitSelectGear::_selectionMode),
                                     Field("_targetGear", &FocusAndWaitSelectGear::_targetGear),
                                     Field("_scrollDuration", &FocusAndWaitSelectGear::_scrollDuration)});
  }
};

// Scrolls the deck list to a gear's card, its top or its bottom, then pauses.
class ScrollDeckToPosition final : public ATutorialStep {
 public:
  enum class ScrollMode : int32_t { ToGear = 0, ToTop = 1, ToBottom = 2 };
  ScrollMode _scrollMode = ScrollMode::ToGear;
  ItemNames _itemName = ItemNames::BlueCoins;
  bool _excludeEquippedGears = true;
  float _scrollDuration = 0.5f;
  float _timeToWaitBeforeComplete = 0.5f;
  bool _scrollCompleted = false;
  void OnScrollCompleted() { _scrollCompleted = true; }
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple_cat(BaseFields(),
                          std::tuple{Field("_scrollMode", &ScrollDeckToPosition::_scrollMode),
                                     Field("_itemName", &ScrollDeckToPosition::_itemName),
                                     Field("_excludeEquippedGears", &ScrollDeckToPosition::_excludeEquippedGears),
                                     Field("_scrollDuration", &ScrollDeckToPosition::_scrollDuration),
                                     Field("_timeToWaitBeforeComplete", &ScrollDeckToPosition::_timeToWaitBeforeComplete)});
  }
};

class ScrollDeckToVerticalPosition final : public ATutorialStep {
 public:
  float _verticalPosition = 0;
  float _duration = 0.4f;
  engine::Ease _ease = engine::Ease::InOutQuad;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple_cat(BaseFields(), std::tuple{Field("_verticalPosition", &ScrollDeckToVerticalPosition::_verticalPosition),
                                                   Field("_duration", &ScrollDeckToVerticalPosition::_duration),
                                                   Field("_ease", &ScrollDeckToVerticalPosition::_ease)});
  }
};

// Plays the unlock animation of the last slot open at the player's level,
// then brings the deck's slot locks up to date a second later.
class UnlockNewSlotVisually final : public ATutorialStep {
 public:
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() { return BaseFields(); }
};

// Equips an unequipped copy of each listed gear, in order, with the equip
// animation and a pause between; a definition not owned is passed over, and a
// full deck ends the step.
class EquipGears final : public ATutorialStep {
 public:
  std::vector<ItemNames> _gearsToEquip;
  float _delayBetweenEquips = 0.15f;
  bool _waitForAnimationToComplete = true;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple_cat(BaseFields(),
                          std::tuple{Field("_gearsToEquip", &EquipGears::_gearsToEquip),
                                     Field("_delayBetweenEquips", &EquipGears::_delayBetweenEquips),
                                     Field("_waitForAnimationToComplete", &EquipGears::_waitForAnimationToComplete)});
  }
};

namespace DeckScreenSteps {
void RegisterTypes();
}  // namespace DeckScreenSteps
