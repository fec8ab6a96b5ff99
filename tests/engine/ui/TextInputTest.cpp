/*
 * Covers text entry into InputField and selection in Dropdown. The first test feeds strings to
 * fields of different content types and compares what they keep. The other two follow a control
 * from inactive, where input has no effect, through a tap that focuses or opens it, to the Submit
 * or Select that closes it again. They record the events in a vector, so that missing, extra or
 * misordered calls show up in one comparison.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiFixture.h"

using namespace engine;

namespace {

class TextInputTest : public testing_support::UiTest {};

TEST_F(TextInputTest, AnInputFieldKeepsOnlyWhatItsContentTypeAccepts) {
  // A limit of 0 means none: the nine characters of the first case are all kept.
  struct Case {
    InputField::ContentType type;
    int32_t limit;
    std::string typed, kept;
  };
  // Characters are judged against what was kept so far: a minus counts only in front, so "-12a-3"
  // gives "-123", and a second point is dropped, so "50.00.5x" gives "50.005". A four-byte UTF-8
  // character takes two units, so after "a" it would pass a limit of 2 and is dropped whole.
  const Case cases[] = {
      {InputField::ContentType::Standard, 0, "Hi there!", "Hi there!"},
      {InputField::ContentType::Standard, 4, "Hi there!", "Hi t"},
      {InputField::ContentType::IntegerNumber, 0, "-12a-3", "-123"},
      {InputField::ContentType::DecimalNumber, 0, "50.00.5x", "50.005"},
      {InputField::ContentType::Alphanumeric, 0, "a_b c1", "abc1"},
      // The limit counts characters (UTF-16 units), not bytes, and cuts none in half.
      {InputField::ContentType::Standard, 4, "\xC3\x9Cmit_\xEF\xBC\x97", "\xC3\x9Cmit"},
      {InputField::ContentType::Standard, 3, "\xD0\x90\xD0\x91\xD0\x92\xD0\x93", "\xD0\x90\xD0\x91\xD0\x92"},
      {InputField::ContentType::Standard, 2, "a\xF0\x9F\x98\x80", "a"},
      {InputField::ContentType::Alphanumeric, 0, "a\xC3\x9C" "1", "a1"},
  };
  for (const Case& c : cases) {
    auto* field = ImageAt("field", &Root(), {}, {300, 80})->AddComponent<InputField>();
    field->contentType = c.type;
    field->characterLimit = c.limit;
    // Type() is ignored without focus. The fields of earlier cases still lie at the same place, so
    // this one is activated directly and not by a tap.
    field->ActivateInputField();
    field->Type(c.typed);
    EXPECT_EQ(field->GetText(), c.kept) << c.typed;
  }
}

TEST_F(TextInputTest, EditingStartsWithAClickAndEndsWithSubmitOrFocusLoss) {
  GameObject* go = ImageAt("field", &Root(), {}, {300, 80});
  auto* field = go->AddComponent<InputField>();
  field->textComponent = Box("text", &go->GetTransform(), {}, {300, 80})->AddComponent<Text>();
  field->contentType = InputField::ContentType::Password;
  std::vector<std::string> trace;
  Subscription a = field->onValueChanged.Subscribe([&](const std::string& t) { trace.push_back("changed " + t); });
  Subscription b = field->onSubmit.Subscribe([&](const std::string& t) { trace.push_back("submit " + t); });
  Subscription c = field->onEndEdit.Subscribe([&](const std::string& t) { trace.push_back("end " + t); });
  field->Type("x");
  EXPECT_TRUE(trace.empty()) << "not focused";
  EventSystem::Tap(Screen(0, 0));
  Frame();
  field->Type("ab");
  // The mask is for display only: the events below carry the real text.
  EXPECT_EQ(field->textComponent->GetText(), "**");
  field->Submit();
  // One Type() call gives one change event, however many characters it holds, and submitting also
  // ends the edit, in that order. The "x" typed before the focus has left nothing behind.
  EXPECT_EQ(trace, (std::vector<std::string>{"changed ab", "submit ab", "end ab"}));
  EXPECT_FALSE(field->IsFocused());
}

TEST_F(TextInputTest, ADropdownSelectsFromItsOpenList) {
  GameObject* go = ImageAt("dropdown", &Root(), {}, {300, 80});
  auto* dropdown = go->AddComponent<Dropdown>();
  dropdown->captionText = Box("caption", &go->GetTransform(), {}, {300, 80})->AddComponent<Text>();
  dropdown->AddOptions(std::vector<std::string>{"Any", "Common", "Rare"});
  // The first option is shown without any selection, as the value starts at 0.
  EXPECT_EQ(dropdown->captionText->GetText(), "Any");
  std::vector<int32_t> values;
  Subscription s = dropdown->onValueChanged.Subscribe([&](int32_t v) { values.push_back(v); });
  dropdown->Select(2);
  EXPECT_TRUE(values.empty()) << "the list is closed";
  EventSystem::Tap(Screen(0, 0));
  Frame();
  EXPECT_TRUE(dropdown->IsExpanded());
  // Past the end: with three options 9 becomes index 2, and the list closes as for a valid choice.
  dropdown->Select(9);
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(dropdown->Value(), 2) << "clamped to the options";
  EXPECT_EQ(dropdown->captionText->GetText(), "Rare");
  dropdown->SetValueWithoutNotify(0);
  dropdown->ClearOptions();
  // Only the selection was reported; neither the silent reset to 0 nor clearing the options added
  // a value.
  EXPECT_EQ(values, (std::vector<int32_t>{2}));
  EXPECT_EQ(dropdown->captionText->GetText(), "");
}

}  // namespace
