/*
 * Covers rich text built in two layers: a formatter that wraps a number in sign, brackets, size,
 * colour and sprite tags, and a component that shows a main value with an optional modifier on one
 * or two labels. The formatter caches its decorated template and rebuilds it only when a setting
 * really changes. Component tests share a static format object that supplies the modifier colour,
 * so it has to be set before and cleared after each of them. A final test covers the lookup of
 * format settings by key.
 */
#include "game/ui/text/FormattedText.h"

#include <gtest/gtest.h>

#include "engine/core/Templates.h"
#include "support/EngineTest.h"

namespace {

TEST(TextFormatter, BuildsTheDecoratedTemplatePieceByPiece) {
  TextFormatter f = TextFormatter::New("{0}", false, "{0}");
  // SetColor changes f and returns a copy, and SetSize then changes only that copy, so the result
  // must be assigned back or the size is lost. Single calls, as below, change f in place.
  f = f.SetColor({0, 1, 0, 1}).SetSize(100);  // each setter returns a copy: keep the chain
  f.SetBrackets();
  f.SetSign(OperatorSign::Plus);
  // The nesting is fixed whatever the order of the calls: colour outside, then size, then
  // brackets, with the sign next to the number.
  EXPECT_EQ(f.Build(20), "<color=#00FF00FF><size=100%>(+20)</size></color>");
}

TEST(TextFormatter, SignsBracketsAndSprites) {
  struct Case {
    OperatorSign sign;
    SpriteOption sprite;
    bool brackets;
    const char* expected;
  } cases[] = {
      {OperatorSign::None, SpriteOption::None, true, "(5)"},
      {OperatorSign::Divide, SpriteOption::None, false, "/5"},
      {OperatorSign::Multiply, SpriteOption::Prefix, false, "<sprite=3><color=#FF000080>x5</color>"},
      {OperatorSign::Minus, SpriteOption::Suffix, false, "<color=#FF000080>-5</color><sprite=3>"},
      {static_cast<OperatorSign>(9), SpriteOption::None, false, "5"},
  };
  for (const auto& c : cases) {
    TextFormatter f = TextFormatter::New("{0}", false, "{0}");
    f.SetSign(c.sign);
    f.SetSprite(c.sprite, 3);
    if (c.brackets) f.SetBrackets();
    if (c.sprite != SpriteOption::None) f.SetColor({1, 0, 0, 0.5f});
    EXPECT_EQ(f.Build(5), c.expected);
  }
}

TEST(TextFormatter, OnlyChangesMarkItDirty) {
  TextFormatter f = TextFormatter::New("[{0}]", false, "{0:0.0}");
  f.SetColor({0.2f, 0.4f, 0.6f, 1});
  // Each channel is scaled to 255: 0.2 gives 51 (33 in hex), 0.4 gives 102 (66) and 0.6 gives 153
  // (99). 1.25 is rounded up to 1.3. Building also clears the dirty flag.
  EXPECT_EQ(f.Build(1.25), "[<color=#336699FF>1.3</color>]");
  EXPECT_FALSE(f.IsDirty());
  // The difference of 1e-6 squares to about 1e-12, below the limit, so this counts as the same
  // colour.
  f.SetColor({0.2f, 0.4f, 0.6f + 1e-6f, 1});  // within 1e-10 squared
  f.SetValueTemplate("{0:0.0}");
  f.SetSign(OperatorSign::None);
  EXPECT_FALSE(f.IsDirty());
  f.SetSign(OperatorSign::Plus);
  EXPECT_TRUE(f.IsDirty());
}

class FormattedTextTest : public testing_support::EngineTest {
 protected:
  // Builds the component from a prefab, with its labels assigned by the builder. Without a second
  // label, the modifier is appended to the value's own text.
  FormattedText* Make(bool twoLabels, bool brackets = true) {
    engine::Prefab prefab{"Stat", [&, twoLabels, brackets](engine::GameObject& root) {
                            auto* value = engine::GameObject::Create("Value", &root.GetTransform())
                                              ->AddComponent<engine::Text>();
                            auto* text = root.AddComponent<FormattedText>();
                            text->_valueTxt = value;
                            text->_useBrackets = brackets;
                            text->_baseTemplate = "Power {0}";
                            if (twoLabels)
                              text->_modifierTxt =
                                  engine::GameObject::Create("Mod", &root.GetTransform())->AddComponent<engine::Text>();
                          }};
    return engine::Instantiate<FormattedText>(prefab);
  }
  void SetUp() override {
    EngineTest::SetUp();
    format.UpgradeColor = {0, 1, 0, 1};
    // The static pointer refers to a member of this fixture, so TearDown must reset it before the
    // fixture is destroyed.
    FormattedText::SetStatFormat(&format);
  }
  void TearDown() override {
    FormattedText::SetStatFormat(nullptr);
    EngineTest::TearDown();
  }
  FormatSO format;
};

TEST_F(FormattedTextTest, OneLabelShowsTheModifierAfterTheValue) {
  FormattedText* text = Make(false);
  text->SetMainValue(10);
  EXPECT_EQ(text->_valueTxt->GetText(), "Power 10");
  text->SetModifierValue(20, true, OperatorSign::Plus);
  EXPECT_EQ(text->_valueTxt->GetText(), "Power 10<color=#00FF00FF><size=100%>(+20)</size></color>");
  // Only the number differs from the last call, so the cached template is used again and the
  // formatter stays unmarked.
  text->SetModifierValue(25, true, OperatorSign::Plus);
  EXPECT_FALSE(text->Formatter().IsDirty());  // redrawn without rebuilding
  EXPECT_EQ(text->_valueTxt->GetText(), "Power 10<color=#00FF00FF><size=100%>(+25)</size></color>");
  // Passing false removes the modifier and leaves the main text as it was.
  text->SetModifierValue(25, false, OperatorSign::Plus);
  EXPECT_EQ(text->_valueTxt->GetText(), "Power 10");
}

TEST_F(FormattedTextTest, TwoLabelsSplitValueAndModifier) {
  FormattedText* text = Make(true, false);
  text->SetMainValue(10);
  text->SetModifierValue(3, true, OperatorSign::Minus);
  EXPECT_EQ(text->_valueTxt->GetText(), "Power 10");
  // The upgrade colour is used for a minus sign too; the sign does not choose the colour.
  EXPECT_EQ(text->_modifierTxt->GetText(), "<color=#00FF00FF><size=100%>-3</size></color>");
}

TEST_F(FormattedTextTest, AValueTextWithBracesIsNotFormattedAgain) {
  FormattedText* text = Make(false);
  // The value contains placeholders itself. They must come out as plain text, both now and when a
  // modifier is appended, so finished text may not go through formatting a second time.
  text->SetMainValue("{1} and {0}");
  EXPECT_EQ(text->_valueTxt->GetText(), "Power {1} and {0}");
  text->SetModifierValue(1, true, OperatorSign::Plus);
  EXPECT_EQ(text->_valueTxt->GetText(), "Power {1} and {0}<color=#00FF00FF><size=100%>(+1)</size></color>");
}

TEST_F(FormattedTextTest, AnEmptyTemplateKeepsTheOldOneButReplacesTheModifierTemplate) {
  FormattedText* text = Make(true, false);
  // The empty base template is ignored and "Power {0}" stays. The new modifier template applies to
  // the modifier only: 2.5 becomes "2.5%", while the main value remains "4" and not "4.0".
  text->SetTemplates("", true, "{0:0.0}%");
  text->SetMainValue(4);
  text->SetModifierValue(2.5, true, OperatorSign::None);
  EXPECT_EQ(text->_valueTxt->GetText(), "Power 4");
  EXPECT_EQ(text->_modifierTxt->GetText(), "<color=#00FF00FF><size=100%>2.5%</size></color>");
}

TEST(FormatSOTest, MissingKeysFailAndNamesComeFromTheSettings) {
  FormatSO so;
  so.Formats["Attack"] = FormatSettings{"Attack Power", "", "ATK"};
  EXPECT_EQ(so["Attack"].GetName(true), "ATK");
  EXPECT_EQ(so["Attack"].GetName(false), "Attack Power");
  // Unlike a standard map, indexing with a missing key throws instead of adding an empty entry.
  EXPECT_THROW(so["Speed"], engine::KeyNotFound);
}

}  // namespace
