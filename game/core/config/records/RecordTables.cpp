/*
 * Expands short lists into full vectors that callers can index directly. The functions share no
 * state and do not call each other.
 */
#include "game/core/config/records/RecordTables.h"

#include <cmath>

namespace RecordTables {

std::vector<int32_t> Interpolated(int32_t length, std::initializer_list<std::pair<int32_t, int32_t>> anchors) {
  std::vector<int32_t> table(static_cast<size_t>(length), 0);
  const std::pair<int32_t, int32_t>* previous = nullptr;
  for (const auto& anchor : anchors) {
    if (previous) {
      const auto [i0, v0] = *previous;
      const auto [i1, v1] = anchor;
      for (int32_t i = i0; i <= i1 && i < length; ++i) {
        // Two anchors with the same index would divide by zero here. Between (9, 25) and (49,
        // 720), index 10 gives 25 + 695 / 40 = 42.375, stored as 42.
        double t = static_cast<double>(i - i0) / (i1 - i0);
        table[static_cast<size_t>(i)] = static_cast<int32_t>(std::floor(v0 + (v1 - v0) * t + 0.5));
      }
    } else if (length > 0) {
      table[0] = anchor.second;
    }
    previous = &anchor;
  }
  if (previous)
    for (int32_t i = previous->first + 1; i < length; ++i) table[static_cast<size_t>(i)] = previous->second;
  return table;
}

std::vector<int32_t> Marks(int32_t length, std::initializer_list<int32_t> indices) {
  std::vector<int32_t> table(static_cast<size_t>(length), 0);
  // Indices outside the table are dropped, and a repeated index changes nothing.
  for (int32_t i : indices)
    if (i >= 0 && i < length) table[static_cast<size_t>(i)] = 1;
  return table;
}

std::vector<int32_t> HeadAndRepeatedTail(std::initializer_list<int32_t> head, std::initializer_list<int32_t> tail,
                                         int32_t times) {
  std::vector<int32_t> table(head);
  // With times at zero or below, the table is just the head.
  for (int32_t n = 0; n < times; ++n) table.insert(table.end(), tail);
  return table;
}

}  // namespace RecordTables
