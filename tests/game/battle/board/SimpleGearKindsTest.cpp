/*
 * Checks the gear kinds that need little behaviour of their own: which class, type and freezing
 * rule a template gives, what falling item gears spawn, and what a speed burst does. Spawning runs
 * from a full counter through the battle context, which makes the object, to the gear's
 * OnObjectSpawned event. One test swaps in a context that returns real falling entities, and the
 * speed burst test uses the fixture's own context to show that nothing was requested.
 */
#include <gtest/gtest.h>

#include <map>
#include <typeinfo>

#include "game/battle/board/BoardTest.h"
#include "game/battle/board/CoinGears.h"
#include "game/battle/board/GearProductionController.h"
#include "game/battle/board/GearSpecialIncomeControlller.h"
#include "game/battle/board/SpellGearKinds.h"
#include "game/battle/flow/scene/FallingEntityController.h"

using testing_support::BoardTest;

namespace {

using SimpleGearKindsTest = BoardTest;
using GearType = GearController::GearType;

TEST_F(SimpleGearKindsTest, EachTemplateBuildsItsKindWithItsTypeAndFreezing) {
  struct Case {
    const char* path;
    // A reference, because type_info cannot be copied; the objects typeid refers to live until the
    // program ends.
    const std::type_info& kind;
    GearType type;
    bool canBeFrozen;
  };
  const Case cases[] = {
      {"Board/Gears/GearProductionTwo", typeid(GearProductionController), GearType::Producer, true},
      {"Board/Gears/GearNegativeOne", typeid(GearNegativeOneController), GearType::Producer, false},
      {"Board/Gears/GearCorn", typeid(GearFallingItemSpawnerController), GearType::Spell, true},
      {"Board/Gears/GearTNT", typeid(GearFallingItemSpawnerController), GearType::Spell, true},
      {"Board/Gears/GearSpeedup", typeid(GearSpeedBurstController), GearType::Spell, true},
      {"Board/Gears/GearCoin", typeid(GearCoinController), GearType::Spell, true},
      {"Board/Gears/GearMoneyTree", typeid(GearCoinController), GearType::Spell, true},
      {"Board/Gears/GearStone", typeid(GearStoneController), GearType::Spell, true},
      {"Board/Gears/GearCoinCofin", typeid(GearCoinCofinControlller), GearType::Spell, true},
      {"Board/Gears/GearSpecialIncome", typeid(GearSpecialIncomeControlller), GearType::Spell, true},
  };
  for (const Case& c : cases) {
    const engine::Prefab* prefab = engine::Templates::Find(c.path);
    ASSERT_NE(prefab, nullptr) << c.path;
    auto* gear = engine::Instantiate<GearController>(*prefab);
    // Must be fatal: typeid on a dereferenced null pointer throws.
    ASSERT_NE(gear, nullptr) << c.path;
    // Applied to the object and not the pointer, typeid gives the class actually built, so a base
    // or derived class in its place fails the check.
    EXPECT_EQ(typeid(*gear), c.kind) << c.path;
    EXPECT_EQ(gear->GetGearType(), c.type) << c.path;
    EXPECT_EQ(gear->CanBeFrozen(), c.canBeFrozen) << c.path;
  }
}

// A battle side that makes a falling entity for every spell object.
class FallingItemContext final : public HeadlessBoardContext {
 public:
  // Returns an object whatever the request asks for, so the subscribers below always find a
  // FallingEntityController on it.
  engine::GameObject* Spawn(const BoardSpawnRequest& /*request*/) override {
    engine::GameObject* made = engine::GameObject::Create("Falling");
    made->AddComponent<FallingEntityController>();
    return made;
  }
};

TEST_F(SimpleGearKindsTest, FallingItemsLeaveTheirGroundTemplateAndTheDamagingOnesPassTheirPower) {
  FallingItemContext falling;
  board->SetBattleContext(&falling);
  Build(3, 1);
  auto* corn = Place<GearSpawnerController>("Board/Gears/GearCorn", 0, 0);
  auto* star = Place<GearSpawnerController>("Board/Gears/GearStar", 1, 0);
  auto* tnt = Place<GearSpawnerController>("Board/Gears/GearTNT", 2, 0);
  corn->SetPower(40);
  // The star is given a power as well, so the -1 expected below shows that it is not passed on,
  // not that it was never set.
  star->SetPower(50);
  tnt->SetPower(70);
  std::vector<FallingEntityController*> items;
  // Holds the handles until the end of the test, so the callbacks stay connected while the gears
  // spin.
  std::vector<engine::Subscription> subscriptions;
  for (GearSpawnerController* gear : {corn, star, tnt})
    subscriptions.push_back(gear->OnObjectSpawned.Subscribe([&](GearSpawnerController*, engine::GameObject* go) {
      items.push_back(go->GetComponent<FallingEntityController>());
    }));
  Settle();
  SetState(GameState::Combat);
  // Adding the required number in one go fills each counter, so no spinner is needed to make the
  // gears spawn.
  for (GearSpawnerController* gear : {corn, star, tnt}) gear->DelaySpin(gear->requiredNumber);
  Frames(3);
  std::map<std::string, double> powers;
  // Keyed by the ground template, so the order in which the three items appear does not matter.
  // The power is read some frames after the spawn and not inside the callback, when it might not
  // be set yet.
  for (const FallingEntityController* item : items) powers[item->itemSpawn] = item->Power;
  // The star feeds a troop and deals no damage: it falls without a power.
  EXPECT_EQ(powers, (std::map<std::string, double>{
                        {"Spells/CornGround", 40}, {"Spells/StarGround", -1}, {"Spells/TNTGround", 70}}));
  // The falling context is a local that ends with this function while the board lives on in the
  // fixture, so the board gets the fixture's context back.
  board->SetBattleContext(&context);
}

TEST_F(SimpleGearKindsTest, ASpeedBurstDrivesEverySpinnerAtFullPowerAndMakesNothing) {
  Build(3, 1);
  GearSpinnerController* spinner = Spinner(0, 0);
  // The cell between the two stays empty, so the burst reaches the spinner without being meshed
  // with it.
  auto* speed = Place<GearSpeedBurstController>("Board/Gears/GearSpeedup", 2, 0);
  int objectsSpawned = 0;
  auto spawned = speed->OnObjectSpawned.Subscribe([&](GearSpawnerController*, engine::GameObject*) { ++objectsSpawned; });
  Settle();
  EXPECT_FLOAT_EQ(speed->_speedBurstComponent.Duration, 3);
  SetState(GameState::Combat);
  EXPECT_FALSE(spinner->FullPowerActive());
  speed->DelaySpin(1);
  Frame();
  EXPECT_TRUE(spinner->FullPowerActive());
  // Both ways of spawning are ruled out: no request reached the context and no object was
  // announced.
  EXPECT_TRUE(context.spawns.empty());
  EXPECT_EQ(objectsSpawned, 0);
}

}  // namespace
