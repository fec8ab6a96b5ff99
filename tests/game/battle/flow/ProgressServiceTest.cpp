#include "game/battle/flow/ProgressService.h"

#include <gtest/gtest.h>

#include "engine/core/Exceptions.h"

namespace {

TEST(ProgressService, ConvertsBetweenMissionsAndFlatIndices) {
  ProgressService progress({10, 12, 8});
  EXPECT_EQ(progress.GetIndex(1, 0), 10);
  EXPECT_EQ(progress.GetIndex(2, 7), 29);
  EXPECT_EQ(progress.GetIndex(3, 0), 30);  // the first chapter again, on the second pass
  EXPECT_EQ(progress.GetIndex(29), (std::pair<int32_t, int32_t>{2, 7}));
  EXPECT_EQ(progress.GetIndex(30), (std::pair<int32_t, int32_t>{0, 0}));
  EXPECT_THROW(progress.GetIndex(0, 10), engine::ArgumentException);
  EXPECT_THROW(progress.GetIndex(-1, 0), engine::ArgumentException);
  EXPECT_THROW(progress.GetIndex(-1), engine::ArgumentException);
}

// A progression without levels would walk forever: it is refused instead.
TEST(ProgressService, AProgressionWithoutLevelsIsRefused) {
  EXPECT_THROW(ProgressService().GetIndex(0, 0), engine::ArgumentException);
  EXPECT_THROW(ProgressService({0, 0}).GetIndex(3), engine::ArgumentException);
  EXPECT_EQ(ProgressService().LevelsOf(2), 0);
}

}  // namespace
