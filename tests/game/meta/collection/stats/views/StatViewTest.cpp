// The text of one display stat: names and templates from the stat format
// asset, percentages times 100, and gains coloured by their sign.
#include <gtest/gtest.h>

#include "engine/core/Templates.h"
#include "game/meta/collection/stats/views/StatView.h"
#include "support/EngineTest.h"

namespace {

using Gameplay::Stats::Views::StatView;

// Builds a StatView with its text and image children in code and checks the strings it writes for
// a stat's name, value and gain. The fixture fills a FormatSO and hands its address to
// FormattedText, which keeps it outside the view, so TearDown clears the pointer before the
// fixture's format is destroyed. Make instantiates and initializes the view; the tests then set
// values and read the texts.
class StatViewTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    format.UpgradeColor = {0, 1, 0, 1};
    format.DowngradeColor = {1, 0, 0, 1};
    // The key is the stat's enum name; Initialize finds the entry for StatNames::CRIT_CHANCE
    // through it.
    format.Formats["CRIT_CHANCE"] = FormatSettings{.LongName = "Critical chance", .Acronym = "CRIT", .Icon = "Crit",
                                                   .RoundValue = true, .IsPercentage = true, .ValueFormat = "{0}%"};
    format.Formats["DAMAGE"] = FormatSettings{.LongName = "Damage", .Acronym = "DMG", .ValueFormat = "{0}"};
    FormattedText::SetStatFormat(&format);
  }
  void TearDown() override {
    FormattedText::SetStatFormat(nullptr);
    EngineTest::TearDown();
  }
  StatView* Make(StatNames stat, bool acronym = false) {
    // The child fields are filled while the prefab is built, so they exist when Initialize writes
    // the name and icon.
    engine::Prefab prefab{"Stat", [acronym](engine::GameObject& root) {
                            auto* view = root.AddComponent<StatView>();
                            view->_valueTxt =
                                engine::GameObject::Create("Value", &root.GetTransform())->AddComponent<engine::Text>();
                            view->_modifierTxt =
                                engine::GameObject::Create("Gain", &root.GetTransform())->AddComponent<engine::Text>();
                            view->_name =
                                engine::GameObject::Create("Name", &root.GetTransform())->AddComponent<engine::Text>();
                            view->_icon =
                                engine::GameObject::Create("Icon", &root.GetTransform())->AddComponent<engine::Image>();
                            view->_useAcronym = acronym;
                          }};
    StatView* view = engine::Instantiate<StatView>(prefab);
    view->Initialize(stat);
    return view;
  }
  FormatSO format;
};

TEST_F(StatViewTest, APercentageStatShowsItsValueAndFlatGainTimesAHundred) {
  StatView* view = Make(StatNames::CRIT_CHANCE);
  EXPECT_EQ(view->_name->GetText(), "Critical chance");
  EXPECT_EQ(view->_icon->sprite, "Crit");
  view->SetValues(0.15, 0.05);
  EXPECT_EQ(view->_valueTxt->GetText(), "15%");
  // UpgradeColor {0, 1, 0, 1} is written as eight hex digits with alpha last, 00FF00FF.
  EXPECT_EQ(view->_modifierTxt->GetText(), "<color=#00FF00FF><size=100%>+5%</size></color>");
}

TEST_F(StatViewTest, NoGainHidesTheModifierAndALossTakesTheDowngradeColour) {
  StatView* view = Make(StatNames::DAMAGE, true);
  EXPECT_EQ(view->_name->GetText(), "DMG");
  view->SetValues(40, 0);
  EXPECT_EQ(view->_valueTxt->GetText(), "40");
  EXPECT_EQ(view->_modifierTxt->GetText(), "");
  view->SetValues(40, -2);
  EXPECT_EQ(view->_modifierTxt->GetText(), "<color=#FF0000FF><size=100%>-2</size></color>");
}

TEST_F(StatViewTest, APercentGainOnAPlainStatReadsAsAPercentage) {
  StatView* view = Make(StatNames::DAMAGE);
  view->SetValue(40);
  // DAMAGE is not marked as a percentage, so here the modifier's PercentAdd type alone turns 0.25
  // into +25%.
  view->SetModifier(StatModifier(0.25, StatModType::PercentAdd));
  EXPECT_EQ(view->_modifierTxt->GetText(), "<color=#00FF00FF><size=100%>+25%</size></color>");
}

TEST_F(StatViewTest, AStatTheFormatAssetLacksIsAnError) {
  // SPEED has no entry in Formats, and the error already comes out of Make, before a value is set.
  EXPECT_THROW(Make(StatNames::SPEED), engine::KeyNotFound);
}

}  // namespace
