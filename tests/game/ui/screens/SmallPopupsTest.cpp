/*
 * Checks four small popups: a warning with one or two buttons, a skippable popup, a tooltip that
 * hides itself and a generic confirm or cancel box. Warnings go through the popup system from a
 * template built in code, and their callbacks write to the fixture's trace so that order can be
 * compared. The other popups are plain components whose buttons are assigned by hand and then
 * pressed. Objects that need their references on waking are built inactive and activated last.
 */
#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "game/ui/screens/GenericPopup.h"
#include "game/ui/screens/MiniPopup.h"
#include "game/ui/screens/PopupFixture.h"
#include "game/ui/screens/WarningPopup.h"

using namespace engine;

namespace {

// Counts calls instead of skipping anything, which proves that the button reaches the override and
// not the base version.
class CountingSkipPopup : public SkippableAnimationPopup {
 public:
  int skips = 0;
  void Skip() override { ++skips; }
};

class SmallPopupsTest : public testing_support::PopupTest {
 protected:
  // A warning template: title, description, continue and back buttons with labels.
  PopupTemplate WarningTemplate() {
    // The builder runs for each instance, so the references assigned here point to that instance's
    // own children.
    Prefab prefab{"Warning",
                  [](GameObject& go) {
                    auto* w = go.AddComponent<WarningPopup>();
                    w->source = go.AddComponent<AudioSource>();
                    w->source->clip = std::make_shared<AudioClip>(AudioClip{"warning", 0.5f});
                    auto text = [&](const char* name) {
                      return GameObject::CreateWith<RectTransform>(name, &go.GetTransform())->AddComponent<Text>();
                    };
                    auto button = [&](const char* name) {
                      return GameObject::CreateWith<RectTransform>(name, &go.GetTransform())->AddComponent<Button>();
                    };
                    w->_title = text("title");
                    w->_description = text("description");
                    w->_continueButton = button("continue");
                    w->_continueButtonText = text("continueLabel");
                    w->_backButton = button("back");
                    w->_backButtonText = text("backLabel");
                  },
                  [] { return std::make_unique<RectTransform>(); }};
    return PopupTemplate::Of<WarningPopup>(prefab);
  }
  // Opens a warning, runs one frame and returns the popup, or null if it did not open in that
  // frame. The open callback holds the local variable shown by reference, so it has to run before
  // this function returns; done is copied and may be called later.
  WarningPopup* OpenWarning(const std::string& backText, std::function<void(WarningPopup::ContinuationOption)> done) {
    WarningPopup* shown = nullptr;
    Popup::New<WarningPopup>(WarningTemplate(), "warning")
        .OnOpen([&, done](WarningPopup* w) {
          w->Initialize("Title", "Text", "OK", backText, done);
          shown = w;
        })
        .OnClose([this](WarningPopup*) { trace.push_back("closed"); });
    Frame();
    return shown;
  }
};

TEST_F(SmallPopupsTest, AWarningShowsItsBackButtonOnlyWithABackText) {
  // An empty back text hides the back button, and the empty callback must not keep the continue
  // button from closing the popup.
  WarningPopup* plain = OpenWarning("", {});
  ASSERT_NE(plain, nullptr);
  EXPECT_FALSE(plain->_backButton->GetGameObject().ActiveSelf());
  EXPECT_EQ(plain->_continueButtonText->GetText(), "OK");
  EXPECT_EQ(plain->source->Plays().size(), 1u);
  plain->_continueButton->Press();
  EXPECT_EQ(trace.back(), "closed") << "no callback needed to close";

  std::vector<WarningPopup::ContinuationOption> choices;
  WarningPopup* withBack = OpenWarning("Back", [&](WarningPopup::ContinuationOption o) {
    choices.push_back(o);
    trace.push_back("choice");
  });
  ASSERT_NE(withBack, nullptr);
  EXPECT_TRUE(withBack->_backButton->GetGameObject().ActiveSelf());
  EXPECT_EQ(withBack->_backButtonText->GetText(), "Back");
  // Drops the "closed" entry left by the first popup, so that the trace holds only this popup's
  // choice and close.
  trace.clear();
  withBack->_backButton->Press();
  EXPECT_EQ(choices, (std::vector<WarningPopup::ContinuationOption>{WarningPopup::ContinuationOption::Back}));
  EXPECT_EQ(trace, (std::vector<std::string>{"choice", "closed"})) << "the choice comes before the close";
}

TEST_F(SmallPopupsTest, TheSkipButtonCallsTheOverriddenSkip) {
  GameObject* go = GameObject::CreateWith<RectTransform>("skippable");
  // The button has to be assigned before the object wakes, so that the popup can attach its
  // handler to it.
  go->SetActive(false);
  auto* popup = go->AddComponent<CountingSkipPopup>();
  popup->_skip = go->AddComponent<Button>();
  go->SetActive(true);
  popup->_skip->Press();
  EXPECT_EQ(popup->skips, 1);
}

TEST_F(SmallPopupsTest, AMiniPopupStaysOneSecondOfRealTimeThenShrinksAway) {
  GameObject* go = GameObject::Create("mini");
  go->SetActive(false);
  auto* mini = go->AddComponent<MiniPopup>();
  mini->_tooltipButton = go->AddComponent<Button>();
  mini->_tooltipRoot = GameObject::Create("tooltip");
  mini->_tooltipRoot->SetActive(false);
  go->SetActive(true);
  Time::SetTimeScale(0.5f);  // the stay is real time; the shrink is game time
  mini->_tooltipButton->Press();
  EXPECT_TRUE(mini->_tooltipRoot->ActiveSelf());
  // 0.6 s of the first stay pass here. After the second press nine more frames make 0.9 s, so the
  // tooltip is still at full size although 1.5 s have gone by since the first press.
  Frames(6, 0.1);
  mini->_tooltipButton->Press();  // restarts at full size for a new full second
  Frames(9, 0.1);
  EXPECT_EQ(mini->_tooltipRoot->GetTransform().LocalScale(), Vector3::one());
  // Brings the second stay to 1.1 s, just past its end, so the shrink has begun but the tooltip is
  // still smaller rather than gone.
  Frames(2, 0.1);
  EXPECT_LT(mini->_tooltipRoot->GetTransform().LocalScale().x, 1);
  // At half speed these six frames give the shrink only about 0.3 s of game time, which is enough
  // to finish it and hide the tooltip.
  Frames(6, 0.1);
  EXPECT_FALSE(mini->_tooltipRoot->ActiveSelf());
  // The time scale is global, so it is set back for the tests that follow.
  Time::SetTimeScale(1);
}

TEST_F(SmallPopupsTest, AGenericPopupCallsTheChosenCallbackThenHides) {
  GameObject* go = GameObject::Create("generic");
  auto* generic = go->AddComponent<GenericPopup>();
  generic->cancelButton = GameObject::Create("cancel")->AddComponent<Button>();
  generic->confirmButton = GameObject::Create("confirm")->AddComponent<Button>();
  Frame();
  generic->cancelButton->Press();  // never shown: only hides
  EXPECT_FALSE(go->ActiveSelf());
  int confirmed = 0;
  // Show activates the object that the cancel press hid. The last value is the confirm callback;
  // the one before it is left empty.
  generic->Show({"T", "M", {}, [&] { ++confirmed; }});
  EXPECT_TRUE(go->ActiveSelf());
  // One press runs the callback once and hides the popup, with no separate call to close it.
  generic->confirmButton->Press();
  EXPECT_EQ(confirmed, 1);
  EXPECT_FALSE(go->ActiveSelf());
}

}  // namespace
