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
  StatsContainer(const StatsContainer& other)
      : stats_(other.stats_), present_(other.present_), count_(other.count_), order_(other.order_) {}
  StatsContainer& operator=(const StatsContainer&) = delete;

  engine::Event<StatNames, double> onStatChanged;

  // A name without a stat throws KeyNotFound.
  Stat& operator[](StatNames name) {
    if (!HasStat(name)) ThrowMissing(name);
    return stats_[static_cast<size_t>(name)];
  }
  void Add(StatNames name, Stat stat);
  bool HasStat(StatNames name) const {
    const auto i = static_cast<uint32_t>(name);  // a name outside the enum has none
    return i < kStatNameCount && (present_ >> i & 1u);
  }
  void AddModifier(StatNames name, StatModifierPtr modifier);
  void RemoveModifiersWithId(StatNames name, int16_t id);
  void RemoveModifiersWithId(int16_t id);
  void Clear();

 private:
  [[noreturn]] static void ThrowMissing(StatNames name);

  // Each name's stat at the name's own place: a look-up reads the stat and
  // the presence bits, neither waiting for the other, and the last names'
  // stats share a line with the bits (a troop's movement reads its SPEED
  // every frame).
  std::array<Stat, kStatNameCount> stats_;
  uint16_t present_ = 0;  // one bit per name
  uint8_t count_ = 0;
  // The names in the order added: events of the whole-container operations follow it.
  std::array<StatNames, kStatNameCount> order_{};
  static_assert(kStatNameCount <= 16, "one presence bit per name");
};
