#pragma once
// A fixture for troop tests: a fresh engine with the troop scene of
// TroopTestSupport.h, booted and with its balancing loaded.
#include <memory>

#include "support/EngineTest.h"
#include "tests/game/battle/troops/TroopTestSupport.h"

namespace troop_tests {

class TroopSceneTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    scene = std::make_unique<TroopScene>();
    Frames(2);  // the context boots and loads the balancing
  }
  void TearDown() override {
    scene.reset();
    EngineTest::TearDown();
  }

  std::unique_ptr<TroopScene> scene;
};

}  // namespace troop_tests
