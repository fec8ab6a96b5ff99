/*
 * Covers three small widgets on objects built inside each test: clouds whose texture drifts, a
 * setter for a text or an image, and a switch that allows vertical scrolling only for tall
 * content. The cloud tests step frames because the widget moves with time; the others call the
 * widget directly and read the result at once.
 */
#include <cmath>

#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/ui/widgets/CloudScroller.h"
#include "game/ui/widgets/ScrollEnabler.h"
#include "game/ui/widgets/TextAndImageSetter.h"
#include "support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::RectTransform;

class SmallWidgetsTest : public testing_support::EngineTest {
 protected:
  static GameObject* Ui(const std::string& name, engine::Transform* parent = nullptr) {
    return GameObject::CreateWith<RectTransform>(name, parent);
  }
  static RectTransform& Rect(GameObject* go) { return static_cast<RectTransform&>(go->GetTransform()); }
};

TEST_F(SmallWidgetsTest, CloudScrollerRepeatsEveryTenSecondsAtATenthOfATexturePerSecond) {
  GameObject* clouds = Ui("Clouds");
  auto shared = std::make_shared<engine::Material>("Clouds");
  // Both values differ from zero, so a write to the shared material's x or a lost y would be
  // noticed.
  shared->SetTextureOffset("_MainTex", {0.3f, 0.7f});
  clouds->AddComponent<engine::Image>()->SetMaterial(shared);
  auto* scroller = clouds->AddComponent<CloudScroller>();

  int wraps = 0;
  float previous = 0;
  // At 0.1 a second the offset reaches 1 after 10 s and starts again: at 11 s the product is 1.1
  // and the remainder 0.1. Twelve seconds therefore hold exactly one wrap.
  for (int i = 0; i < 48; ++i) {  // 12 seconds
    Frame(0.25);
    const engine::Vector2 offset = scroller->CloudMaterial()->GetTextureOffset("_MainTex");
    const double expected = std::fmod(engine::Time::time() * 0.1, 1.0);
    ASSERT_NEAR(offset.x, expected, 1e-4) << "at " << engine::Time::time();
    EXPECT_EQ(offset.y, 0.7f) << "the remembered y stays";
    EXPECT_LT(offset.x, 1.0f);
    // The offset only grows between wraps, so a smaller value than in the frame before marks one.
    if (offset.x < previous) ++wraps;
    previous = offset.x;
  }
  EXPECT_EQ(wraps, 1);
  EXPECT_EQ(shared->GetTextureOffset("_MainTex").x, 0.3f) << "a shared material does not scroll";
}

TEST_F(SmallWidgetsTest, CloudScrollerWithoutAMaterialDoesNothing) {
  GameObject* clouds = Ui("Clouds");
  clouds->AddComponent<engine::Image>();
  auto* scroller = clouds->AddComponent<CloudScroller>();
  // The frames run the widget's update with no material, which must pass without a crash.
  Frames(3);
  EXPECT_EQ(scroller->CloudMaterial(), nullptr);
}

TEST_F(SmallWidgetsTest, TextAndImageSetterSetsWhicheverIsAssigned) {
  GameObject* line = Ui("Line");
  auto* label = Ui("Label", &line->GetTransform())->AddComponent<engine::Text>();
  auto* setter = line->AddComponent<TextAndImageSetter>();
  setter->_text = label;
  setter->Set("x10", "Diamonds");
  EXPECT_EQ(label->GetText(), "x10");

  auto* icon = Ui("Icon", &line->GetTransform())->AddComponent<engine::Image>();
  setter->_image = icon;
  // Now only the image is assigned. The label keeping its old text shows that an empty field is
  // skipped.
  setter->_text.Reset();
  setter->Set("x20", "Gxp");
  EXPECT_EQ(icon->sprite, "Gxp");
  EXPECT_EQ(label->GetText(), "x10");
}

TEST_F(SmallWidgetsTest, ScrollEnablerScrollsOnlyContentTallerThanTheViewport) {
  GameObject* view = Ui("View");
  auto* scroll = view->AddComponent<engine::ScrollRect>();
  auto* enabler = view->AddComponent<ScrollEnabler>();
  GameObject* viewport = Ui("Viewport", &view->GetTransform());
  GameObject* content = Ui("Content", &viewport->GetTransform());
  Rect(viewport).SetSizeDelta({300, 500});

  enabler->Refresh();
  EXPECT_TRUE(scroll->vertical) << "nothing assigned: nothing changes";
  enabler->_content = &Rect(content);
  enabler->_viewport = &Rect(viewport);
  // The comparison is strict: 500 in a viewport of 500 does not scroll, 501 does. The last case
  // follows two that switched scrolling off, so Refresh has to switch it on again too.
  const struct {
    float height;
    bool scrolls;
  } cases[] = {{501, true}, {500, false}, {120, false}, {2000, true}};
  for (auto c : cases) {
    Rect(content).SetSizeDelta({300, c.height});
    enabler->Refresh();
    EXPECT_EQ(scroll->vertical, c.scrolls) << c.height;
  }
}

}  // namespace
