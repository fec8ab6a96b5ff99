/*
 * Converts between (chapter, mission) pairs and flat progress indices by walking the chapters from
 * 0 and summing their level counts, while LevelsOf wraps the chapter number so that the list
 * repeats.
 */
#include "game/battle/flow/ProgressService.h"

#include <numeric>

#include "engine/core/Exceptions.h"

namespace {
[[noreturn]] void NeverHere() { throw engine::ArgumentException("Should never get here"); }
}  // namespace

int32_t ProgressService::LevelsOf(int32_t chapterIndex) const {
  if (levelsPerChapter_.empty()) return 0;
  const int32_t count = TotalChapters();
  // Adding count before the second modulo brings negatives into range: with 3 chapters, -1 becomes
  // 2.
  return levelsPerChapter_[((chapterIndex % count) + count) % count];
}

int32_t ProgressService::GetIndex(int32_t chapterIndex, int32_t missionIndex) const {
  if (chapterIndex < 0 || std::accumulate(levelsPerChapter_.begin(), levelsPerChapter_.end(), 0) <= 0) NeverHere();
  int32_t total = 0;
  for (int32_t absolute = 0; absolute <= chapterIndex; ++absolute) {
    const int32_t levels = LevelsOf(absolute);
    if (absolute == chapterIndex && missionIndex >= 0 && missionIndex < levels) return total + missionIndex;
    total += levels;
  }
  NeverHere();
}

std::pair<int32_t, int32_t> ProgressService::GetIndex(int32_t progressIndex) const {
  if (progressIndex < 0 || std::accumulate(levelsPerChapter_.begin(), levelsPerChapter_.end(), 0) <= 0) NeverHere();
  int32_t total = 0;
  for (int32_t absolute = 0;; ++absolute) {
    const int32_t levels = LevelsOf(absolute);
    // With levels {3, 2}, index 6 passes the totals 3 and 5, lands in absolute chapter 2 and
    // returns {0, 1}; the lap is dropped.
    if (progressIndex < total + levels) return {absolute % TotalChapters(), progressIndex - total};
    total += levels;
  }
}
