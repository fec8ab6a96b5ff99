/*
 * Supplies the built-in tables that the reward records start from: a default-constructed record
 * calls its BuiltInValues() and gets a freshly built vector. Level tables have kLevels entries and
 * chapter tables kChapters, except the two daily chest tables, which are empty. Position is the
 * key, so inserting or removing a value in a chapter list shifts the chapters after it.
 */
#include "game/core/config/records/RewardRecords.h"

#include "game/core/config/records/RecordTables.h"

using RecordTables::HeadAndRepeatedTail;
using RecordTables::Interpolated;
using RecordTables::Marks;
using RewardTables::kLevels;

namespace {

// The level-drop marks shared by the dummy and experience-card tables.
std::vector<int32_t> CommonDropLevels() {
  // Indices are 0-based, so 9 marks the tenth entry. The 35 listed entries hold 1 and the other
  // 643 hold 0; a change here reaches both the common dummy and the common GXP record.
  return Marks(kLevels, {9,   20,  30,  48,  78,  103, 121, 143, 154, 164, 182, 212, 237, 255, 279, 288, 298, 316,
                         346, 371, 389, 412, 421, 431, 449, 479, 504, 522, 545, 556, 566, 584, 614, 639, 657});
}

std::vector<int32_t> UncommonDropLevels() {
  return Marks(kLevels,
               {16, 63, 88, 134, 150, 197, 222, 268, 284, 331, 356, 402, 417, 464, 489, 535, 552, 599, 624, 670});
}

}  // namespace

// Between the given rows the tables rise linearly; they never decrease.
std::vector<int32_t> BlueCoinsLevelWinningRewards::BuiltInValues() {
  // The first ten values are given one by one, then the anchors spread out: index 29 lies halfway
  // between 9 and 49 and gets 4050 + 2450 / 2 = 5275. The last anchor, 677, is kLevels - 1, so a
  // larger kLevels would repeat 11800 for the added levels.
  return Interpolated(kLevels, {{0, 2000},
                                {1, 2350},
                                {2, 2700},
                                {3, 2950},
                                {4, 3200},
                                {5, 3400},
                                {6, 3600},
                                {7, 3750},
                                {8, 3900},
                                {9, 4050},
                                {49, 6500},
                                {99, 7800},
                                {199, 9200},
                                {499, 11000},
                                {599, 11600},
                                {677, 11800}});
}

std::vector<int32_t> GreenCoinsLevelWinningRewards::BuiltInValues() {
  // Neighbouring anchors with equal values make flat steps, so indices 0 to 4 all hold 10. Index
  // 29 comes to 25 + 695 / 2 = 372.5 and is stored as 373.
  return Interpolated(kLevels, {{0, 10},
                                {4, 10},
                                {5, 15},
                                {6, 15},
                                {7, 20},
                                {8, 20},
                                {9, 25},
                                {49, 720},
                                {99, 2200},
                                {199, 5900},
                                {499, 18000},
                                {677, 25200}});
}

std::vector<int32_t> MysteryTokenLevelWinningRewards::BuiltInValues() {
  return Marks(kLevels, {5,   11,  28,  33,  43,  58,  68,  83,  98,  108, 127, 145, 162, 167, 177, 192, 202,
                         217, 232, 242, 261, 277, 296, 301, 311, 326, 336, 351, 366, 376, 395, 410, 429, 434,
                         444, 459, 469, 484, 499, 509, 528, 547, 564, 569, 579, 594, 604, 619, 634, 644, 663});
}

std::vector<int32_t> SpecialTokenLevelWinningRewards::BuiltInValues() {
  // No level grants this token by default, but the table keeps its full length so that each level
  // still has an entry.
  return std::vector<int32_t>(static_cast<size_t>(kLevels), 0);
}
std::vector<int32_t> CommonDummyLevelWinningRewards::BuiltInValues() { return CommonDropLevels(); }
std::vector<int32_t> UncommonDummyLevelWinningRewards::BuiltInValues() { return UncommonDropLevels(); }
std::vector<int32_t> CommonGxpLevelWinningRewards::BuiltInValues() { return CommonDropLevels(); }
std::vector<int32_t> UncommonGxpLevelWinningRewards::BuiltInValues() { return UncommonDropLevels(); }

std::vector<double> LosingPayoutRatioPerLevel::BuiltInValues() {
  std::vector<double> ratios;
  // The bounds are tested from the lowest up: levels 0 to 2 get 0.25, 3 to 62 get 0.24 and 63 to
  // 677 get 0.23.
  for (int32_t level = 0; level < kLevels; ++level) ratios.push_back(level <= 2 ? 0.25 : level <= 62 ? 0.24 : 0.23);
  return ratios;
}

// Chapters 0 to 9, then the same eight chapters four times.
std::vector<int32_t> GemsChapterRewards::BuiltInValues() {
  // The length is 10 + 4 * 8 = 42, which matches kChapters. The tail repeats the head from index 2
  // on, so index 10 starts again at 50 and index 41 ends on 150.
  return HeadAndRepeatedTail({50, 50, 50, 75, 100, 100, 100, 100, 100, 150}, {50, 75, 100, 100, 100, 100, 100, 150},
                             4);
}
std::vector<int32_t> MysteryTokenChapterRewards::BuiltInValues() {
  // Mirrors SpecialTokenChapterRewards: at each index exactly one of the two tables holds 1.
  // Chapter 0 has its token here and chapter 1 has it there, so a change to one list needs the
  // opposite change in the other.
  return HeadAndRepeatedTail({1, 0, 1, 0, 0, 1, 0, 0, 1, 0}, {1, 1, 0, 1, 0, 0, 1, 0}, 4);
}
std::vector<int32_t> SpecialTokenChapterRewards::BuiltInValues() {
  return HeadAndRepeatedTail({0, 1, 0, 1, 1, 0, 1, 1, 0, 1}, {0, 0, 1, 0, 1, 1, 0, 1}, 4);
}
std::vector<int32_t> RankUpCharmChapterRewards::BuiltInValues() {
  return HeadAndRepeatedTail({15, 15, 25, 40, 60, 60, 80, 80, 80, 115}, {25, 40, 60, 60, 80, 80, 80, 115}, 4);
}

std::vector<int32_t> BlueCoinsPerGemValue::BuiltInValues() {
  return Interpolated(kLevels, {{0, 133},
                                {1, 160},
                                {2, 187},
                                {3, 205},
                                {4, 225},
                                {5, 240},
                                {6, 256},
                                {7, 269},
                                {8, 281},
                                {9, 293},
                                {99, 654},
                                {499, 1152},
                                {677, 1316}});
}

std::vector<int32_t> GreenCoinsPerGemValue::BuiltInValues() {
  // The value is a whole number and stays at 1 for indices 0 to 8. Index 29 comes to 2 + 55 / 2 =
  // 29.5 and is stored as 30.
  return Interpolated(kLevels, {{0, 1}, {8, 1}, {9, 2}, {49, 57}, {99, 185}, {499, 1874}, {677, 2797}});
}

// Values has not even an index 0 until a configuration fills it, so readers must check the size
// first.
std::vector<int32_t> BlueCoinsDailyChestRewards::BuiltInValues() { return {}; }
std::vector<int32_t> GreenCoinsDailyChestRewards::BuiltInValues() { return {}; }
