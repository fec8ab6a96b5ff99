#pragma once
// The chapter progression in force, as far as counting goes: how many
// chapters there are and how many levels each holds, and the conversions
// between a (chapter, mission) pair and a flat progress index. Chapters
// repeat from the first after the last.
#include <cstdint>
#include <utility>
#include <vector>

class ProgressService {
 public:
  ProgressService() = default;
  explicit ProgressService(std::vector<int32_t> levelsPerChapter) : levelsPerChapter_(std::move(levelsPerChapter)) {}

  int32_t TotalChapters() const { return static_cast<int32_t>(levelsPerChapter_.size()); }
  // Levels of the chapter at `chapterIndex` of the list (cycling); 0 without chapters.
  int32_t LevelsOf(int32_t chapterIndex) const;

  // The flat index of a mission. ArgumentException "Should never get here" for
  // a negative chapter, a mission outside its chapter, or a progression
  // without levels (which the walk would never leave).
  int32_t GetIndex(int32_t chapterIndex, int32_t missionIndex) const;
  // (chapter position in the list, mission) of a flat index; same errors.
  std::pair<int32_t, int32_t> GetIndex(int32_t progressIndex) const;

 private:
  std::vector<int32_t> levelsPerChapter_;
};
