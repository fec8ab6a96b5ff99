/*
 * Builds a dialog box in memory and checks what Set leaves on screen: portrait position,
 * mirroring, button, background and texts. The fixture wires the dialog's fields by hand and
 * closes it; a test then calls Set with a list of options and reads the scene objects back. Frames
 * are stepped only where a button is due after a delay. A later Set starts from the defaults
 * again, so mirroring and waiting buttons from an earlier one must not survive.
 */
#include "game/ui/tutorial/Dialog.h"

#include <limits>

#include "engine/platform/SystemLanguage.h"
#include "engine/time/Time.h"
#include "game/ui/tutorial/DialogPortraits.h"
#include "support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;

// A box 800 wide and 400 tall: the portrait's centre is x = 0 and its middle
// height y = 0; a quarter of the width is 200 units.
class DialogTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Platform::SetSystemLanguage(engine::SystemLanguage::English);
    // Only item 174 has a portrait here, which leaves 999 free to play the unknown item.
    DialogPortraits::SetLookup([](int32_t item) -> std::optional<std::string> {
      if (item == 174) return "Icon_Gxp";
      return std::nullopt;
    });
    GameObject* go = Ui("Dialog", nullptr);
    dialog = go->AddComponent<Dialog>();
    GameObject* root = Ui("Root", go);
    Rect(root).SetSizeDelta({800, 400});
    GameObject* y = Ui("CharacterY", root);
    GameObject* x = Ui("CharacterX", y);
    dialog->_root = &Rect(root);
    dialog->_characterYRoot = &Rect(y);
    dialog->_characterXRoot = &Rect(x);
    dialog->_characterImage = Ui("Portrait", x)->AddComponent<engine::Image>();
    dialog->_dialogText = Ui("Speech", root)->AddComponent<engine::Text>();
    GameObject* button = Ui("Button", root);
    dialog->_button = button->AddComponent<engine::Button>();
    dialog->_buttonText = Ui("Label", button)->AddComponent<engine::Text>();
    dialog->_background = Ui("Background", go);
    // Counts the dialog's own event, not the button's, so a listener left behind by an earlier Set
    // would show up as an extra count.
    clicks = dialog->OnClick.Subscribe([this] { ++clicked; });
    // Starting closed means that Set has to activate the object itself for the first test to pass.
    dialog->Close();
  }
  static GameObject* Ui(const std::string& name, GameObject* parent) {
    return GameObject::CreateWith<RectTransform>(name, parent ? &parent->GetTransform() : nullptr);
  }
  static RectTransform& Rect(GameObject* go) { return static_cast<RectTransform&>(go->GetTransform()); }
  // Two nested objects hold the position, the inner one x and the outer one y, so a check on
  // either alone would miss half of it.
  Vector2 Portrait() const {
    return {dialog->_characterXRoot->AnchoredPosition().x, dialog->_characterYRoot->AnchoredPosition().y};
  }
  bool ButtonShown() const { return dialog->_button->GetGameObject().ActiveSelf(); }
  bool BackgroundShown() const { return dialog->_background->ActiveSelf(); }

  Dialog* dialog = nullptr;
  int clicked = 0;
  engine::Subscription clicks;
};

TEST_F(DialogTest, NoOptionsCentreThePortraitLoweredWithoutAButtonAndHideTheBackground) {
  dialog->Set(174, "Spin the gears!");
  EXPECT_TRUE(dialog->GetGameObject().ActiveSelf());
  // Halfway up would be y = 0; without a button the portrait sits a quarter of the box lower, 400
  // / 4 = 100.
  EXPECT_EQ(Portrait(), Vector2(0, -100));
  EXPECT_FALSE(BackgroundShown());
  EXPECT_FALSE(ButtonShown());
  EXPECT_EQ(dialog->_dialogText->GetText(), "Spin the gears!");
  EXPECT_EQ(dialog->_characterImage->sprite, "Icon_Gxp");
  EXPECT_TRUE(dialog->_characterImage->GetGameObject().ActiveSelf());
}

TEST_F(DialogTest, TheBackgroundOptionCountsOnlyBesideTheCentre) {
  const struct {
    DialogSide side;
    bool shown;
  } cases[] = {{DialogSide::Center, false}, {DialogSide::Left, true}, {DialogSide::Right, true}};
  for (auto c : cases) {
    // The background option comes before the side here, so its effect must not be lost when the
    // side is set afterwards.
    dialog->Set(Dialog::NoCharacter, "", {DialogOptions::Background(true), DialogOptions::Side(c.side)});
    EXPECT_EQ(BackgroundShown(), c.shown) << static_cast<int>(c.side);
  }
  dialog->Set(Dialog::NoCharacter, "", {DialogOptions::Side(DialogSide::Left), DialogOptions::Background(false)});
  EXPECT_FALSE(BackgroundShown());
}

TEST_F(DialogTest, SidesPlaceThePortraitAndTheRightSideMirrorsTheBox) {
  dialog->Set(174, "", {DialogOptions::Side(DialogSide::Left), DialogOptions::Height(1),
                        DialogOptions::Button("l_ok", nullptr)});
  EXPECT_EQ(Portrait(), Vector2(-200, 200)) << "a quarter from the left; the top edge with a button";
  EXPECT_EQ(dialog->_root->LocalScale(), Vector3::one());

  // Two sides: the last wins.
  dialog->Set(174, "", {DialogOptions::Side(DialogSide::Left), DialogOptions::Side(DialogSide::Right),
                        DialogOptions::Height(0)});
  // Height 0 is the bottom edge, -200, and the missing button takes off another 100, which gives
  // -300.
  EXPECT_EQ(Portrait(), Vector2(-200, -300)) << "mirrored: a quarter right of the centre on screen";
  EXPECT_EQ(dialog->_root->LocalScale(), Vector3(-1, 1, 1));
  // The text lies under the mirrored root, so it is flipped once more: -1 times -1 is 1, and the
  // letters read the right way round.
  EXPECT_EQ(dialog->_dialogText->GetTransform().LocalScale(), Vector3(-1, 1, 1));

  dialog->Set(174, "", {});
  EXPECT_EQ(dialog->_root->LocalScale(), Vector3::one()) << "each Set resets the mirroring";
}

TEST_F(DialogTest, ADelayedButtonAppearsAfterItsRealTimeAndThePortraitIsPlacedWithoutIt) {
  // A time scale of 0 stops scaled time, so only a timer on real time can bring the button up.
  engine::Time::SetTimeScale(0);
  auto button = std::make_shared<ButtonOption>("l_close", nullptr, 2.0f);
  dialog->Set(174, "", {button});
  EXPECT_EQ(dialog->_buttonText->GetText(), "Close");
  EXPECT_FALSE(ButtonShown());
  // A button that is still waiting counts as none for the placement, hence the lowered position.
  EXPECT_EQ(Portrait(), Vector2(0, -100));
  Frames(110);  // 1.83 s
  EXPECT_FALSE(ButtonShown());
  // 110 and 15 frames make 125, about 2.08 s at 60 frames a second, just past the 2 s delay.
  Frames(15);
  EXPECT_TRUE(ButtonShown()) << "real time, whatever the time scale";
}

TEST_F(DialogTest, ARebuiltDialogDropsTheEarlierDelayedButton) {
  dialog->Set(174, "", {std::make_shared<ButtonOption>("l_ok", nullptr, 1.0f)});
  dialog->Set(174, "", {});
  // 90 frames are 1.5 s, long enough for a leftover 1 s timer to fire and show the button.
  Frames(90);
  EXPECT_FALSE(ButtonShown());
}

TEST_F(DialogTest, EachClickRaisesOnClickOnceHoweverManySetsCameBefore) {
  // If each Set left its listener on the button, one press would count three times.
  for (int i = 0; i < 3; ++i) dialog->Set(174, "", {DialogOptions::Button("l_ok", nullptr)});
  dialog->_button->Press();
  EXPECT_EQ(clicked, 1);
  dialog->_button->Press();
  EXPECT_EQ(clicked, 2);
  EXPECT_EQ(dialog->_buttonText->GetText(), "OK");
}

TEST_F(DialogTest, ClosingRemovesTheButtonsListeners) {
  dialog->Set(174, "", {DialogOptions::Button("l_ok", nullptr)});
  dialog->Close();
  EXPECT_FALSE(dialog->GetGameObject().ActiveSelf());
  EXPECT_TRUE(dialog->_button->onClick.Empty());
}

TEST_F(DialogTest, NoCharacterOrAnUnknownOneHidesThePortrait) {
  // Asking for no character hides the portrait silently, while an item the lookup does not know
  // hides it and logs an error.
  dialog->Set(Dialog::NoCharacter, "");
  EXPECT_FALSE(dialog->_characterImage->GetGameObject().ActiveSelf());
  EXPECT_TRUE(log.Entries().empty());
  dialog->Set(999, "");
  EXPECT_FALSE(dialog->_characterImage->GetGameObject().ActiveSelf());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no portrait for item 999"));
}

TEST_F(DialogTest, OtherOptionKindsAndEmptyEntriesAreSkipped) {
  class Unknown : public IDialogOption {};
  // The side comes last, so its effect proves that the null entry and the unknown kind before it
  // did not end the processing of the list.
  dialog->Set(174, "", {nullptr, std::make_shared<Unknown>(), DialogOptions::Side(DialogSide::Left)});
  EXPECT_EQ(Portrait(), Vector2(-200, -100));
  // Comparisons with NaN are false, so a plain range clamp can let it through; it has to be
  // refused before it reaches the transform.
  dialog->HandleHeight(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(Portrait(), Vector2(-200, -100));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "portrait height is not a number"));
}

}  // namespace
