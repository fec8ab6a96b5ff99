#include "game/battle/troops/effects/FrostShard.h"

#include "engine/core/Object.h"
#include "game/battle/board/GearProductionController.h"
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

TEST_F(FrostShardTest, AReservationGoesWithItsShardOrItsGear) {
  auto gears = Gears(2);
  GearController* first = FrostGolemAttack::Reserve(gears, nullptr);
  GearController* second = FrostGolemAttack::Reserve(gears, nullptr);
  EXPECT_EQ(FrostGolemAttack::PendingTargets().size(), 2u);
  // The first gear is sold while its shard flies: its place is free again at once.
  engine::Object::Destroy(&first->GetGameObject());
  EXPECT_EQ(FrostGolemAttack::PendingTargets(), (std::vector<GearController*>{second}));
  FrostGolemAttack::Release(second);
  EXPECT_TRUE(FrostGolemAttack::PendingTargets().empty());
  EXPECT_EQ(FrostGolemAttack::Reserve(gears, nullptr), second);
}

}  // namespace
