/*
 * Checks what each kind of spawner gear sends to the battle once its counter is full: bullets from
 * a magazine, a launch that waits for a tap, a standing troop or a spell object. Producer places
 * the gear and replaces its tuning with fixed values, DelaySpin(5) then fills the counter, and the
 * requests are read from the fixture's context. The tests enter combat before they spin the gear.
 */
#include <gtest/gtest.h>

#include "game/battle/board/BoardTest.h"
#include "game/battle/board/GearSpellSpawnerController.h"
#include "game/battle/board/GearTroopSpawnerController.h"
#include "game/battle/board/ShootingGunGear.h"

using testing_support::BoardTest;

namespace {
class SpawnerKindsTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    Build(5, 3);
  }
  template <class T>
  T* Producer(const std::string& path) {
    auto* gear = Place<T>(path, 2, 1);
    // Set by hand so that the tests do not depend on the template's tuning. Five is the amount the
    // tests pass to DelaySpin to fill the counter once.
    gear->requiredNumber = 5;
    gear->cooldown = 0;
    gear->SpawnerData = {};
    // Means no limit. It has to follow the reset of SpawnerData, which would overwrite it.
    gear->SpawnerData.LimitLock = -1;
    Settle();
    return gear;
  }
  engine::Vector2 PositionOf(GearController* gear) {
    const engine::Vector3 at = gear->GetTransform().Position();
    return {at.x, at.y};
  }
};
}  // namespace

TEST_F(SpawnerKindsTest, GunReloadsAMagazineAndFiresItAllThenCoolsDown) {
  auto* gun = Producer<ShootingGunGear>("Board/Gears/GearUZI");
  gun->_gunData = {};
  gun->_gunData.ShotsPerMagazine = 3;
  gun->_gunData.BulletsPerShot = 2;
  gun->_gunData.DelayBetweenShots = 0.2f;
  gun->cooldown = 2;
  gun->UpdateChainValue();
  // No spinner stands on the board, so nothing drives the gun and its own rate is zero.
  EXPECT_EQ(gun->ValueDisplayText(), "0.00<size=80%>/s");
  EXPECT_EQ(gun->GetProductionDisplayText(0.1f), "0.30<size=80%>/s");
  SetState(GameState::Combat);
  gun->DelaySpin(5);
  Frames(120);
  // Three shots of two bullets each make six requests.
  ASSERT_EQ(context.spawns.size(), 6u);
  for (const HeadlessSpawn& shot : context.spawns) EXPECT_EQ(shot.request.kind, BoardSpawnRequest::Kind::Bullet);
  EXPECT_EQ(gun->CurrentAmmo(), 0);
  // Shots 0.2 s apart empty the magazine in about 0.4 s. At 60 frames a second the 120 frames are
  // 2 s, so the 2 s cooldown that starts afterwards is still running.
  EXPECT_GT(gun->CurrentCooldown(), 0);
  // Leaving the fight empties a loaded magazine.
  gun->DelaySpin(0);
  // Called directly to load the magazine without waiting for the cooldown or a full counter.
  gun->ObjectSpawned(nullptr);
  SetState(GameState::Store);
  EXPECT_EQ(gun->CurrentAmmo(), 0);
}

TEST_F(SpawnerKindsTest, TapSpawnerWaitsForATapInTheFightAndLocksAtItsLimit) {
  auto* tap = Producer<GearTapSpawnerController>("Board/Gears/GearMissile");
  // Replaces the helper's unlimited setting, so a single launch is enough to lock the gear.
  tap->SpawnerData.LimitLock = 1;
  context.cameraPosition = {3, 0};
  SetState(GameState::Combat);
  tap->DelaySpin(5);
  Frame();
  EXPECT_TRUE(tap->PendingLaunch());
  EXPECT_TRUE(tap->TapToActivateShown());
  EXPECT_TRUE(context.spawns.empty());
  // Another full counter while a launch waits adds nothing; the counter keeps refilling.
  tap->DelaySpin(5);
  Frame();
  // The second filling is kept and not spent: the counter stands full at 5 while the first launch
  // waits.
  EXPECT_FLOAT_EQ(tap->CurrentNumber(), 5);

  // A tap in the shop phase does nothing; the next fight shows the waiting launch again.
  SetState(GameState::Store);
  tap->PointerPressed(PositionOf(tap));
  EXPECT_TRUE(context.spawns.empty());
  EXPECT_FALSE(tap->TapToActivateShown());
  SetState(GameState::Combat);
  EXPECT_TRUE(tap->TapToActivateShown());

  tap->PointerPressed(PositionOf(tap) + engine::Vector2{5, 5});  // beside the gear
  EXPECT_TRUE(context.spawns.empty());
  tap->PointerPressed(PositionOf(tap));
  // No frame runs between the press and this check, so the request is made within PointerPressed
  // itself.
  ASSERT_EQ(context.spawns.size(), 1u);
  EXPECT_FLOAT_EQ(context.spawns[0].request.position.x, 3);  // above the middle of the view
  EXPECT_TRUE(tap->IsLocked());
}

TEST_F(SpawnerKindsTest, TowerOfSkullsStandsItsTroopNearTheLeftOfTheView) {
  auto* tower = Producer<GearTowerOfSkullsController>("Board/Gears/GearTowerOfSkulls");
  tower->_randomXOffsetRange = {-1, 1};
  context.cameraPosition = {10, 0};
  SetState(GameState::Combat);
  tower->DelaySpin(5);
  Frame();
  ASSERT_EQ(context.spawns.size(), 1u);
  const BoardSpawnRequest& troop = context.spawns[0].request;
  EXPECT_EQ(troop.kind, BoardSpawnRequest::Kind::StandingTroop);
  EXPECT_EQ(troop.what, "Skeleton");
  // The offset is random, so a range is checked: the camera at 10 less 3.5 gives 6.5, and an
  // offset of up to 1 either way gives 5.5 to 7.5.
  EXPECT_GE(troop.position.x, 10 - 3.5f - 1);
  EXPECT_LE(troop.position.x, 10 - 3.5f + 1);
  EXPECT_GE(troop.position.y, -3.5f);
  EXPECT_LE(troop.position.y, -1.5f);
}

TEST_F(SpawnerKindsTest, SpellSpawnerDropsItsTemplateWithTheGearsPower) {
  auto* spell = Producer<GearSpellSpawnerController>("Board/Gears/GearArrow");
  spell->SetPower(42);
  SetState(GameState::Combat);
  spell->DelaySpin(5);
  Frame();
  ASSERT_EQ(context.spawns.size(), 1u);
  EXPECT_EQ(context.spawns[0].request.kind, BoardSpawnRequest::Kind::SpellObject);
  EXPECT_EQ(context.spawns[0].request.what, "Spells/Arrow");
  // The gear's power arrives unscaled.
  EXPECT_DOUBLE_EQ(context.spawns[0].request.power, 42);
}
