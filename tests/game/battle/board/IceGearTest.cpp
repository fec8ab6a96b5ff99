/*
 * Plays an ice block's life on a frozen gear by raising the gear's rotation event by hand and
 * reading the crack shown. The ice counts these events only in combat, and the gear stays frozen
 * until the ice breaks. A second ice with too few crack images is turned away without freezing its
 * gear.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "game/battle/board/BoardTest.h"
#include "game/battle/board/IceGearController.h"

using testing_support::BoardTest;

namespace {

class IceGearTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    Build(3, 3);
    gear = Place("Board/Gears/GearProductionOne", 1, 1);
    ice = engine::GameObject::Create("Ice")->AddComponent<IceGearController>();
    ice->FreezeGear(*gear);
    Settle();
  }
  void Steps(int count) {
    for (int step = 0; step < count; ++step) gear->OnGearRotated.Invoke(gear);
  }
  GearController* gear = nullptr;
  IceGearController* ice = nullptr;
};

TEST_F(IceGearTest, CracksAtSteps1And21And41OfTheFightAndBreaksAt60) {
  EXPECT_TRUE(gear->IsFrozen());
  EXPECT_EQ(ice->RotationCrackMax(), 20);
  SetState(GameState::Store);
  Steps(30);  // turns outside a fight do not count
  EXPECT_EQ(ice->CrackOn(), 0);
  SetState(GameState::Combat);
  // Pairs of total steps and the crack expected then. A crack lasts 20 steps, so step 20 still
  // shows the first and step 21 the second.
  const std::pair<int, int> cracks[] = {{1, 1}, {20, 1}, {21, 2}, {40, 2}, {41, 3}, {59, 3}};
  int done = 0;
  for (const auto& [step, crack] : cracks) {
    // The table holds totals, so only the difference is played: 19 steps take it from 1 to 20.
    Steps(step - done);
    done = step;
    EXPECT_EQ(ice->CrackOn(), crack) << step;
    EXPECT_TRUE(gear->IsFrozen()) << step;
  }
  engine::Ref<IceGearController> held = ice;
  Steps(1);
  Settle();
  EXPECT_EQ(held.Get(), nullptr);
  EXPECT_FALSE(gear->IsFrozen());
}

TEST_F(IceGearTest, IceWithFewerThanTwoCrackImagesIsRefusedAndFreezesNothing) {
  engine::Log::SetConsoleEnabled(false);
  auto* other = Place("Board/Gears/GearProductionOne", 0, 0);
  engine::Ref<IceGearController> bad = engine::GameObject::Create("BadIce")->AddComponent<IceGearController>();
  bad->crackImageCount = 1;
  bad->FreezeGear(*other);
  Settle();
  Settle();
  EXPECT_FALSE(bad);
  EXPECT_FALSE(other->IsFrozen());
}

}  // namespace
