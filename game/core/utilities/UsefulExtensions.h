#pragma once
// Small extension helpers: activating objects now or later, tagging and
// layering hierarchies, a compact countdown text, integer rounding, chances
// and ranges, an awaitable delay and list helpers. Draws come from the
// engine's shared generator unless a generator is given (list helpers).
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "engine/io/Preferences.h"
#include "engine/json/Json.h"
#include "engine/random/Random.h"
#include "engine/time/DateTime.h"

namespace UsefulExtensions {

using ObjectList = std::vector<engine::Ref<engine::GameObject>>;

// Every live object of the list, at once.
void SetActive(const ObjectList& objects, bool isActive);
// Every live object of the list, after `delay` seconds of real time.
void SetActive(const ObjectList& objects, bool isActive, float delay);
// Fire and forget: nothing for a missing object, else its state after the delay.
void SetActive(engine::Ref<engine::GameObject> object, bool isActive, float delay);
// Descendants first (children in order, each fully), then the parent.
void SetTagsRecursive(engine::GameObject& parent, const std::string& tag);
void SetLayersRecursive(engine::GameObject& parent, int32_t mask);
// Fire and forget: deactivates the object after the delay, unless it was destroyed meanwhile.
void DisableAfterSeconds(engine::Ref<engine::GameObject> object, float timer);

// "1d 03h", "2h 05min", "45min 07s" or "42s"; strict thresholds, so exactly
// one day shows "24h 00min". ignoreSeconds always shows hours and minutes
// below a day.
std::string ToTimerString(engine::TimeSpan span, bool ignoreSeconds = false);

// One significant figure up to 9,999, then multiples of 10,000; below 10 unchanged.
int32_t Round(int32_t value);
// Down to a multiple of factor (truncating), unchanged below factor; a zero factor gives 0.
int32_t Round(int32_t value, int32_t factor);

// True with `chance` percent.
bool Choose(float chance);
// A float in [baseRange, range].
float Range(float range, float baseRange);
// A float in [0, range], or [range, 0] for a negative range.
float Range(float range);

// Completes after seconds x 1000 milliseconds of real time (truncated); 0 completes at once.
engine::Task<> WaitSeconds(float seconds);

// The value's JSON text under `key` in the preferences, flushed at once.
template <class T>
void SaveClass(const std::string& key, const T& classToSave) {
  engine::Preferences::SetString(key, engine::json::Serialize(classToSave));
  (void)engine::Preferences::Save();  // a failed write is logged by the preferences
}

// The value read from the JSON text under `key`; defaultReturn when the key is
// absent or its text empty. A text that does not match T is logged and gives
// defaultReturn.
template <class T>
T GetClass(const std::string& key, T defaultReturn) {
  std::string text = engine::Preferences::GetString(key);
  if (text.empty()) return defaultReturn;
  T value{};
  engine::json::ReadOptions options;
  options.log = true;
  options.context = "Preference " + key;
  if (!engine::json::PopulateFromText(text, value, options)) return defaultReturn;
  return value;
}

template <class T>
std::vector<T> Copy(const std::vector<T>& list) {
  return list;
}

// A copy without its null elements; a destroyed object still referenced stays.
template <class T>
std::vector<T> RemoveEmpty(const std::vector<T>& list) {
  std::vector<T> copy;
  for (const T& element : list)
    if (element != nullptr) copy.push_back(element);
  return copy;
}

// The engine's shared generator as the helpers below draw: Next(n) in [0, n).
// Any generator with that call (the battle's seeded ones) can stand in for it.
struct SharedRandom {
  int32_t Next(int32_t n) { return engine::Random::Range(0, n); }
};

// The default of T for an empty list (without drawing).
template <class T, class Rng>
T GetRandom(const std::vector<T>& list, Rng& random) {
  if (list.empty()) return T{};
  return list[random.Next(static_cast<int32_t>(list.size()))];
}
template <class T>
T GetRandom(const std::vector<T>& list) {
  SharedRandom random;
  return GetRandom(list, random);
}

// The element at index clamped into the list, which must not be empty.
template <class T>
const T& GetClamped(const std::vector<T>& list, int32_t index) {
  int32_t last = static_cast<int32_t>(list.size()) - 1;
  return list[index < 0 ? 0 : index > last ? last : index];
}

// Each index in turn is taken out and put back at a draw in [0, count - 1)
// of the shortened list: an element is never moved to the end by its own step.
template <class T, class Rng>
std::vector<T>& Shuffle(std::vector<T>& list, Rng& random) {
  for (size_t index = 0; index < list.size(); ++index) {
    T element = std::move(list[index]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    int32_t at = random.Next(static_cast<int32_t>(list.size()));  // size is count - 1 now
    list.insert(list.begin() + at, std::move(element));
  }
  return list;
}
template <class T>
std::vector<T>& Shuffle(std::vector<T>& list) {
  SharedRandom random;
  return Shuffle(list, random);
}

// Up to `count` distinct picks, in the order drawn.
template <class T>
std::vector<T> GetRandomRange(const std::vector<T>& list, int32_t count) {
  std::vector<T> pool = list, result;
  while (!pool.empty() && static_cast<int32_t>(result.size()) < count) {
    T pick = GetRandom(pool);
    for (auto it = pool.begin(); it != pool.end(); ++it)
      if (*it == pick) {
        pool.erase(it);
        break;
      }
    result.push_back(std::move(pick));
  }
  return result;
}

}  // namespace UsefulExtensions
