/*
 * Runs the layout group on real rect transforms and checks the sizes it reports and the rects it
 * gives its children. Three equal tabs, each 50 wide at minimum and 100 preferred, sit in a group
 * with 10 of padding at either side and 10 between tabs. A forced rebuild applies the layout at
 * once, so no frame is needed.
 */
#include "game/ui/lists/ClampedSizeHorizontalLayout.h"

#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::RectTransform;

class ClampedSizeHorizontalLayoutTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject* go = GameObject::CreateWith<RectTransform>("Tabs");
    group = &static_cast<RectTransform&>(go->GetTransform());
    group->SetSizeDelta({300, 40});
    layout = go->AddComponent<ClampedSizeHorizontalLayout>();
    layout->padding = {10, 10, 0, 0};
    layout->spacing = 10;
    for (int i = 0; i < 3; ++i) {
      GameObject* child = GameObject::CreateWith<RectTransform>("Tab", &go->GetTransform());
      auto* element = child->AddComponent<engine::LayoutElement>();
      element->minWidthValue = 50;
      element->preferredWidthValue = 100;
      children.push_back(&static_cast<RectTransform&>(child->GetTransform()));
    }
  }

  RectTransform* group = nullptr;
  ClampedSizeHorizontalLayout* layout = nullptr;
  std::vector<RectTransform*> children;
};

TEST_F(ClampedSizeHorizontalLayoutTest, CapsTheChildrenAndPlacesThemFromTheLeftPadding) {
  layout->globalMaxChildWidth = 80;
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(group);
  // 20 of padding, 20 of spacing and three capped widths of 80 make 280; with the minimum of 50
  // the sum is 190.
  EXPECT_EQ(layout->preferredWidth(), 280);
  EXPECT_EQ(layout->minWidth(), 190);
  const float left[] = {10, 100, 190};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(children[i]->GetRect().width, 80) << i;
    // The anchored position refers to the middle of the child, so half the width of 80 is added to
    // its left edge.
    EXPECT_EQ(children[i]->AnchoredPosition().x, left[i] + 40) << i;
  }
}

TEST_F(ClampedSizeHorizontalLayoutTest, ShrinksTowardTheMinimumsInANarrowGroup) {
  group->SetSizeDelta({200, 40});  // 180 inside the padding, 20 of it spacing
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(group);
  // The remaining 160 is split evenly because the tabs are identical, and 53.3 still lies above
  // the minimum of 50.
  for (RectTransform* child : children) EXPECT_NEAR(child->GetRect().width, 160.0f / 3, 1e-3f);
}

}  // namespace
