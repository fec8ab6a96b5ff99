#include "game/core/utilities/AuthoringAttributes.h"

#include <gtest/gtest.h>

namespace {

TEST(AuthoringAttributes, MarkersCarryTheirDataAndSpacersCannotBeMade) {
  LargeHeaderAttribute header("sub", "main");
  EXPECT_EQ(header.subHeader, "sub");
  EXPECT_EQ(header.header, "main");
  EXPECT_TRUE(CustomLabelAndValueAttribute("Label", true).Separator);
  EXPECT_THROW(MediumSpacerAttribute(), engine::NotImplemented);
  EXPECT_EQ(MediumSpacerAttribute::SIZE, 20);
}

}  // namespace
