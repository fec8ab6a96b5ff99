#include <gtest/gtest.h>

#include "engine/render/BoundsRenderer.h"
#include "game/core/utilities/MiscUtility.h"
#include "game/core/utilities/SceneComponents.h"
#include "support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using namespace Tallowmere::Utility;

void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// A slot at a turned, scaled place under a parent, and a model to put in it.
class CenterAndScaleToFitTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    holder = GameObject::Create("Holder");
    holder->GetTransform().SetPosition({100, 0, 0});
    slot = GameObject::Create("Slot", &holder->GetTransform());
    slot->GetTransform().SetLocalPosition({0, 5, 1});
    slot->GetTransform().SetLocalEulerAngles({0, 0, 30});
    slot->GetTransform().SetLocalScale({2, 2, 2});
    model = GameObject::Create("Model");
    model->GetTransform().SetPosition({-7, 3, 0});
  }
  engine::MeshRenderer* Mesh(GameObject* on, engine::Bounds bounds) {
    auto* renderer = on->AddComponent<engine::MeshRenderer>();
    renderer->meshBounds = bounds;
    renderer->localBounds = {};  // stale: the fit resets it from the mesh
    return renderer;
  }
  void Fit(bool includeDisabled = false) {
    MiscUtility::CenterAndScaleToFit(model->GetTransform(), slot->GetTransform(), 1, 1, includeDisabled);
  }
  void ExpectSlotRestored() {
    EXPECT_EQ(slot->GetTransform().Parent(), &holder->GetTransform());
    ExpectNear(slot->GetTransform().Position(), {100, 5, 1});
    ExpectNear(slot->GetTransform().EulerAngles(), {0, 0, 30});
  }

  GameObject* holder = nullptr;
  GameObject* slot = nullptr;
  GameObject* model = nullptr;
};

TEST_F(CenterAndScaleToFitTest, CentresOnTheSlotsPivotAndFitsTheTightestAxis) {
  auto* renderer = Mesh(model, {{1, 0, 0}, {2, 4, 1}});
  Fit();
  ExpectSlotRestored();
  EXPECT_EQ(model->GetTransform().Parent(), &slot->GetTransform());
  ExpectNear(model->GetTransform().LocalEulerAngles(), {0, 0, 0});
  // The model joins the slot (scale 2) at its world size, 0.5 in the slot's
  // units; height 4 into 1 slot unit of 2 world units halves that.
  ExpectNear(model->GetTransform().LocalScale(), {0.25f, 0.25f, 0.25f});
  ExpectNear(model->GetTransform().LocalPosition(), {-0.25f, 0, 0});
  ExpectNear(renderer->WorldBounds().center, slot->GetTransform().Position());
}

TEST_F(CenterAndScaleToFitTest, DepthFitsTheWidthTarget) {
  Mesh(model, {{0, 0, 0}, {1, 1, 8}});
  Fit();
  ExpectNear(model->GetTransform().LocalScale(), {0.125f, 0.125f, 0.125f});  // depth 8 into 1 slot unit
}

TEST_F(CenterAndScaleToFitTest, TurnsDescendantsFirstAndCountsInactiveRenderersOnlyWhenAsked) {
  struct Case {
    bool includeDisabled;
    float scale;
  };
  for (Case c : {Case{false, 0.25f}, Case{true, 0.0625f}}) {
    SCOPED_TRACE(c.includeDisabled);
    model = GameObject::Create("Model");
    auto* part = GameObject::Create("Part", &model->GetTransform());
    part->AddComponent<ItemRescaleRotationController>()->rotation = {0, 0, 90};
    Mesh(part, {{0, 0, 0}, {4, 2, 1}});  // 2 wide, 4 tall once turned
    auto* hidden = GameObject::Create("Hidden", &model->GetTransform());
    Mesh(hidden, {{0, 0, 0}, {1, 16, 1}});
    hidden->SetActive(false);
    Fit(c.includeDisabled);
    ExpectNear(part->GetTransform().LocalEulerAngles(), {0, 0, 90});
    EXPECT_NEAR(model->GetTransform().LocalScale().x, c.scale, 1e-5f);
    ExpectSlotRestored();
  }
}

TEST_F(CenterAndScaleToFitTest, AModelWithoutRenderersIsPlacedUnscaledAndLogged) {
  Fit();
  ExpectSlotRestored();
  EXPECT_EQ(model->GetTransform().Parent(), &slot->GetTransform());
  ExpectNear(model->GetTransform().LocalPosition(), {0, 0, 0});
  ExpectNear(model->GetTransform().LossyScale(), {1, 1, 1});
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Model has no mesh renderer"));
}

}  // namespace
