#pragma once
// A number with a base value and modifiers applied in ascending order, cached
// until the base or the list changes, and a container of stats by name.
//
// Modifiers are shared objects: removal goes by identity, and a copied stat
// holds the same modifier objects in a list of its own.
#include <array>
#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include "engine/event/Event.h"

enum class StatModType : int32_t { Flat = 100, PercentAdd = 200, PercentMult = 300 };

enum class StatNames : int32_t {
  POWER = 0,
  DAMAGE = 1,
  HEALING = 2,
  HEALTH = 3,
  CRIT_CHANCE = 4,
  CRIT_MULTIPLIER = 5,
  SPAWN_RATE = 6,
  COOLDOWN = 7,
  SPEED = 8,
};
inline constexpr int32_t kStatNameCount = static_cast<int32_t>(StatNames::SPEED) + 1;  // the names run 0 … SPEED

struct StatModifier {
  // Who added a modifier: nobody, an integer id, or an object by identity.
  using SourceId = std::variant<std::monostate, int64_t, const void*>;

  double Value = 0;
  StatModType Type = StatModType::Flat;
  int32_t Order = 0;
  SourceId Source;

  StatModifier() = default;
  StatModifier(double value, StatModType type, int32_t order, SourceId source)
      : Value(value), Type(type), Order(order), Source(source) {}
  StatModifier(double value, StatModType type)
      : StatModifier(value, type, static_cast<int32_t>(type), int64_t{-1}) {}
  StatModifier(double value, StatModType type, int32_t order) : StatModifier(value, type, order, int64_t{-1}) {}
  static std::shared_ptr<StatModifier> Make(double value, StatModType type) {
    return std::make_shared<StatModifier>(value, type);
  }
};

using StatModifierPtr = std::shared_ptr<const StatModifier>;

class Stat {
 public:
  Stat() = default;
  explicit Stat(double baseValue) : BaseValue(baseValue) {}

  double BaseValue = 0;

  double Value();
  operator double() { return Value(); }  // NOLINT: reads as its value, like the number it stands for
  const std::vector<StatModifierPtr>& StatModifiers() const { return statModifiers; }

  void AddModifier(StatModifierPtr modifier);
  bool RemoveModifier(const StatModifierPtr& modifier);
  bool RemoveAllModifiersWithSource(const void* source);
  // Removes the modifiers whose source is this integer id.
  bool RemoveModifiersWithId(int64_t id);
  void Clear();
  double ApplyTo(double value) const { return CalculateFinalValue(value); }

 private:
  double CalculateFinalValue(double base) const;

  bool _isDirty = true;
  double _value = 0;
  double _lastBaseValue = 1.7976931348623157e308;
  std::vector<StatModifierPtr> statModifiers;
};

class StatsContainer {
 public:
  StatsContainer() = default;
  // Copies every stat; listeners stay behind.
  StatsContainer(const StatsContainer& other) : StatDictionnary(other.StatDictionnary), slotOf_(other.slotOf_) {}
  StatsContainer& operator=(const StatsContainer&) = delete;

  engine::Event<StatNames, double> onStatChanged;

  // A name without a stat throws KeyNotFound.
  Stat& operator[](StatNames name) {
    const int32_t slot = SlotOf(name);
    if (slot < 0) ThrowMissing(name);
    return StatDictionnary[static_cast<size_t>(slot)].second;
  }
  void Add(StatNames name, Stat stat);
  bool HasStat(StatNames name) const;
  void AddModifier(StatNames name, StatModifierPtr modifier);
  void RemoveModifiersWithId(StatNames name, int16_t id);
  void RemoveModifiersWithId(int16_t id);
  void Clear();

 private:
  [[noreturn]] static void ThrowMissing(StatNames name);
  // The entry of a name in the list, or -1; a name outside the enum has none.
  int32_t SlotOf(StatNames name) const {
    const auto i = static_cast<int32_t>(name);
    return i >= 0 && i < kStatNameCount ? slotOf_[static_cast<size_t>(i)] : -1;
  }

  // In insertion order: events of the whole-container operations follow it.
  std::vector<std::pair<StatNames, Stat>> StatDictionnary;
  // Where each name stands in that list, so a look-up reads one entry.
  std::array<int8_t, kStatNameCount> slotOf_ = MakeEmptySlots();
  static constexpr std::array<int8_t, kStatNameCount> MakeEmptySlots() {
    std::array<int8_t, kStatNameCount> slots{};
    slots.fill(-1);
    return slots;
  }
};
