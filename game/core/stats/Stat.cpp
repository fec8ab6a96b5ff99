/*
 * Computes stat values from a base and a sorted modifier list, and announces changes made through
 * the container. Edits to a Stat only mark it dirty; the next Value call recalculates. The
 * container's modifier operations go through the stat first and then raise onStatChanged with the
 * fresh value, whereas edits made directly on a Stat raise nothing.
 */
#include "game/core/stats/Stat.h"

#include <algorithm>

#include "engine/core/Exceptions.h"
#include "engine/core/Math.h"

double Stat::Value() {
  // BaseValue is public and can be assigned without marking the stat dirty, so it is compared with
  // the base of the last calculation.
  if (_isDirty || BaseValue != _lastBaseValue) {
    _lastBaseValue = BaseValue;
    _value = CalculateFinalValue(BaseValue);
    _isDirty = false;
  }
  return _value;
}

void Stat::AddModifier(StatModifierPtr modifier) {
  statModifiers.push_back(std::move(modifier));
  _isDirty = true;
  // Stable: equal orders keep their insertion order, so every run applies them alike.
  std::stable_sort(statModifiers.begin(), statModifiers.end(),
                   [](const StatModifierPtr& a, const StatModifierPtr& b) { return a->Order < b->Order; });
}

bool Stat::RemoveModifier(const StatModifierPtr& modifier) {
  auto it = std::find(statModifiers.begin(), statModifiers.end(), modifier);
  if (it == statModifiers.end()) return false;
  statModifiers.erase(it);
  _isDirty = true;
  return true;
}

bool Stat::RemoveAllModifiersWithSource(const void* source) {
  auto removed = std::erase_if(statModifiers, [&](const StatModifierPtr& m) {
    // Only a source stored as a pointer can match; modifiers with an integer id or no source stay,
    // even when a null source is passed.
    auto* s = std::get_if<const void*>(&m->Source);
    return s && *s == source;
  });
  if (removed) _isDirty = true;
  return removed > 0;
}

bool Stat::RemoveModifiersWithId(int64_t id) {
  auto removed = std::erase_if(statModifiers, [&](const StatModifierPtr& m) {
    auto* s = std::get_if<int64_t>(&m->Source);
    return s && *s == id;
  });
  if (removed) _isDirty = true;
  return removed > 0;
}

void Stat::Clear() {
  statModifiers.clear();
  _isDirty = true;
}

// Applies the modifiers in list order. Base 100 with Flat 20, PercentAdd 0.1 and 0.2, then
// PercentMult 0.5 gives 120, then 120 * 1.3 = 156, then 156 * 1.5 = 234.
double Stat::CalculateFinalValue(double base) const {
  double value = base;
  double sum = 0;
  for (size_t i = 0; i < statModifiers.size(); ++i) {
    const StatModifier& m = *statModifiers[i];
    switch (m.Type) {
      case StatModType::Flat: value += m.Value; break;
      case StatModType::PercentAdd:
        sum += m.Value;
        // Neighbouring PercentAdd entries are summed and applied once, at the last of the run. A
        // custom Order that puts another type between them splits the run: 0.1 and 0.2 then
        // multiply by 1.1 and 1.2 separately.
        if (i + 1 == statModifiers.size() || statModifiers[i + 1]->Type != StatModType::PercentAdd) {
          value *= 1 + sum;
          sum = 0;
        }
        break;
      case StatModType::PercentMult: value *= 1 + m.Value; break;
    }
  }
  return engine::Mathf::RoundHalfEven(value * 10000) / 10000;
}

void StatsContainer::ThrowMissing(StatNames name) {
  throw engine::KeyNotFound("The stat " + std::to_string(static_cast<int32_t>(name)) + " is not in the container.");
}

void StatsContainer::Add(StatNames name, Stat stat) {
  const auto i = static_cast<int32_t>(name);
  // The name becomes an array index and a bit position, so values outside the enum are refused
  // before either is used.
  if (i < 0 || i >= kStatNameCount)
    throw engine::ArgumentOutOfRange("The stat " + std::to_string(i) + " is not a stat name.");
  // Adding a present name replaces its stat, modifiers included, but keeps its place in order_, so
  // count_ cannot pass kStatNameCount.
  stats_[static_cast<size_t>(i)] = std::move(stat);
  if (HasStat(name)) return;
  present_ |= static_cast<uint16_t>(1u << i);
  order_[count_++] = name;
}

void StatsContainer::AddModifier(StatNames name, StatModifierPtr modifier) {
  Stat& stat = (*this)[name];
  stat.AddModifier(std::move(modifier));
  onStatChanged.Invoke(name, stat.Value());
}

void StatsContainer::RemoveModifiersWithId(StatNames name, int16_t id) {
  Stat& stat = (*this)[name];
  stat.RemoveModifiersWithId(id);
  // Raised even when no modifier had this id, so listeners may receive an unchanged value.
  onStatChanged.Invoke(name, stat.Value());
}

void StatsContainer::RemoveModifiersWithId(int16_t id) {
  for (size_t k = 0; k < count_; ++k) {
    const StatNames name = order_[k];
    Stat& stat = stats_[static_cast<size_t>(name)];
    stat.RemoveModifiersWithId(id);
    onStatChanged.Invoke(name, stat.Value());
  }
}

void StatsContainer::Clear() {
  for (size_t k = 0; k < count_; ++k) {
    const StatNames name = order_[k];
    Stat& stat = stats_[static_cast<size_t>(name)];
    stat.Clear();
    onStatChanged.Invoke(name, stat.Value());
  }
}
