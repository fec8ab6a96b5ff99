// The live-ops utilities: currency signs, week-day numbering, image tables
// with their fall-back, and the one-after-the-other action queue.
#include <vector>

#include "engine/io/Preferences.h"
#include "game/liveops/sdk/ActionQueue.h"
#include "game/liveops/sdk/CurrencyHelper.h"
#include "game/liveops/sdk/DayOfWeekUtility.h"
#include "game/liveops/sdk/SpriteDictionarySO.h"
#include "support/EngineTest.h"

namespace {

// These tests call each small utility directly and compare what comes back. The currency and
// week-day cases are plain look-ups that need no set-up. The sprite tables run on the engine
// fixture, because part of what they promise is a line in the captured log. The queue gets lambdas
// that push their own number, so `ran` shows which actions have started and in what order.
TEST(CurrencyHelper, KnownUpperCaseCodesGiveTheirSignAndAnythingElseComesBack) {
  const struct {
    // JPY and CNY share one sign, so a sign cannot be turned back into its code.
    const char* code;
    const char* sign;
  } cases[] = {{"EUR", "€"}, {"JPY", "¥"}, {"CNY", "¥"}, {"BRL", "R$"}, {"GBP", "£"},
               {"usd", "usd"}, {"CHF", "CHF"}, {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(CurrencyHelper::GetCurrencyCharacter(c.code), c.sign) << c.code;
}

// Both 0 and 7 are read as Sunday but only 7 is written, so 0 does not survive a round trip: 0
// becomes Sunday, which becomes 7.
TEST(DayOfWeekUtility, SundayIsSevenOnlyInTheSundayLastNumbering) {
  EXPECT_EQ(DayOfWeekUtility::ToInt(engine::DayOfWeek::Sunday), 7);
  EXPECT_EQ(DayOfWeekUtility::ToInt(engine::DayOfWeek::Monday), 1);
  EXPECT_EQ(DayOfWeekUtility::ToInt(engine::DayOfWeek::Saturday), 6);
  EXPECT_EQ(DayOfWeekUtility::ToDayOfWeek(7), engine::DayOfWeek::Sunday);
  EXPECT_EQ(DayOfWeekUtility::ToDayOfWeek(0), engine::DayOfWeek::Sunday);
  EXPECT_EQ(DayOfWeekUtility::ToDayOfWeek(3), engine::DayOfWeek::Wednesday);
}

class SpriteDictionaryTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Preferences::SetInt("OrvaneLogLevel2", 3);  // the debug lines pass
  }
};

TEST_F(SpriteDictionaryTest, AnIdIsFoundWhateverItsCaseElseTheDefaultEntryServes) {
  // An entry is {sprite, id}. "Blank" has an id but no sprite, which logs another message than a
  // missing id and still ends at the default.
  SpriteDictionarySO table{"Badges", {{"Icons/Gem", "Gem"}, {"", "Blank"}, {"Icons/Default", "default"}}};
  EXPECT_EQ(table.GetSpriteById("gem"), "Icons/Gem");
  EXPECT_EQ(table.GetSpriteById("coin"), "Icons/Default");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "Img id: coin not found in the dictionary. Using default sprite."));
  EXPECT_EQ(table.GetSpriteById("blank"), "Icons/Default");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "Img id: blank found in dictionary but the sprite is null."));
  EXPECT_EQ(table.GetSpriteById(""), "Icons/Default");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "The id:  is empty. Using default sprite."));

  SpriteDictionarySO onlyDefault{"Items", {{"Icons/Default", "default"}}};
  EXPECT_EQ(onlyDefault.GetSpriteById("anything"), "Icons/Default");
  // Here "default" is found as an ordinary id, while the fall-back for "gem" compares the spelling
  // exactly and misses "Default".
  SpriteDictionarySO wrongCase{"Items", {{"Icons/Default", "Default"}}};
  EXPECT_EQ(wrongCase.GetSpriteById("default"), "Icons/Default") << "a look-up ignores case";
  EXPECT_EQ(wrongCase.GetSpriteById("gem"), std::nullopt) << "the fall-back must be spelled \"default\"";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "Img id: gem not found in the dictionary. Default sprite not found."));
}

TEST_F(SpriteDictionaryTest, AnEmptyTableAnswersNothingWithAnError) {
  const SpriteDictionarySO empty{"Popups", {}};
  EXPECT_EQ(empty.GetSpriteById("gem"), std::nullopt);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No images found in the dictionary Popups. Please add some images."));
}

TEST(ActionQueue, AnActionWaitsUntilTheOneBeforeItHasFinished) {
  ActionQueue queue;
  std::vector<int> ran;
  // Returning from the lambda does not finish an action; only InvokeNext does, so 1 still counts
  // as running below.
  queue.EnqueueAction([&] { ran.push_back(1); });
  EXPECT_EQ(ran, (std::vector<int>{1})) << "an idle queue runs the action at once";
  queue.EnqueueAction([&] { ran.push_back(2); });
  queue.EnqueueAction([&] {
    ran.push_back(3);
    queue.InvokeNext();  // finishes at once
  });
  queue.EnqueueAction([&] { ran.push_back(4); });
  EXPECT_EQ(ran, (std::vector<int>{1}));
  queue.InvokeNext();
  EXPECT_EQ(ran, (std::vector<int>{1, 2}));
  // Ends 2 and starts 3, which calls InvokeNext from inside itself and so starts 4 within this one
  // call.
  queue.InvokeNext();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
  // Without this call 4 would still count as running and 5 would wait.
  queue.InvokeNext();  // the last finished: idle again
  queue.EnqueueAction([&] { ran.push_back(5); });
  EXPECT_EQ(ran.back(), 5);
}

}  // namespace
