#pragma once
// Builders of the built-in tables that some records carry as defaults: long
// per-level lists given by a few anchor values, marks at listed levels, and
// repeated tails.
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace RecordTables {

// `length` entries rising linearly between anchors (index, value), rounded
// half up; entries after the last anchor keep its value. Anchors are given in
// ascending index order, the first at index 0.
std::vector<int32_t> Interpolated(int32_t length, std::initializer_list<std::pair<int32_t, int32_t>> anchors);
// `length` entries of 0 with 1 at each listed index.
std::vector<int32_t> Marks(int32_t length, std::initializer_list<int32_t> indices);
// `head`, then `tail` repeated `times` times.
std::vector<int32_t> HeadAndRepeatedTail(std::initializer_list<int32_t> head, std::initializer_list<int32_t> tail,
                                         int32_t times);

}  // namespace RecordTables
