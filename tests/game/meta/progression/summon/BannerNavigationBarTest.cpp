// The banner bar of the summon tab: the carousel of three or more banners,
// the two fixed buttons, the single button, the tutorial's pointing at a
// button, and a bar without banners.
#include "game/meta/progression/summon/BannerNavigationBar.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/meta/progression/summon/BannerSO.h"
#include "game/meta/progression/summon/SummonTemplates.h"
#include "game/ui/screens/TemplateParts.h"
#include "support/EngineTest.h"

namespace {

// Builds a bar from a prefab made in code, feeds it banners that carry nothing but an id, and
// checks what stands on screen and which selections are announced. Arrow presses go through the
// buttons' click events, and the frames after them let the scroll finish before positions are
// read. The selection event is recorded from before the first banners arrive, so the initial
// choice is in the list too. The bar works in carousel, two-button or single-button mode,
// depending on the banner count and the desired button amount.
class BannerNavigationBarTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    bar = engine::Instantiate<BannerNavigationBar>(TemplateParts::UiPrefab("Bar", [](engine::GameObject& go) {
      auto* navigation = go.AddComponent<BannerNavigationBar>();
      navigation->_bannerButtonPrefab = SummonTemplates::BannerButton();
      navigation->_bannerButtonsRoot = &TemplateParts::Child(go, "Buttons")->GetTransform();
      navigation->_leftButton = TemplateParts::ButtonChild(go, "Left");
      navigation->_rightButton = TemplateParts::ButtonChild(go, "Right");
    }));
    selections = bar->OnBannerSelected().Subscribe([this](BannerSO& banner) { selected.push_back(banner.ID); });
  }
  // The fixture keeps the banners alive in its own list while the bar shows them; calling this
  // again replaces them.
  void Banners(std::vector<std::string> ids) {
    banners.clear();
    for (const std::string& id : ids) {
      auto banner = std::make_shared<BannerSO>();
      banner->ID = id;
      banners.push_back(banner);
    }
    bar->Initialize(banners);
  }
  // The banners of the buttons from left to right, with the selected one's id.
  std::pair<std::vector<std::string>, std::string> Visible() const {
    std::vector<const BannerButton*> buttons;
    for (const auto& button : bar->Buttons()) buttons.push_back(button.Get());
    // Buttons are ordered by their x position, since the list's order need not be the order on
    // screen once the carousel has turned.
    std::sort(buttons.begin(), buttons.end(), [](const BannerButton* a, const BannerButton* b) {
      return X(*a) < X(*b);
    });
    std::pair<std::vector<std::string>, std::string> shown;
    for (const BannerButton* button : buttons) {
      // The buffer stands on the right edge, out of the bar's three places.
      if (X(*button) > BannerNavigationBar::BUTTON_SPACING + 1 || X(*button) < -BannerNavigationBar::BUTTON_SPACING - 1)
        continue;
      shown.first.push_back(button->Banner()->ID);
      // With no selected button among the visible ones the second part stays empty.
      if (button->IsSelected()) shown.second = button->Banner()->ID;
    }
    return shown;
  }
  static float X(const BannerButton& button) {
    return static_cast<const engine::RectTransform&>(button.GetTransform()).AnchoredPosition().x;
  }
  // For tests that need the bar at rest after the press; one that needs a running scroll invokes
  // the click itself.
  void Press(engine::Button* arrow) {
    arrow->onClick.Invoke();
    Frames(40);  // the scroll's 0.4 s
  }

  BannerNavigationBar* bar = nullptr;
  std::vector<std::shared_ptr<BannerSO>> banners;
  std::vector<std::string> selected;
  // Declared after the list its callback writes to, so it is destroyed first.
  engine::Subscription selections;
};

TEST_F(BannerNavigationBarTest, FourBannersTurnInACircleAroundTheSelectedCentre) {
  Banners({"a", "b", "c", "d"});
  ASSERT_TRUE(bar->IsCarouselMode());
  using Shown = std::pair<std::vector<std::string>, std::string>;
  // The first banner starts in the centre, and the last one wraps round to stand on its left.
  EXPECT_EQ(Visible(), (Shown{{"d", "a", "b"}, "a"}));
  EXPECT_EQ(selected.back(), "a");
  Press(bar->RightButton());
  EXPECT_EQ(Visible(), (Shown{{"a", "b", "c"}, "b"}));
  Press(bar->RightButton());
  EXPECT_EQ(Visible(), (Shown{{"b", "c", "d"}, "c"}));
  // Three steps left from c go to b, a and then past the start to d, whose neighbours are c and a.
  Press(bar->LeftButton());
  Press(bar->LeftButton());
  Press(bar->LeftButton());
  EXPECT_EQ(Visible(), (Shown{{"c", "d", "a"}, "d"}));
  EXPECT_EQ(selected, (std::vector<std::string>{"a", "b", "c", "b", "a", "d"}));
}

TEST_F(BannerNavigationBarTest, APressDuringAScrollIsIgnored) {
  Banners({"a", "b", "c"});
  bar->RightButton()->onClick.Invoke();
  // No frame passes between the two clicks, so the second falls into the first scroll; were it
  // queued, c would follow b in the list.
  bar->RightButton()->onClick.Invoke();
  Frames(40);
  EXPECT_EQ(selected, (std::vector<std::string>{"a", "b"}));
}

TEST_F(BannerNavigationBarTest, TwoButtonsClampTheSelectionAtBothEnds) {
  // The amount is set before the banners here; the tutorial test below changes it on a bar already
  // filled, and both must work.
  bar->SetDesiredButtonAmount(2);
  Banners({"a", "b"});
  ASSERT_TRUE(bar->IsTwoButtonMode());
  ASSERT_EQ(bar->Buttons().size(), 2u);
  EXPECT_FLOAT_EQ(X(*bar->Buttons()[0]), -180.5f);
  EXPECT_FLOAT_EQ(X(*bar->Buttons()[1]), 180.5f);
  // Already at the left end, so a stays selected instead of wrapping to b as the carousel would.
  Press(bar->LeftButton());
  EXPECT_EQ(selected.back(), "a");
  Press(bar->RightButton());
  Press(bar->RightButton());
  EXPECT_EQ(selected.back(), "b");
  EXPECT_TRUE(bar->Buttons()[1]->IsSelected());
  EXPECT_FALSE(bar->Buttons()[0]->IsSelected());
}

TEST_F(BannerNavigationBarTest, TheTutorialsButtonCountAndIndexAreClamped) {
  Banners({"a", "b", "c", "d"});
  ASSERT_EQ(bar->Buttons().size(), 4u) << "three places and the buffer";
  // Four buttons have indices 0 to 3, so 9 gives the last and -2 the first.
  EXPECT_EQ(bar->GetBannerButtonAtIndex(9), bar->Buttons()[3].Get());
  EXPECT_EQ(bar->GetBannerButtonAtIndex(-2), bar->Buttons()[0].Get());
  bar->SetDesiredButtonAmount(2);
  ASSERT_EQ(bar->Buttons().size(), 2u);
  EXPECT_FLOAT_EQ(X(*bar->Buttons()[0]), -180.5f);
  EXPECT_FLOAT_EQ(X(*bar->Buttons()[1]), 180.5f);
  bar->SetDesiredButtonAmount(1);
  ASSERT_TRUE(bar->IsSingleButtonMode());
  // In the carousel d stood left of the centred a, and it is d that the single button holds; the
  // arrow does not move it on.
  Press(bar->RightButton());
  EXPECT_EQ(bar->SelectedBanner()->ID, "d") << "the carousel's order stays; a single button has no choice";
  bar->ResetDesiredButtonAmount();
  EXPECT_EQ(bar->Buttons().size(), 4u);
}

TEST_F(BannerNavigationBarTest, WithoutBannersThereIsNoButtonAndNoSelection) {
  Banners({});
  EXPECT_TRUE(bar->Buttons().empty());
  // Clamping has no valid index to fall back on in an empty list, so the result is null.
  EXPECT_EQ(bar->GetBannerButtonAtIndex(0), nullptr);
  EXPECT_EQ(bar->SelectedBanner(), nullptr);
  // The arrows still exist without banners, and pressing them must announce nothing.
  Press(bar->RightButton());
  Press(bar->LeftButton());
  EXPECT_TRUE(selected.empty());
}

}  // namespace
