#pragma once
// Stateless helpers: rounding to a step, range tests, an edit distance, a
// small formula evaluator, a countdown text, and random helpers that draw
// from a generator the caller owns (so a seed always gives the same result).
#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/utilities/RandomGenerator.h"
#include "game/core/utilities/Vector2Int.h"

namespace Tallowmere::Utility {

// An immutable pair, weight first.
template <class T>
struct WeightedEntry {
  float weight;
  T item;
};

namespace MiscUtility {

enum class RoundingType : int32_t { Floor = 0, Ceiling = 1, Round = 2 };

// nearest x the quotient value / nearest, floored, ceiled or rounded half to
// even (any other type rounds). The float form divides in float, the double
// form in double. A zero step gives 0 instead of an undefined conversion.
int32_t RoundToNearest(float value, int32_t nearest, RoundingType type);
int32_t RoundToNearest(int32_t value, int32_t nearest, RoundingType type);
double RoundToNearest(double value, int32_t nearest, RoundingType type);
float RoundToNearestFloat(float value, float nearest, RoundingType type);

constexpr bool IsInRange(int32_t i, int32_t a, int32_t b) { return a <= i && i <= b; }
template <class Container>
bool IsInRangeOf(int32_t i, const Container& array) {
  return IsInRange(i, 0, static_cast<int32_t>(std::size(array)) - 1);
}

// Edits between two texts, compared as 16-bit code units, case-sensitive.
int32_t ComputeNearestStringLevenshteinDistance(std::string_view s, std::string_view t);

// Every "X", then every "x", becomes x's digits; the result is evaluated as
// numbers, parentheses, unary signs and + - * / % in double. Anything else
// throws ArgumentException "Invalid formula." with the cause nested in it.
double EvaluateFormula(std::string_view formula, int32_t x);

// True when the pointer held down at the moment is over an interface element
// that takes pointer hits (taps on the board ignore those); false without one.
bool IsPointerOverUIObject();

// "MM:SS" of the value rounded up to whole seconds; minutes are not capped.
std::string ConvertTimeToTimer(float value);

// A fresh generator per call: a seed and a range always give the same value.
int32_t GetRandomValueBetween(Vector2Int range, int32_t seed);  // both ends included
double GetRandomValueBetween(engine::Vector2 range, int32_t seed);

constexpr engine::Vector2 AsVector2(engine::Vector3 v) { return {v.x, v.y}; }

// Puts the text on the system clipboard.
void CopyToClipboard(const std::string& text);

// (to - from) x clamp01(lerp01) + from.
double Lerp(double from, double to, double lerp01);

// Puts a model into a slot: the model becomes the slot's child, centred on the
// slot's pivot and uniformly scaled to fit widthTarget x heightTarget x
// widthTarget in the slot's local units (depth fits the width). The box is that
// of the model's mesh renderers, then its skinned ones (inactive ones too with
// includeDisabled). A model without any is placed but not scaled (logged).
void CenterAndScaleToFit(engine::Transform& transformToAdjust, engine::Transform& newParentTransform,
                         float widthTarget, float heightTarget, bool includeDisabled);

namespace detail {
template <class T>
int32_t HashOf(const T& value) {
  if constexpr (std::is_integral_v<T> && sizeof(T) <= 4) {
    return static_cast<int32_t>(value);
  } else if constexpr (std::is_integral_v<T>) {
    uint64_t bits = static_cast<uint64_t>(value);
    return static_cast<int32_t>(static_cast<uint32_t>(bits) ^ static_cast<uint32_t>(bits >> 32));
  } else if constexpr (std::is_pointer_v<T> || std::is_same_v<T, std::nullptr_t>) {
    return value ? static_cast<int32_t>(std::hash<const void*>()(value)) : 0;
  } else {
    return static_cast<int32_t>(std::hash<T>()(value));
  }
}
}  // namespace detail

// h = 17, then h = h x 31 + hash(element) in order, wrapping at 32 bits.
template <class T>
int32_t ComputeChecksum(const std::vector<T>& list) {
  uint32_t h = 17;
  for (const T& element : list) h = h * 31u + static_cast<uint32_t>(detail::HashOf(element));
  return static_cast<int32_t>(h);
}

// The random helpers below take any generator with Next(n) and NextDouble():
// the seedable RandomGenerator or the battle's engine::KnuthRandom.

// The element at a draw in [0, count); the sequence must not be empty.
template <class Sequence, class Rng>
auto GetRandom(const Sequence& sequence, Rng& random) {
  auto it = std::begin(sequence);
  std::advance(it, random.Next(static_cast<int32_t>(std::size(sequence))));
  return *it;
}

// In place: draws [0, count), [0, count - 1) ... [0, 2), one per swap.
template <class T, class Rng = RandomGenerator>
void Shuffle(std::vector<T>& list, Rng* rng = nullptr) {
  std::optional<Rng> own;
  if (!rng) rng = &own.emplace(Rng::Unseeded());
  int32_t n = static_cast<int32_t>(list.size());
  while (n > 1) {
    int32_t k = rng->Next(n);
    --n;
    std::iter_swap(list.begin() + k, list.begin() + n);  // also right for vector<bool>
  }
}

// `number` items in proportion to the weights: whole shares first, in entry
// order, then uniform draws over the entries for the slots left. The
// caller's entries are replaced by their normalised weights; when all weights
// are zero they become uniform and every slot is drawn. `shuffleResult`
// shuffles with a fresh unseeded generator, so only the set of items is
// reproducible from rng, not their order.
template <class T, class Rng = RandomGenerator>
std::vector<T> GetWeightedProportion(std::vector<WeightedEntry<T>>& randomObjects, int32_t number,
                                     bool shuffleResult, Rng* rng = nullptr) {
  std::optional<Rng> own;
  if (!rng) rng = &own.emplace(Rng::Unseeded());
  float sum = 0;
  for (const auto& entry : randomObjects) sum += entry.weight;
  const bool zeroSum = sum == 0;
  for (auto& entry : randomObjects)
    entry = {zeroSum ? 1.0f / static_cast<float>(randomObjects.size()) : entry.weight / sum, entry.item};
  std::vector<T> result;
  result.reserve(std::max(number, 0));
  if (!zeroSum) {
    for (const auto& entry : randomObjects) {
      float share = std::floor(entry.weight * static_cast<float>(number));
      if (!(share >= 1)) continue;
      int32_t copies = share >= static_cast<float>(number) ? number : static_cast<int32_t>(share);
      copies = std::min(copies, number - static_cast<int32_t>(result.size()));
      result.insert(result.end(), copies, entry.item);
    }
  }
  while (static_cast<int32_t>(result.size()) < number)
    result.push_back(randomObjects[rng->Next(static_cast<int32_t>(randomObjects.size()))].item);
  if (shuffleResult) {
    RandomGenerator fresh = RandomGenerator::Unseeded();
    Shuffle(result, &fresh);
  }
  return result;
}

// Walks the entries subtracting weights from a draw x sum; the first entry
// that takes it to 0 or below wins, else the last. The entries are unchanged.
template <class T, class Rng = RandomGenerator>
const WeightedEntry<T>& GetWeightedRandomResult(const std::vector<WeightedEntry<T>>& randomObjects,
                                                Rng* rng = nullptr) {
  std::optional<Rng> own;
  if (!rng) rng = &own.emplace(Rng::Unseeded());
  float sum = 0;
  for (const auto& entry : randomObjects) sum += entry.weight;
  double r = rng->NextDouble() * sum;
  for (const auto& entry : randomObjects) {
    r -= entry.weight;
    if (r <= 0) return entry;
  }
  return randomObjects.back();
}

}  // namespace MiscUtility
}  // namespace Tallowmere::Utility
