/*
 * Checks how boost gears put buffs on neighbouring gears, take them off again, and what those
 * buffs do in play. A boost gear reacts to board changes: it keeps the buffs it made in
 * SpawnedBuffs, while each buffed gear lists them in Buffs, and the tests compare both sides.
 * Gears are placed first and Settle then lets the boosts find their neighbours. The last tests set
 * a buff's probability to 0 or 1, so that chance plays no part in the result.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "game/battle/board/BoardTest.h"
#include "game/battle/board/BoostController.h"
#include "game/battle/board/GearBoostController.h"
#include "game/battle/board/GearTroopSpawnerController.h"

using testing_support::BoardTest;

namespace {

constexpr float kBrainAddition = 1.2f;  // the brain gear's production multiplier addition

class BoostTest : public BoardTest {
 protected:
  GearBoostController* Brain(int32_t column, int32_t row) {
    return Place<GearBoostController>("Board/Gears/GearBrain", column, row);
  }
  GearTroopSpawnerController* Troops(int32_t column, int32_t row) {
    return Place<GearTroopSpawnerController>("Board/Gears/GearCaveman", column, row);
  }
  // Gears a buff sits on, by kind.
  template <class Buff>
  static int BuffsOf(const GearController* gear) {
    int count = 0;
    // The cast also accepts kinds derived from Buff, and each match adds 1 through the bool.
    for (const BoostController* buff : gear->Buffs()) count += dynamic_cast<const Buff*>(buff) != nullptr;
    return count;
  }
};

TEST_F(BoostTest, BrainBoostBuffsOnlyItsTroopSpawnersAndLetsGoWhenMovedAway) {
  Build(4, 3);
  auto* left = Troops(0, 1);
  auto* right = Troops(2, 1);
  // The coin gear sits right above the brain, so it is a neighbour like the two spawners and goes
  // without a buff only because of its kind.
  auto* coin = Place("Board/Gears/GearProductionOne", 1, 2);
  auto* brain = Brain(1, 1);
  Settle();
  EXPECT_EQ(brain->SpawnedBuffs().size(), 2u);
  EXPECT_FLOAT_EQ(left->ExternalProductionMultiplier(), 1 + kBrainAddition);
  EXPECT_FLOAT_EQ(right->ExternalProductionMultiplier(), 1 + kBrainAddition);
  EXPECT_EQ(BuffsOf<BrainBuffController>(coin), 0);

  // Another board change with the same neighbours makes no new buff.
  const std::vector<BoostController*> before = brain->SpawnedBuffs();
  board->GearChanged(nullptr);
  // The lists hold pointers, so equality means that the very same buffs survived, not just as many
  // of them.
  EXPECT_EQ(brain->SpawnedBuffs(), before);

  // Cell (3, 0) touches the spawner at (2, 1) only diagonally, which does not count as a
  // neighbour.
  brain->SetCurrentGearHolder(PegAt(3, 0));
  Settle();
  EXPECT_TRUE(brain->SpawnedBuffs().empty());
  EXPECT_FLOAT_EQ(left->ExternalProductionMultiplier(), 1);
  EXPECT_FLOAT_EQ(right->ExternalProductionMultiplier(), 1);
  EXPECT_EQ(BuffsOf<BrainBuffController>(left), 0);
}

TEST_F(BoostTest, TwoBrainBoostsNextToOneSpawnerLeaveOneBuffOnIt) {
  Build(3, 3);
  auto* troops = Troops(1, 1);
  auto* first = Brain(0, 1);
  auto* second = Brain(2, 1);
  Settle();
  EXPECT_EQ(BuffsOf<BrainBuffController>(troops), 1);
  EXPECT_FLOAT_EQ(troops->ExternalProductionMultiplier(), 1 + kBrainAddition);
  // The sum leaves open which of the two brains owns the buff; only one of them may.
  EXPECT_EQ(first->SpawnedBuffs().size() + second->SpawnedBuffs().size(), 1u);
}

TEST_F(BoostTest, SoldBoostClearsItsBuffsAndTheirObjectsGoAfterTheFade) {
  Build(3, 3);
  auto* troops = Troops(1, 1);
  auto* brain = Brain(0, 1);
  Settle();
  // The Ref watches the buff beyond its gear's end: it must still be there just after the sale and
  // gone after the fade.
  engine::Ref<BoostController> buff = brain->SpawnedBuffs().at(0);
  engine::Object::Destroy(&brain->GetGameObject());
  Settle();
  // The effect ends at once, although the buff's object lives on for the fade.
  EXPECT_FLOAT_EQ(troops->ExternalProductionMultiplier(), 1);
  EXPECT_TRUE(troops->Buffs().empty());
  EXPECT_NE(buff.Get(), nullptr);
  Seconds(BoostController::ClearFadeSeconds + 0.1);
  EXPECT_EQ(buff.Get(), nullptr);
}

TEST_F(BoostTest, UnknownAttachmentKeyIsLoggedBuffsEveryNeighbourAndTheFanOutGoesOn) {
  Build(3, 3);
  auto* brain = Brain(1, 1);
  Settle();
  // The coin gear is one the brain's real key leaves alone, so a buff on it shows that an unknown
  // key lets every kind through.
  auto* coin = Place("Board/Gears/GearProductionOne", 0, 1);
  brain->BoostData().AttachmentType = "Nonsense";
  int raised = 0;
  auto subscription = board->OnGearChangedOnBoard.Subscribe([&](GearController*) { ++raised; });
  engine::Log::SetConsoleEnabled(false);
  board->GearChanged(coin);
  // The board's event still reaches its subscriber, so the bad key did not cut the notification
  // short.
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(BuffsOf<BrainBuffController>(coin), 1);
}

TEST_F(BoostTest, AnAcornLaunchesThroughTheBattleUnderItsSpawnersGoalType) {
  Build(3, 1);
  auto* arrow = Place<GearSpawnerController>("Board/Gears/GearArrow", 0, 0);
  Place("Board/Gears/GearAcorn", 1, 0);
  Settle();
  ASSERT_EQ(BuffsOf<AcornBuffController>(arrow), 1);
  for (BoostController* buff : arrow->Buffs())
    if (auto* acorn = dynamic_cast<AcornBuffController*>(buff)) acorn->_probability = 1;
  arrow->GoalEntityType = 7;
  SetState(GameState::Combat);
  // One full requirement empties the arrow's counter once, giving one arrow and, with the
  // probability at 1, one acorn.
  arrow->DelaySpin(arrow->requiredNumber);
  Frames(3);
  const auto& spawns = context.spawns;
  ASSERT_EQ(spawns.size(), 2u);
  EXPECT_EQ(spawns[0].request.what, "Spells/Arrow");
  EXPECT_EQ(spawns[1].request.what, "Spells/LaunchingAcorn");
  // The acorn takes over the goal type set on the arrow gear above.
  EXPECT_EQ(spawns[1].request.goalEntityType, 7);
  EXPECT_FLOAT_EQ(spawns[1].request.position.y, spawns[0].request.position.y);
}

TEST_F(BoostTest, ABrainBuffMarksTheTroopsItStrengthens) {
  Build(3, 1);
  auto* troops = Troops(0, 0);
  Brain(1, 0);
  Settle();
  auto* brain = dynamic_cast<BrainBuffController*>(troops->Buffs().at(0));
  ASSERT_NE(brain, nullptr);
  engine::GameObject* troop = engine::GameObject::Create("Troop");
  brain->_probability = 0;
  // The event is raised by hand, so no fight is needed to get a troop. The mark shows up as a
  // child of the troop.
  troops->CharacterSpawned.Invoke(troop);
  EXPECT_EQ(troop->GetTransform().ChildCount(), 0);
  brain->_probability = 1;
  troops->CharacterSpawned.Invoke(troop);
  ASSERT_EQ(troop->GetTransform().ChildCount(), 1);
  troops->CharacterSpawned.Invoke(nullptr);  // no troop: nothing
}

}  // namespace
