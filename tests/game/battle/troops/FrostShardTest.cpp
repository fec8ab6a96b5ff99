/*
 * Tests how thrown shards share out the gears they freeze. A shard reserves a gear in a static
 * list common to all shards, which keeps two of them from picking the same one, and the entry has
 * to leave that list when the shard lands or is destroyed or when the gear goes. The first fixture
 * calls Reserve and Release directly on gears without a board, and the second lets whole shards
 * fly over a small board in combat.
 */
#include "game/battle/troops/effects/FrostShard.h"

#include <algorithm>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "game/battle/board/BoardTest.h"
#include "game/battle/board/GearProductionController.h"
#include "game/core/utilities/AudioSourceVariable.h"
#include "support/EngineTest.h"

namespace {

class FrostShardTest : public testing_support::EngineTest {
 protected:
  std::vector<GearController*> Gears(int n) {
    std::vector<GearController*> gears;
    for (int i = 0; i < n; ++i) gears.push_back(engine::GameObject::Create("Gear")->AddComponent<GearProductionController>());
    return gears;
  }
};

TEST_F(FrostShardTest, ShardsThrownTogetherPickDifferentGearsUntilNoneIsLeft) {
  auto gears = Gears(2);
  engine::SeededRandom random(3);
  GearController* a = FrostGolemAttack::Reserve(gears, &random);
  GearController* b = FrostGolemAttack::Reserve(gears, &random);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(FrostGolemAttack::Reserve(gears, &random), nullptr);
}

// Which gear comes first doesn't matter here: the test only uses that the two reservations differ.
TEST_F(FrostShardTest, AReservationGoesWithItsShardOrItsGear) {
  auto gears = Gears(2);
  GearController* first = FrostGolemAttack::Reserve(gears, nullptr);
  GearController* second = FrostGolemAttack::Reserve(gears, nullptr);
  EXPECT_EQ(FrostGolemAttack::PendingTargets().size(), 2u);
  // The first gear is sold while its shard flies: its place is free again at once.
  engine::Object::Destroy(&first->GetGameObject());
  // No frame has run since the gear was destroyed, so the list has to drop it at once and not at
  // some later update.
  EXPECT_EQ(FrostGolemAttack::PendingTargets(), (std::vector<GearController*>{second}));
  FrostGolemAttack::Release(second);
  EXPECT_TRUE(FrostGolemAttack::PendingTargets().empty());
  // The list passed in still holds the destroyed gear, which has to be skipped, so only the
  // released one can come back.
  EXPECT_EQ(FrostGolemAttack::Reserve(gears, nullptr), second);
}

}  // namespace

namespace {

class FrostShardFlightTest : public testing_support::BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    Build(3, 1);
    for (int32_t column = 0; column < 3; ++column) gears.push_back(Place("Board/Gears/GearProductionOne", column, 0));
    SetState(GameState::Combat);
    Settle();
  }
  FrostGolemAttack* Throw() {
    auto* shard = engine::GameObject::Create("Shard")->AddComponent<FrostGolemAttack>();
    shard->motionTime = 0.5f;
    // Every shard gets the same seed, so different targets come from the reservations and not from
    // different random numbers.
    shard->random.emplace(7);
    return shard;
  }
  int Frozen() const {
    return static_cast<int>(std::count_if(gears.begin(), gears.end(), [](GearController* g) { return g && g->IsFrozen(); }));
  }
  std::vector<GearController*> gears;
};

TEST_F(FrostShardFlightTest, ALandedShardFreezesItsGearAndAShardWithNoGearLeftVanishes) {
  engine::Ref<FrostGolemAttack> a = Throw(), b = Throw(), c = Throw();
  // The flight takes 0.5 s, so all three shards have landed by 0.6 s.
  Seconds(0.6);
  EXPECT_FALSE(a || b || c);
  EXPECT_EQ(Frozen(), 3) << "three shards thrown together freeze three different gears";
  EXPECT_TRUE(FrostGolemAttack::PendingTargets().empty());

  engine::Ref<FrostGolemAttack> late = Throw();
  Settle();
  EXPECT_FALSE(late) << "every gear is frozen: the shard goes at once";
}

TEST_F(FrostShardFlightTest, AShardDestroyedInFlightGivesItsGearBack) {
  engine::Ref<FrostGolemAttack> shard = Throw();
  Settle();
  ASSERT_EQ(FrostGolemAttack::PendingTargets().size(), 1u);
  GearController* target = FrostGolemAttack::PendingTargets().front();
  engine::Object::Destroy(&shard->GetGameObject());
  Settle();
  EXPECT_TRUE(FrostGolemAttack::PendingTargets().empty());
  // With a single candidate the result is clear: a gear still reserved would give null here.
  std::vector<GearController*> only{target};
  EXPECT_EQ(FrostGolemAttack::Reserve(only, nullptr), target) << "the gear can be picked again";
}

TEST_F(FrostShardFlightTest, AShardWhoseGearIsSoldInFlightFreezesNothing) {
  engine::Ref<FrostGolemAttack> shard = Throw();
  auto* source = engine::GameObject::Create("Impact", &shard->GetTransform())->AddComponent<engine::AudioSource>();
  source->clip = std::make_shared<engine::AudioClip>(engine::AudioClip{"Impact", 0.5f});
  shard->frostImpact = source->GetGameObject().AddComponent<AudioSourceVariable>();
  shard->frostImpact->source = source;
  // The sound is watched through a Ref of its own, which turns false when the source is destroyed.
  // The shard's own pointer to it can't be used once the shard is gone.
  engine::Ref<engine::AudioSource> sound(source);
  Settle();
  ASSERT_EQ(FrostGolemAttack::PendingTargets().size(), 1u);
  GearController* target = FrostGolemAttack::PendingTargets().front();
  // Taken out first, because Frozen() reads every gear in this list and a destroyed one must not
  // be among them.
  std::erase(gears, target);
  engine::Object::Destroy(&target->GetGameObject());
  Seconds(0.6);
  EXPECT_FALSE(shard);
  EXPECT_EQ(Frozen(), 0);
  ASSERT_TRUE(sound) << "left behind playing";
  EXPECT_EQ(sound->Plays().size(), 1u);
  // The clip lasts 0.5 s, so 3 s leaves ample time for the detached sound to end and be removed.
  Seconds(3);
  EXPECT_FALSE(sound) << "and gone once played";
}

}  // namespace
