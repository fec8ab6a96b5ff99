/*
 * Checks how a progress bar turns a value into the width of its fills, what it stores and what it
 * reports. A value is clamped for drawing, shown as a share of the container's width, and
 * announced through ValueChanged, which the fixture records in order. Animations take the same
 * road step by step over several frames.
 */
#include "game/ui/widgets/UIProgressBar.h"

#include <cmath>
#include <limits>

#include "support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::RectTransform;

// A bar 300 wide with two fills anchored at its left edge.
class UIProgressBarTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameObject* go = GameObject::CreateWith<RectTransform>("Bar");
    container = &Rect(go);
    container->SetSizeDelta({300, 20});
    fill = Fill("Fill", go);
    background = Fill("Background", go);
    bar = go->AddComponent<UIProgressBar>();
    bar->_fill = fill;
    bar->_fillBackground = background;
    changed = bar->ValueChanged.Subscribe([this](float v) { values.push_back(v); });
  }
  static RectTransform& Rect(GameObject* go) { return static_cast<RectTransform&>(go->GetTransform()); }
  static RectTransform* Fill(const std::string& name, GameObject* parent) {
    RectTransform& r = Rect(GameObject::CreateWith<RectTransform>(name, &parent->GetTransform()));
    // Both anchors lie on the left edge and span the full height, so with a zero size the fill is
    // 0 wide and as tall as the bar. The width then depends on the size delta alone.
    r.SetAnchors({0, 0}, {0, 1});
    r.SetPivot({0, 0.5f});
    r.SetSizeDelta({0, 0});
    return &r;
  }
  static float Width(const RectTransform* r) { return r->GetRect().width; }

  RectTransform* container = nullptr;
  RectTransform* fill = nullptr;
  RectTransform* background = nullptr;
  UIProgressBar* bar = nullptr;
  std::vector<float> values;
  engine::Subscription changed;
};

TEST_F(UIProgressBarTest, SetProgressDrawsTheClampedValueAndKeepsTheStoredOne) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Only the drawn width and the event are clamped; Progress returns the raw value. 1.5 draws 300
  // and reports 1 but stays stored as 1.5.
  const struct {
    float progress;
    float shown;
  } cases[] = {{1.5f, 1}, {0.25f, 0.25f}, {-3, 0}, {nan, 0}};
  for (auto c : cases) {
    values.clear();
    bar->SetProgress(c.progress);
    EXPECT_EQ(Width(fill), 300 * c.shown) << c.progress;
    EXPECT_EQ(values, (std::vector<float>{c.shown})) << c.progress;
    // NaN is not equal to itself, so that case needs its own check.
    EXPECT_TRUE(std::isnan(c.progress) ? std::isnan(bar->Progress()) : bar->Progress() == c.progress);
  }
  EXPECT_EQ(fill->GetRect().height, 20) << "the height stays";
}

TEST_F(UIProgressBarTest, TheBackgroundFillLeavesTheStoredProgressAlone) {
  bar->SetProgress(0.2f);
  bar->SetBackgroundProgress(0.6f);
  EXPECT_EQ(Width(background), 180);
  EXPECT_EQ(bar->Progress(), 0.2f);
}

TEST_F(UIProgressBarTest, AResizedContainerIsMeasuredAgainOnTheNextUpdate) {
  // Lets a frame pass at the old width; a bar that kept 300 would then draw 150 instead of 250.
  Frame();
  container->SetSizeDelta({500, 20});
  bar->SetProgress(0.5f);
  EXPECT_EQ(Width(fill), 250);
}

TEST_F(UIProgressBarTest, ABarWithoutAFillIgnoresEveryUpdate) {
  bar->_fill.Reset();
  bar->SetProgress(0.5f);
  bar->SetBackgroundProgress(0.5f);
  // The main fill is needed for the background too: without it nothing is drawn and no event is
  // raised.
  EXPECT_EQ(Width(background), 0);
  EXPECT_TRUE(values.empty());
}

TEST_F(UIProgressBarTest, AnimateFillToClampsItsEndsAndRaisesEachStepTwice) {
  bar->AnimateFillTo(-0.2f, 2);
  EXPECT_EQ(values, (std::vector<float>{0})) << "the start is drawn at once";
  EXPECT_EQ(bar->Progress(), 0);
  Frames(30);  // 0.5 s, twice the default duration
  EXPECT_EQ(bar->Progress(), 1);
  EXPECT_EQ(Width(fill), 300);
  ASSERT_GE(values.size(), 5u);
  // One value for the start and two for each step make an odd count. The loop takes the pairs from
  // index 1.
  ASSERT_EQ(values.size() % 2, 1u);
  for (size_t i = 1; i < values.size(); i += 2) {
    EXPECT_EQ(values[i], values[i + 1]) << "the fill's value, then the stored progress";
    EXPECT_GE(values[i], values[i - 1]);
  }
  EXPECT_EQ(values.back(), 1);
}

TEST_F(UIProgressBarTest, AnimatingTheBackgroundReportsTheStoredProgressAfterEachStep) {
  bar->SetProgress(0.3f);
  // Drops the event of SetProgress, so index 0 is the animation's own start.
  values.clear();
  bar->AnimateFillBackgroundTo(0.3f, 0.8f);
  Frames(30);
  EXPECT_EQ(bar->Progress(), 0.3f);
  EXPECT_NEAR(Width(background), 240, 1e-3);
  ASSERT_GE(values.size(), 3u);
  // The background's value is at odd indexes and the stored 0.3 at the even ones after them, so
  // the final 0.8 is second from the end.
  for (size_t i = 2; i < values.size(); i += 2) EXPECT_EQ(values[i], 0.3f);
  EXPECT_NEAR(values[values.size() - 2], 0.8f, 1e-6);
}

}  // namespace
