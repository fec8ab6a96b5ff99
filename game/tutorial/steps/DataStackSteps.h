#pragma once
// The small utilities of tutorial scripts: steps that hand values to later
// steps over the engine's data stack (a transform, the migration values of
// the player's progress), set gears' ranks and levels from those values, mark
// the device as inside the migration tutorial, log, and set a text. Objects
// are authored by target id and looked up when the step runs.
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include "game/tutorial/TutorialSelectors.h"
#include "game/tutorial/TutorialStep.h"

// The ranks, levels and amounts by rarity that the migration tutorial gives
// a player coming from an older version of the game.
struct MigrationValues {
  int32_t CommonRank = 0, CommonLevel = 0, UncommonRank = 0, UncommonLevel = 0, RareRank = 0, RareLevel = 0;
  int32_t EpicRank = 0, EpicLevel = 0, LegendaryRank = 0, LegendaryLevel = 0;
  int32_t CommonAmount = 0, UncommonAmount = 0, RareAmount = 0, EpicAmount = 0, LegendaryAmount = 0;
  bool operator==(const MigrationValues&) const = default;
};

class MigrationValuesGetter final : public TutorialDataGetter<MigrationValues> {};

// Pushes the selected transform (a handle: the stack holds the object itself,
// so a later pop sees where it stands then).
class AddTransformToStack final : public ATutorialStep {
 public:
  std::unique_ptr<ITransformSelector> _transformSelector;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    return std::tuple_cat(BaseFields(),
                          std::tuple{engine::json::Field("_transformSelector", &AddTransformToStack::_transformSelector)});
  }
};

// Pops a transform and moves the target there; an empty value moves nothing.
class SetPositionFromStack final : public ATutorialStep {
 public:
  enum class Worldspace : int32_t { World = 0, Local = 1 };
  std::string _transform;  // target id of the object moved
  Worldspace _worldspace = Worldspace::World;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple_cat(BaseFields(), std::tuple{Field("_transform", &SetPositionFromStack::_transform),
                                                   Field("_worldspace", &SetPositionFromStack::_worldspace)});
  }
};

// Writes the device-only migration-tutorial flag and the device file at once.
class SetMigrationTutorial final : public ATutorialStep {
 public:
  bool _value = false;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    return std::tuple_cat(BaseFields(), std::tuple{engine::json::Field("_value", &SetMigrationTutorial::_value)});
  }
};

// Pushes the conversion row of the player's chapter and mission, ranks and
// levels raised to at least 1, amounts as they are.
class SetMigrationValueInStack final : public ATutorialStep {
 public:
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() { return BaseFields(); }
};

// Pops migration values and gives the eight gears of a migration deck the
// rank and level of their rarity, never lowering what the player reached.
class SetDeckGearRankAndLevelFromStack final : public ATutorialStep {
 public:
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() { return BaseFields(); }
};

class Log final : public ATutorialStep {
 public:
  enum class LogType : int32_t { Info = 0, Warning = 1, Error = 2 };
  std::string _message;
  LogType _logType = LogType::Info;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple_cat(BaseFields(), std::tuple{Field("_message", &Log::_message), Field("_logType", &Log::_logType)});
  }
};

// Sets the whole text of the target's text view; an unknown key shows itself.
class SetText final : public ATutorialStep {
 public:
  std::string _textComponent;  // target id of the text view
  TextType _textType = TextType::Plain;
  std::string _text;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple_cat(BaseFields(), std::tuple{Field("_textComponent", &SetText::_textComponent),
                                                   Field("_textType", &SetText::_textType),
                                                   Field("_text", &SetText::_text)});
  }
};

namespace DataStackSteps {
void RegisterTypes();
}  // namespace DataStackSteps
