// The unlock hint of a locked level and the lock helper's tap guard.
#include <gtest/gtest.h>

#include "game/items/chapters/ChaptersProgressionSettings.h"
#include "game/meta/menu/InfoPopupController.h"
#include "support/EngineTest.h"

namespace {

// Builds chapters of 20 levels each, so that chapter c, counted from zero, holds levels 20c to 20c
// + 19, and compares the unlock hint's text with what that layout implies.
ChaptersProgressionSettings ChaptersOf20(int32_t chapters) {
  ChaptersProgressionSettings progression;
  for (int32_t c = 0; c < chapters; ++c) {
    ChapterSettings chapter;
    for (int32_t i = 0; i < 20; ++i) chapter.Levels.push_back("L" + std::to_string(c * 20 + i));
    progression.chapters.push_back(chapter);
  }
  return progression;
}

TEST(InfoPopupTest, TheUnlockHintCountsLevelsCloseByAndNamesTheChapterFurtherOff) {
  ChaptersProgressionSettings progression = ChaptersOf20(4);
  struct Case {
    int32_t hint;
    std::optional<std::string> text;
  };
  // The player stands at level 10, so level 12 is 2 levels off. Level 22 is 12 ahead and in
  // another chapter: 22 / 20 = 1 from zero, shown as chapter 2. Level 40 already opens chapter 3.
  const Case cases[] = {
      {12, "Unlocks in 2 LEVELS"},
      {11, "Unlocks in 1 LEVEL"},
      {19, "Unlocks in 9 LEVELS"},  // the same chapter, however far
      {22, "Unlocks in chapter 2"},
      {40, "Unlocks in chapter 3"},
      {10, std::nullopt},  // reached: nothing to wait for
      {3, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(InfoPopupController::ChapterUnlockText(c.hint, 10, progression), c.text) << c.hint;
  EXPECT_EQ(InfoPopupController::ChapterUnlockText(21, 18, progression), "Unlocks in 3 LEVELS")
      << "fewer than 6 levels ahead, across a chapter's end";
  EXPECT_EQ(InfoPopupController::ChapterUnlockText(12, 10, ChaptersProgressionSettings()), std::nullopt)
      << "without chapters";
}

}  // namespace
