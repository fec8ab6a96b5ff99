/*
 * Tests what all gears share, along with the pegs that hold them: displayed score and sell value,
 * freezing, locks and their graphic, peg locks and glow, greying out, following a peg, wiggling
 * and the first purchase. GearBaseTest puts one production gear in the middle of a 3 x 3 board,
 * and LockGraphicTest adds an object pool and an animator to it. Locks and freezes are held per
 * owner, so many tests turn on who adds and who removes them. Timed behaviour is counted in frames
 * of 1/60 s.
 */
#include "game/battle/board/GearController.h"

#include <gtest/gtest.h>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Templates.h"
#include "engine/io/SecureStore.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/battle/board/BoardTest.h"
#include "game/battle/board/GearLockDisplayController.h"
#include "game/core/pools/ResourceManager.h"
#include "game/data/CairnManager.h"
#include "game/data/records/CollectionRecords.h"

using testing_support::BoardTest;

namespace {
class GearBaseTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    Build(3, 3);
    // The middle cell has a neighbour on every side, which the peg lock and chain tests need.
    gear = Place("Board/Gears/GearProductionOne", 1, 1);
  }
  GearController* gear = nullptr;
};
}  // namespace

TEST_F(GearBaseTest, DisplayedScoreRoundsHalfToEvenAndSellValueHalvesTheCost) {
  struct Case {
    float score;
    const char* shown;
  };
  // The shown figures fit four times the score: 1.3 gives 5.2 and shows 5, while the exact halves
  // 2.5 and 3.5 go to the even neighbours 2 and 4.
  for (Case c : {Case{1.3f, "5"}, Case{0.625f, "2"}, Case{0.875f, "4"}}) {
    gear->scoreValue = c.score;
    EXPECT_EQ(gear->GetProductionDisplayString(), c.shown) << c.score;
  }
  gear->OverrideDisplayValue = true;
  gear->OverrideDisplay = "x2";
  EXPECT_EQ(gear->GetProductionDisplayString(), "x2");
  // Half of 5 is 2.5 and becomes 2, half of 7 is 3.5 and becomes 4: the same rounding to even.
  for (auto [cost, sell] : {std::pair{5, 2}, std::pair{7, 4}, std::pair{4, 2}}) {
    gear->GearData.Cost = cost;
    EXPECT_EQ(gear->SellValue(), sell) << cost;
  }
}

TEST_F(GearBaseTest, FrozenGearsAddNothingAndFreezeEventsMarkTheFirstAndLastOwner) {
  gear->scoreValue = 2;
  // The gear adds its own 2 to the incoming 3; once frozen it passes the 3 on unchanged.
  EXPECT_FLOAT_EQ(gear->GetScoreValue(3), 5);
  std::vector<bool> events;
  auto watch = gear->OnFrozenStatusChanged.Subscribe([&](bool frozen) { events.push_back(frozen); });
  // Only the addresses of these variables matter: they stand in for the owners of the freeze.
  int a = 0, b = 0;
  gear->AddFreezeEnforcer(&a);
  gear->AddFreezeEnforcer(&b);
  // A second entry by the same owner counts once, as a single removal of a and of b is enough to
  // thaw the gear.
  gear->AddFreezeEnforcer(&a);
  EXPECT_FLOAT_EQ(gear->GetScoreValue(3), 3);
  gear->RemoveFreezeEnforcer(&a);
  gear->RemoveFreezeEnforcer(&b);
  gear->RemoveFreezeEnforcer(&b);
  // One event for the first owner and one for the last; the repeated calls and the second owner
  // raise none.
  EXPECT_EQ(events, (std::vector<bool>{true, false}));
}

TEST_F(GearBaseTest, LocksKeepOnePerOwnerAndTemporaryOnesClearTogether) {
  int a = 0, b = 0, c = 0;
  // A gear that refuses temporary locks drops the request altogether and stays moveable.
  gear->canAcceptTempLocks = false;
  gear->AddLock(&a, GearController::LockType::TempLocked, true, true);
  EXPECT_TRUE(gear->Moveable());
  gear->canAcceptTempLocks = true;
  gear->AddLock(&a, GearController::LockType::TempLocked, true, true);
  gear->AddLock(&a, GearController::LockType::PermanentLocked, true, true);  // same owner: ignored
  gear->AddLock(&b, GearController::LockType::PermanentLocked, true, true);
  gear->AddLock(&c, GearController::LockType::TempLocked, true, true);
  int cleared = 0;
  auto watch = gear->OnTempLocksCleared.Subscribe([&](GearController*) { ++cleared; });
  // Takes the locks of a and c in one go and raises a single event for both. That a's lock goes
  // shows that the repeated permanent request did not change its type.
  gear->RemoveTempLocks();
  EXPECT_EQ(cleared, 1);
  EXPECT_FALSE(gear->HasLockOf(&a));
  EXPECT_TRUE(gear->HasLockOf(&b));
  EXPECT_FALSE(gear->HasLockOf(&c));
  EXPECT_FALSE(gear->Mergeable());  // b's merge blocker stays with its lock
  gear->RemoveLock(&b);
  EXPECT_TRUE(gear->Mergeable());
}

namespace {
// A board whose pool hands out the authored lock graphic, and a gear with an
// animator of its own.
class LockGraphicTest : public GearBaseTest {
 protected:
  void SetUp() override {
    // The base SetUp places the gear that gets the animator at the end.
    GearBaseTest::SetUp();
    using Manager = Tallowmere::Managers::ResourceManager;
    const engine::Prefab* blocker = engine::Templates::Find("Board/Pieces/GearBlocker");
    ASSERT_NE(blocker, nullptr);
    engine::Instantiate(engine::Prefab{"Pools", [blocker](engine::GameObject& root) {
      // The pool entry ties the tag that the lock display uses to the authored blocker; without it
      // a lock has no graphic to take.
      root.AddComponent<Manager>()->pools = {{GearLockDisplayController::PoolTag, blocker, 1, nullptr}};
    }});
    gear->Anim = Animated(gear->GetGameObject());
  }
  static engine::Animator* Animated(engine::GameObject& go) {
    auto* animator = go.AddComponent<engine::Animator>();
    auto controller = std::make_shared<engine::AnimatorController>();
    // The controller gets trigger parameters but no states here, so the tests read whether a
    // trigger was set instead of watching an animation.
    for (const char* trigger : {"Shake", "Boop"})
      controller->parameters.push_back({.name = trigger, .type = engine::AnimatorParameterType::Trigger});
    animator->SetController(controller);
    return animator;
  }
  // The lock graphics hanging on a peg.
  static std::vector<GearLockDisplayController*> GraphicsOn(GearPeg& peg) {
    std::vector<GearLockDisplayController*> found;
    for (engine::Transform* child : peg.GetTransform().Children())
      if (auto* display = child->GetGameObject().GetComponent<GearLockDisplayController>();
          display && !display->IsDestroyed())
        found.push_back(display);
    return found;
  }
};
}  // namespace

TEST_F(LockGraphicTest, HangsOnThePegShakesWithTheGearAndBreaksOnceTheLastLockGoes) {
  int a = 0, b = 0;
  gear->AddLock(&a, GearController::LockType::TempLocked, true, true);
  gear->AddLock(&b, GearController::LockType::PermanentLocked, true, true);
  std::vector<GearLockDisplayController*> graphics = GraphicsOn(*PegAt(1, 1));
  ASSERT_EQ(graphics.size(), 1u) << "one graphic, taken by the first lock";
  GearLockDisplayController* graphic = graphics[0];
  EXPECT_EQ(graphic->AttachedGear(), gear);

  gear->TargetScale = 0.5f;
  // One second of frames lets the eased scale come to rest at its target before it is compared.
  Frames(60);
  EXPECT_NEAR(graphic->scalerTransform->LocalScale().x, 0.5f, 1e-3) << "it grows and shrinks with the gear";

  // The event is raised directly with false, standing for a touch that does not pick the gear up.
  // Both the gear and its lock graphic answer with a shake.
  gear->OnSelectionStatusChanged.Invoke(gear, false);  // a touch on the locked gear
  EXPECT_TRUE(graphic->anim->IsTriggerSet("Shake"));
  EXPECT_TRUE(gear->Anim->IsTriggerSet("Shake"));

  gear->RemoveTempLocks();
  EXPECT_FALSE(graphic->IsDestroyed()) << "b still locks the gear";
  // Now no lock is left, yet the graphic stays: removing a lock does not break it, only the next
  // RemoveTempLocks does.
  gear->RemoveLock(&b);
  EXPECT_FALSE(graphic->IsDestroyed()) << "it breaks at a clearing of temporary locks";
  // The piece is taken before the break, while the graphic still lists it, and as a Ref because
  // the object is gone by the end of the test.
  engine::Ref<engine::Rigidbody2D> piece = graphic->allBodies[0];
  gear->RemoveTempLocks();
  EXPECT_TRUE(graphic->IsDestroyed());
  EXPECT_EQ(piece->BodyType(), engine::RigidbodyType2D::Dynamic);
  EXPECT_EQ(piece->GetTransform().Parent(), nullptr) << "the pieces fall on their own";
  Frames(60);
  EXPECT_TRUE(piece);
  // Together with the 60 frames above this makes 305 frames, just over the 5 s that the pieces
  // last.
  Frames(4 * 60 + 5);
  EXPECT_FALSE(piece) << "gone 5 s later";
}

TEST_F(LockGraphicTest, NoGraphicWithoutItsPermissionOrOffThePeg) {
  int a = 0;
  // The third argument is the permission for a graphic; it is false here and true in the other
  // lock tests.
  gear->AddLock(&a, GearController::LockType::TempLocked, false, true);
  EXPECT_TRUE(GraphicsOn(*PegAt(1, 1)).empty()) << "the lock allowed no graphic";
  gear->RemoveLock(&a);

  GearController* loose = Place("Board/Gears/GearProductionOne", 0, 0);
  // The gear is taken off its peg before the lock is added, so there is no peg for a graphic to
  // hang on.
  loose->SetCurrentGearHolder(nullptr);
  loose->AddLock(&a, GearController::LockType::TempLocked, true, true);
  Frame();
  // With no peg to search, the pool itself is checked: none of its live objects may be active.
  for (engine::GameObject* pooled : Tallowmere::Managers::ResourceManager::Instance()->GetObjectReferenceList(
           GearLockDisplayController::PoolTag))
    EXPECT_TRUE(!pooled || !pooled->ActiveSelf() || pooled->IsDestroyed()) << "a gear on no peg gets none";
}

TEST_F(LockGraphicTest, BoopAfterItsDelayOfGameTime) {
  gear->TriggerBoop(0.5f);
  // 20 of the 30 frames in 0.5 s, so the trigger is still to come.
  Frames(20);
  EXPECT_FALSE(gear->Anim->IsTriggerSet("Boop"));
  engine::Time::SetTimeScale(0);
  Frames(30);
  EXPECT_FALSE(gear->Anim->IsTriggerSet("Boop")) << "a paused game waits";
  engine::Time::SetTimeScale(1);
  // The 30 paused frames do not count: 20 + 12 = 32 frames of game time pass the 30 needed.
  Frames(12);
  EXPECT_TRUE(gear->Anim->IsTriggerSet("Boop"));
}

TEST_F(GearBaseTest, PegLocksAroundAGearFollowItsHolder) {
  // The offsets are in columns and rows from the gear's own cell: from (1, 1) they give (2, 1) and
  // (1, 0). The third, at (6, 6), lies off the 3 x 3 board and must do no harm.
  gear->AdditionalPegLocks = {{1, 0}, {0, -1}, {5, 5}};
  // The gear was placed before the offsets were set, so it is put on its peg again to apply them.
  gear->SetCurrentGearHolder(PegAt(1, 1));
  EXPECT_TRUE(PegAt(2, 1)->Locked);
  EXPECT_TRUE(PegAt(1, 0)->Locked);
  // From (0, 2) the first offset now gives (1, 2), and the locks around the old cell are released.
  gear->SetCurrentGearHolder(PegAt(0, 2));
  EXPECT_FALSE(PegAt(2, 1)->Locked);
  EXPECT_TRUE(PegAt(1, 2)->Locked);
}

TEST_F(GearBaseTest, ADestroyedGearLeavesItsPegExceptAtTheEndOfTheBattle) {
  GearController* other = Place("Board/Gears/GearProductionOne", 0, 0);
  std::vector<GearController*> changes;
  auto watch = board->OnGearChangedOnBoard.Subscribe([&](GearController* g) { changes.push_back(g); });
  SetState(GameState::Store);
  engine::Object::Destroy(&gear->GetGameObject());
  Frame();
  EXPECT_EQ(PegAt(1, 1)->GearDisplay, nullptr);
  // The gear's removal is announced once, with null in place of the destroyed gear.
  EXPECT_EQ(changes, (std::vector<GearController*>{nullptr}));
  SetState(GameState::WinGame);
  engine::Object::Destroy(&other->GetGameObject());
  Frame();
  // At the end of the battle the peg keeps its pointer. It is only compared with null here, since
  // the gear behind it has been destroyed.
  EXPECT_NE(PegAt(0, 0)->GearDisplay, nullptr);
}

TEST_F(GearBaseTest, GreyOutFollowsTheChainTestAfterBoardChanges) {
  Frame();
  // No spinner drives the gear yet, so it is greyed out.
  EXPECT_EQ(gear->TargetGrayscale(), 1);
  // The spinner below and the troop gear above complete the chain through the gear at (1, 1),
  // which brings its colour back.
  Spinner(1, 0);
  Place("Board/Gears/GearCaveman", 1, 2);
  Frame();
  EXPECT_EQ(gear->TargetGrayscale(), 0);
}

TEST_F(BoardTest, PegsGlowUnderFavouredGearsAndStopWhileTheyAreHeld) {
  Build(3, 1);
  GearPeg* peg = PegAt(0, 0);
  peg->hasGlow = true;
  // The peg favours producers: the production gear leaves it dark, the caveman gear lights it.
  peg->activatorType = GearPeg::PegActivatorType::Producer;
  GearController* plain = Place("Board/Gears/GearProductionOne", 0, 0);
  EXPECT_FALSE(peg->GlowActive());
  // The peg has to be free again before the next gear goes on it.
  plain->SetCurrentGearHolder(PegAt(1, 0));
  GearController* producer = Place("Board/Gears/GearCaveman", 0, 0);
  EXPECT_TRUE(peg->GlowActive());
  // True means that the gear was picked up, false that it was let go. It stays on its peg
  // throughout, so the glow follows the event alone.
  producer->OnSelectionStatusChanged.Invoke(producer, true);
  EXPECT_FALSE(peg->GlowActive());
  producer->OnSelectionStatusChanged.Invoke(producer, false);
  EXPECT_TRUE(peg->GlowActive());
}

TEST_F(BoardTest, PegLocksHoldWhileAnyOwnerRemains) {
  Build(1, 1);
  GearPeg* peg = PegAt(0, 0);
  int a = 0, b = 0;
  peg->AddPegLock(&a);
  peg->AddPegLock(&a);
  peg->AddPegLock(&b);
  // At least b's lock remains after this, so the peg stays locked. The second removal of a below
  // matches its second adding, so the end result does not hang on whether repeats are counted.
  peg->RemovePegLock(&a);
  EXPECT_TRUE(peg->Locked);
  peg->RemovePegLock(&a);
  peg->RemovePegLock(&b);
  EXPECT_FALSE(peg->Locked);
}

TEST_F(GearBaseTest, AGearFollowsItsMovingPeg) {
  // The gear has to take up its resting position first, or the value stored as the starting point
  // would not be the peg's.
  Settle();
  const engine::Vector2 rest = gear->RestingPosition;
  PegAt(1, 1)->GetTransform().Translate({0, -2, 0});
  Frame();
  EXPECT_FLOAT_EQ(gear->RestingPosition.x, rest.x);
  EXPECT_FLOAT_EQ(gear->RestingPosition.y, rest.y - 2);
  gear->SetCurrentGearHolder(PegAt(0, 0));
  // The old peg moves again after the gear has left it, and the gear must now keep to its new peg.
  PegAt(1, 1)->GetTransform().Translate({0, -2, 0});
  Frame();
  const engine::Vector3 at = PegAt(0, 0)->GetTransform().Position();
  EXPECT_FLOAT_EQ(gear->RestingPosition.y, at.y);
}

TEST_F(GearBaseTest, AWiggleSwingsTheRotationAgainstThePushAndSettlesBackWithinItsSecond) {
  gear->wiggleOnFailedRotation = false;
  gear->TryWiggle(10);
  EXPECT_FALSE(gear->IsRotationPunching()) << "a gear that does not wiggle";
  gear->wiggleOnFailedRotation = true;
  const float rest = gear->TargetRotation;
  gear->TryWiggle(-3);  // a clockwise push: 10 degrees the other way, whatever its size
  // One frame to start and 12 for the 0.2 s of the first swing.
  Frames(13);           // it starts on the next frame; 0.2 s later the first of five swings is at its height
  EXPECT_NEAR(gear->TargetRotation - rest, -10, 1e-3);
  EXPECT_NEAR(gear->CurrentRotation() - rest, -10, 1e-3) << "the shown rotation swings with it";
  Frames(12);  // the backswing: half of the next swing's 8 degrees
  EXPECT_NEAR(gear->TargetRotation - rest, 4, 1e-3);
  gear->PunchRotation({0, 0, 20}, 1);  // a new punch completes the running one first
  EXPECT_NEAR(gear->TargetRotation, rest, 1e-3);
  // One frame more than the second that the new punch lasts, after which the rotation must be back
  // where it started.
  Frames(61);
  EXPECT_FALSE(gear->IsRotationPunching());
  EXPECT_NEAR(gear->TargetRotation, rest, 1e-3);
}

TEST_F(GearBaseTest, TheFirstPurchaseMarksTheDefinitionAsShown) {
  engine::MemorySecureStore secure;
  engine::SecureStore::Set(&secure);
  auto* cairn = engine::GameObject::Create("CairnManager")->AddComponent<CairnManager>();
  auto init = cairn->InitializeAsync(nullptr);
  // Initialisation runs over several frames, and the record may only be fetched once it has
  // completed.
  ASSERT_TRUE(PumpUntil([&] { return init.IsCompleted(); }));
  GearData& record = *cairn->GetData<GearData>();

  gear->OnPurchased.Invoke(gear);
  EXPECT_EQ(record.GetGearInt("GearProductionOne_Shown"), 1);
  // The mark is cleared by hand, so a second write would show up as a 1.
  record.SetGearBool("GearProductionOne_Shown", false);
  gear->OnPurchased.Invoke(gear);
  EXPECT_EQ(record.GetGearInt("GearProductionOne_Shown"), 0) << "once, at the first purchase";
  // The store is a local of this test, so the global pointer to it must be reset before it goes
  // out of scope.
  engine::SecureStore::Set(nullptr);
}
