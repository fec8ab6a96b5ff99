#pragma once
// In-place randomisation with the engine's shared generator.
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/random/Random.h"

namespace Tallowmere::Utility::CollectionExtension {

// count times: take the element at a draw in [0, count) out, put it back at a draw in [0, count - 1).
template <class T>
std::vector<T>& Randomize(std::vector<T>& collection) {
  const int32_t count = static_cast<int32_t>(collection.size());
  if (count < 2) return collection;
  for (int32_t step = 0; step < count; ++step) {
    int32_t i = engine::Random::Range(0, count);
    T element = std::move(collection[i]);
    collection.erase(collection.begin() + i);
    int32_t j = engine::Random::Range(0, count - 1);
    collection.insert(collection.begin() + j, std::move(element));
  }
  return collection;
}

// length times: swap the elements at two draws in [0, length), drawn in that order.
template <class T>
std::span<T> Randomize(std::span<T> collection) {
  const int32_t length = static_cast<int32_t>(collection.size());
  if (length < 2) return collection;
  for (int32_t step = 0; step < length; ++step) {
    int32_t a = engine::Random::Range(0, length);
    int32_t b = engine::Random::Range(0, length);
    std::swap(collection[a], collection[b]);
  }
  return collection;
}

}  // namespace Tallowmere::Utility::CollectionExtension
