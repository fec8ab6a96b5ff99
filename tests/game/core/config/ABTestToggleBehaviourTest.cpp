/*
 * Checks that a toggle component gives its image the sprite for the test's on or off state, once
 * at start, even when another listed image is already gone.
 */
#include "game/core/config/ABTestToggleBehaviour.h"

#include <gtest/gtest.h>

#include "game/core/config/records/SummonRecords.h"
#include "support/EngineTest.h"

namespace {

class ABTestToggleBehaviourTest : public testing_support::EngineTest {};

TEST_F(ABTestToggleBehaviourTest, EachImageTakesTheSpriteOfTheTestsState) {
  for (bool active : {true, false}) {
    SCOPED_TRACE(active);
    auto test = std::make_shared<ABLeaderboard>();
    test->Activate = active;
    auto* root = engine::GameObject::Create("Root");
    auto* first = engine::GameObject::Create("A", &root->GetTransform())->AddComponent<engine::Image>();
    auto* gone = engine::GameObject::Create("B", &root->GetTransform())->AddComponent<engine::Image>();
    auto* toggle = root->AddComponent<ABTestToggleBehaviour>();
    // The fields are filled after AddComponent but before the first frame, because the component
    // reads them when it starts.
    toggle->_abTest = test;
    toggle->_imagesToToggle = {{first, "on.png", "off.png"}, {gone, "on2.png", "off2.png"}};
    // The destroyed image stays in the list, so the component has to get past a dead entry without
    // failing.
    engine::Object::Destroy(&gone->GetGameObject());
    Frame();
    EXPECT_EQ(first->sprite, active ? "on.png" : "off.png");
    // Evaluated once, when the component starts.
    test->Activate = !active;
    Frame();
    EXPECT_EQ(first->sprite, active ? "on.png" : "off.png");
  }
}

}  // namespace
