/*
 * Tests when a pointer press picks up a gear. The fixture puts one gear on the centre peg and
 * enters the shop phase. A press must then pass every gate: shop state, running time, no input
 * block and an unlocked gear. Pick-up shows in the gear's selected flag and in the highlighted
 * pegs.
 */
#include "game/battle/board/GearInputController.h"

#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "game/battle/board/BoardTest.h"

using testing_support::BoardTest;

namespace {
class GearInputTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    Build(3, 3);
    input = engine::GameObject::Create("Input")->AddComponent<GearInputController>();
    gear = Place("Board/Gears/GearProductionOne", 1, 1);
    Settle();
    // Read after settling, so the press lands where the gear has come to rest.
    at = {gear->GetTransform().Position().x, gear->GetTransform().Position().y};
    SetState(GameState::Store);
  }
  GearInputController* input = nullptr;
  GearController* gear = nullptr;
  engine::Vector2 at;
};
}  // namespace

TEST_F(GearInputTest, APressInTheShopPicksUpTheGearOverThePeg) {
  input->PointerPressed(at);
  EXPECT_TRUE(gear->selected);
  EXPECT_TRUE(PegAt(0, 0)->Highlighted());
}

TEST_F(GearInputTest, PressesOnEmptyPegsInTheFightOrWhilePausedDoNothing) {
  const engine::Vector3 empty = PegAt(0, 0)->GetTransform().Position();
  input->PointerPressed({empty.x, empty.y});
  EXPECT_FALSE(PegAt(0, 0)->Highlighted());
  SetState(GameState::Combat);
  input->PointerPressed(at);
  EXPECT_FALSE(gear->selected);
  SetState(GameState::Store);
  // The state is Store again, so only the stopped time scale can be holding the press back.
  engine::Time::SetTimeScale(0);
  input->PointerPressed(at);
  EXPECT_FALSE(gear->selected);
}

TEST_F(GearInputTest, TwoTokensNeedTwoReleases) {
  EXPECT_TRUE(input->BlockInput("popup"));
  // Blocks are kept per name: a repeated or empty token adds nothing, and one release per name is
  // enough.
  EXPECT_FALSE(input->BlockInput("popup"));
  EXPECT_TRUE(input->BlockInput("tutorial"));
  EXPECT_FALSE(input->BlockInput(""));
  EXPECT_TRUE(input->UnblockInput("popup"));
  // The popup has let go but the tutorial still blocks, so this press does nothing.
  input->PointerPressed(at);
  EXPECT_FALSE(gear->selected);
  EXPECT_TRUE(input->UnblockInput("tutorial"));
  EXPECT_FALSE(input->UnblockInput("tutorial"));
  input->PointerPressed(at);
  EXPECT_TRUE(gear->selected);
}

TEST_F(GearInputTest, ALockedGearOnlyReportsTheTouch) {
  gear->AddLock(this, GearController::LockType::PermanentLocked, true, false);
  // Starts as true so that the false checked below can only have come from the notification.
  bool held = true;
  int touches = 0;
  auto watch = gear->OnSelectionStatusChanged.Subscribe([&](GearController*, bool isHeld) {
    held = isHeld;
    ++touches;
  });
  input->PointerPressed(at);
  EXPECT_EQ(touches, 1);
  EXPECT_FALSE(held);
  EXPECT_FALSE(gear->selected);
}
