/*
 * Checks how a unit's height on the board becomes its drawing order: the rounding rule on its own,
 * then each sorting type on the first frame, then which units keep following their y. Make builds
 * a unit with a controller and a sorting group, and leaves the latest group in a field that the
 * next call overwrites, so tests copy it in between.
 */
#include "game/battle/troops/TroopSortingController.h"

#include <gtest/gtest.h>

#include "engine/fx/ParticleSystem.h"
#include "engine/fx/Renderer.h"
#include "engine/render/SortingGroup.h"
#include "support/EngineTest.h"

namespace {

using Type = TroopSortingController::SortingType;

class TroopSortingTest : public testing_support::EngineTest {
 protected:
  TroopSortingController* Make(Type type, float y) {
    auto* go = engine::GameObject::Create("Unit");
    go->GetTransform().SetPosition({2, y, 0});
    auto* sorting = go->AddComponent<TroopSortingController>();
    // The type is set after the component is added, which works because the order is applied on
    // the first frame.
    sorting->sortingType = type;
    group = go->AddComponent<engine::SortingGroup>();
    sorting->sortingGroup = group;
    return sorting;
  }
  engine::SortingGroup* group = nullptr;
};

TEST_F(TroopSortingTest, LowerUnitsDrawInFrontAndTiesGoToTheEvenOrder) {
  struct Case {
    float y;
    int32_t order;
  };
  // The order is y * -1000, rounded. 1.0625 and 1.1875 are exact in binary, so -1062.5 and -1187.5
  // are true ties and go to the even -1062 and -1188.
  for (Case c : {Case{1.0625f, -1062}, Case{1.1875f, -1188}, Case{-2.5f, 2500}, Case{0, 0}})
    EXPECT_EQ(TroopSortingController::OrderAt(c.y), c.order) << c.y;
}

TEST_F(TroopSortingTest, EachTypeAppliesItsOrderOnTheFirstFrameFromItsOwnY) {
  TroopSortingController* z = Make(Type::ZPosition, 1.0625f);
  Make(Type::Group, 1.1875f);
  engine::SortingGroup* groupOfGroup = group;

  // A particle effect sorted from another object's y.
  TroopSortingController* particle = Make(Type::Particle, 0);
  auto* fx = engine::GameObject::Create("Sparks");
  particle->particleSystem = fx->AddComponent<engine::ParticleSystem>();
  auto* renderer = fx->AddComponent<engine::Renderer>();
  auto* feet = engine::GameObject::Create("Feet");
  feet->GetTransform().SetPosition({0, -1.5f, 0});
  // The unit itself stands at y 0, which would give order 0; the 1500 expected below can only come
  // from these feet at -1.5.
  particle->transformOverride = &feet->GetTransform();

  TroopSortingController* script = Make(Type::Script, 3);
  engine::SortingGroup* groupOfScript = group;
  // A marker value: sorting by the unit's own y of 3 would replace it with -3000.
  groupOfScript->sortingOrder = 7;

  Frame();
  engine::Vector3 p = z->GetTransform().Position();
  // The depth here is 10 + y, and x and y must stay as they were.
  EXPECT_FLOAT_EQ(p.z, 11.0625f);
  EXPECT_FLOAT_EQ(p.x, 2);
  EXPECT_FLOAT_EQ(p.y, 1.0625f);
  EXPECT_EQ(groupOfGroup->sortingOrder, -1188);
  EXPECT_EQ(renderer->sortingOrder, 1500);
  EXPECT_EQ(groupOfScript->sortingOrder, 7) << "a scripted order waits for its script";
  script->UpdateSorting(-0.25f);
  EXPECT_EQ(groupOfScript->sortingOrder, 250) << "the script's y, not the object's";
}

TEST_F(TroopSortingTest, OnlyUnitsThatUpdateAlwaysFollowTheirYLater) {
  TroopSortingController* still = Make(Type::Group, 1);
  engine::SortingGroup* stillGroup = group;
  TroopSortingController* moving = Make(Type::Group, 1);
  engine::SortingGroup* movingGroup = group;
  moving->updateAlways = true;
  // Both take order -1000 from y 1 on this frame, so the move below shows who sorts again.
  Frame();
  for (auto* s : {still, moving}) s->GetTransform().SetPosition({2, -1, 0});
  Frame();
  EXPECT_EQ(stillGroup->sortingOrder, -1000);
  EXPECT_EQ(movingGroup->sortingOrder, 1000);
}

}  // namespace
