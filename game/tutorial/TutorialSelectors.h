#pragma once
// Small authored objects through which steps pick a gear card, a transform,
// the gears of a deck or a value of the data stack instead of code of their
// own. A selector
// that cannot answer (an unregistered target, an empty stack) fails the step
// that holds it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/core/Object.h"
#include "engine/json/Json.h"
#include "engine/random/Random.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/meta/collection/TutorialGearCard.h"

class Gear;

class ITransformSelector {
 public:
  virtual ~ITransformSelector() = default;
  virtual engine::Transform* GetTransform() const = 0;
};

// The transform of the object registered under `_targetID`; an unregistered
// one fails the step.
class GetFromTutorialTarget final : public ITransformSelector {
 public:
  std::string _targetID;
  engine::Transform* GetTransform() const override;
  static constexpr auto Fields() { return std::tuple{engine::json::Field("_targetID", &GetFromTutorialTarget::_targetID)}; }
};

// A gear card of the deck screen, or none (with a warning when there is no
// deck screen). First and Last pick among the grid's cards in grid order.
class IGearViewSelector {
 public:
  enum class Position : int32_t { First = 0, Last = 1 };
  virtual ~IGearViewSelector() = default;
  virtual std::optional<TutorialGearCard> GetGearView() const = 0;
};

// A card whose gear is no training dummy.
class GearViewSelector final : public IGearViewSelector {
 public:
  Position _position = Position::First;
  std::optional<TutorialGearCard> GetGearView() const override;
  static constexpr auto Fields() { return std::tuple{engine::json::Field("_position", &GearViewSelector::_position)}; }
};

// A card not tagged new and no dummy; else as GearViewSelector.
class OldGearViewSelector final : public IGearViewSelector {
 public:
  Position _position = Position::First;
  std::optional<TutorialGearCard> GetGearView() const override;
  static constexpr auto Fields() { return std::tuple{engine::json::Field("_position", &OldGearViewSelector::_position)}; }
};

// The first filter that finds a card wins: tagged new and of a kind the game
// had from the start not; then any kind not from the start; then tagged new;
// then as GearViewSelector. Dummies never count.
class NewGearViewSelector final : public IGearViewSelector {
 public:
  Position _position = Position::First;
  std::optional<TutorialGearCard> GetGearView() const override;
  static constexpr auto Fields() { return std::tuple{engine::json::Field("_position", &NewGearViewSelector::_position)}; }
};

// The deck slot whose gear is the most powerful (the first on a tie).
class BestGearInDeckSelector final : public IGearViewSelector {
 public:
  std::optional<TutorialGearCard> GetGearView() const override;
  static constexpr auto Fields() { return std::tuple{}; }
};

class IDeckCurator {
 public:
  using GearPtr = std::shared_ptr<Gear>;
  virtual ~IDeckCurator() = default;
  virtual std::vector<GearPtr> GetGears(int32_t count) const = 0;
};

// Gears of the inventory drawn at random, each once, until `count` are drawn
// or the inventory is used up; in draw order.
class RandomDeckCurator final : public IDeckCurator {
 public:
  std::vector<GearPtr> GetGears(int32_t count) const override;
  // The draws come from this generator, the engine's shared one by default,
  // so a test can seed them.
  static void SetGenerator(engine::SeededRandom* generator);
  static constexpr auto Fields() { return std::tuple{}; }
};

// The starter kinds first (Caveman, Tribe, Chompy), then one gear per kind by
// rarity (highest first) and name, then the rest in that order, to `count`.
// May hand back more than `count` when the starters alone exceed it.
class MigrationDeckCurator final : public IDeckCurator {
 public:
  std::vector<GearPtr> GetGears(int32_t count) const override;
  static constexpr auto Fields() { return std::tuple{}; }
};

// A value of the engine's data stack, taken or only read.
template <class T>
class TutorialDataGetter {
 public:
  enum class OperationType : int32_t { Pop = 0, Peek = 1 };
  virtual ~TutorialDataGetter() = default;
  OperationType _operationType = OperationType::Pop;

  T Get(TutorialSystem& system) const {
    switch (_operationType) {
      case OperationType::Pop:
        return system.PopData<T>();
      case OperationType::Peek:
        return system.PeekData<T>();
    }
    throw engine::ArgumentOutOfRange("operationType");
  }
  static constexpr auto Fields() {
    return std::tuple{engine::json::Field("_operationType", &TutorialDataGetter::_operationType)};
  }
};

class GearViewGetter final : public TutorialDataGetter<TutorialGearCard> {};

namespace TutorialSelectors {
void RegisterTypes();
}  // namespace TutorialSelectors
