#include "game/server/transport/FreeFormJson.h"

#include <gtest/gtest.h>

using namespace Cairn;

namespace {

TEST(FreeFormJson, ErrorBodiesNestedTooDeepAreNotRead) {
  // 50 KB of nested arrays: converting them to values recursed once per level.
  EXPECT_FALSE(FreeFormJson::Read(std::string(25'000, '[') + std::string(25'000, ']')));
  auto deepest = FreeFormJson::Read(std::string(engine::json::MaxDepth, '[') + std::string(engine::json::MaxDepth, ']'));
  ASSERT_TRUE(deepest);
  EXPECT_TRUE(FreeFormJson::ToValue(*deepest).Is<std::shared_ptr<engine::ValueList>>());
}

}  // namespace
