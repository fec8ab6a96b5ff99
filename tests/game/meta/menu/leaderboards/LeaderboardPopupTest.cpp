// The leaderboard popup over a scripted provider: the podium, the recycled
// lines, the medals, the own line, names shown as plain text, and answers
// that come after the popup closed.
#include "game/meta/menu/leaderboards/LeaderboardPopup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "engine/async/TaskCompletionSource.h"
#include "game/meta/menu/leaderboards/LeaderboardTemplates.h"
#include "game/ui/screens/PopupData.h"
#include "support/EngineTest.h"

namespace {

using CairnHttp::PlayerData;
using engine::LogLevel;

// Answers when the test says.
class ScriptedProvider final : public ILeaderboardItemsProvider {
 public:
  // Suspends until a test completes top with a value or an exception, so the test picks the frame
  // in which the list arrives. A set exception is thrown again out of this co_await and reaches
  // the popup through the returned task. The own entry below has its own source and can be
  // answered earlier, later or not at all.
  engine::Task<std::vector<PlayerData>> GetPlayerDataAsync() override { co_return co_await top.GetTask(); }
  engine::Task<PlayerData> GetLocalPlayerDataAsync() override { co_return co_await own.GetTask(); }
  engine::TaskCompletionSource<std::vector<PlayerData>> top;
  engine::TaskCompletionSource<PlayerData> own;
};

PlayerData Player(const std::string& id, const std::string& name, int points, int rank) {
  PlayerData data;
  data.UserId = id;
  data.DisplayName = name;
  data.Points = points;
  data.PositionInRanking = rank;
  return data;
}

// Returns the index of the active medal image, or -1 when no medal is active. A second active
// medal fails the expectation but does not stop the loop, so the last active index is what comes
// back.
int ShownMedal(const LeaderboardLineEntry& line) {
  int shown = -1;
  for (size_t i = 0; i < line._medalsAndColors.size(); ++i)
    if (line._medalsAndColors[i].MedalImage->GetGameObject().ActiveSelf()) {
      EXPECT_EQ(shown, -1) << "one medal at a time";
      shown = static_cast<int>(i);
    }
  return shown;
}

class LeaderboardPopupTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Neither source is answered in this method, so each test starts with an open popup that still
    // waits for both the list and the own entry.
    StartPlayer();
    popup = engine::Instantiate<LeaderboardPopup>(LeaderboardTemplates::Popup().prefab);
    popup->Open(std::make_shared<TypedPopupData<LeaderboardPopup>>());
    auto owned = std::make_unique<ScriptedProvider>();
    // A borrowed pointer, taken before the move below hands the provider to the popup. Tests may
    // use it only while the popup keeps the provider alive.
    provider = owned.get();
    popup->Initialize(std::move(owned), {"boss_killed_leaderboard", 50, "tab_bosses", "icon_boss"}, mine);
  }
  // In element order.
  std::vector<LeaderboardLineEntry*> ShownLines() const {
    std::vector<ScrollElement> shown = popup->_scrollLayout->ScrollElements();
    // Sorted by Index, so a test need not care in which order the layout holds its recycled cells.
    // Position 0 is the first line on show, which after scrolling is no longer entry 0 of the
    // list.
    std::sort(shown.begin(), shown.end(), [](const ScrollElement& a, const ScrollElement& b) { return a.Index < b.Index; });
    std::vector<LeaderboardLineEntry*> lines;
    for (const ScrollElement& e : shown) lines.push_back(e.Rect->GetComponent<LeaderboardLineEntry>());
    return lines;
  }

  // Rank 2 fits the two-entry list of the first test, where Rival_1 holds rank 1.
  PlayerData mine = Player("me", "Me_1234", 4, 2);
  LeaderboardPopup* popup = nullptr;
  ScriptedProvider* provider = nullptr;
};

TEST_F(LeaderboardPopupTest, TwoEntriesFillTwoPodiumPlacesTwoLinesAndTheOwnRank) {
  EXPECT_EQ(popup->_bottomLine->_playerNameText->GetText(), "Me_1234") << "the own line waits with the profile";
  EXPECT_EQ(popup->_bottomLine->_playerScoreText->GetText(), "...");
  // Two entries for three podium places: the third place has to fall back to a dash for both name
  // and value.
  provider->top.SetResult({Player("r", "Rival_1", 9, 1), mine});
  Frames(2);
  ASSERT_EQ(popup->_podiumSlots.size(), 3u);
  EXPECT_EQ(popup->_podiumSlots[0].NameText->GetText(), "Rival_1");
  EXPECT_EQ(popup->_podiumSlots[0].ValueText->GetText(), "9");
  EXPECT_EQ(popup->_podiumSlots[1].NameText->GetText(), "Me_1234");
  EXPECT_EQ(popup->_podiumSlots[2].NameText->GetText(), "-");
  EXPECT_EQ(popup->_podiumSlots[2].ValueText->GetText(), "-");
  std::vector<LeaderboardLineEntry*> lines = ShownLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]->_playerNameText->GetText(), "Rival_1");
  EXPECT_EQ(lines[0]->_rankText->GetText(), "1");
  EXPECT_EQ(lines[0]->_statIconImage->sprite, "icon_boss");
  EXPECT_EQ(lines[1]->_playerNameText->GetText(), "Me_1234") << "the player is in the list and in the own line";

  // The list alone left the own line's score waiting. Only this second answer brings rank and
  // score.
  provider->own.SetResult(mine);
  Frames(2);
  EXPECT_EQ(popup->_bottomLine->_rankText->GetText(), "2");
  EXPECT_EQ(popup->_bottomLine->_playerScoreText->GetText(), "4");
  // Ranks count from one and medals from zero, so rank 2 shows the medal at index 1.
  EXPECT_EQ(ShownMedal(*popup->_bottomLine), 1);
  EXPECT_TRUE(popup->IsFilled());
  popup->_okButton->Press();
  EXPECT_FALSE(popup->IsOpen());
}

TEST_F(LeaderboardPopupTest, AnotherPlayersMarkupNameIsShownAsPlainText) {
  provider->top.SetResult({Player("x", "<b>x</b><size=500>", 3, 1)});
  Frames(2);
  // A name appears in two places, the podium and the line, and each has its own text object. Rich
  // text has to be off in both, or the tags in a player's name would restyle the popup.
  for (engine::Text* text : {popup->_podiumSlots[0].NameText.Get(), ShownLines().at(0)->_playerNameText.Get()}) {
    EXPECT_EQ(text->GetText(), "<b>x</b><size=500>");
    EXPECT_FALSE(text->richText);
  }
}

TEST_F(LeaderboardPopupTest, MedalsFollowThePlaceAndTheLastStylesEveryLowerPlace) {
  LeaderboardLineEntry& line = *popup->_bottomLine;
  ASSERT_EQ(line._medalsAndColors.size(), 4u);
  // Each pair is a position counted from zero and the medal expected for it. With four medal
  // entries, positions 0 to 2 have one each, while 3, 7 and 400 all end at the last index, 3.
  const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {7, 3}, {400, 3}};
  for (auto [index, medal] : cases) {
    line.SetPosition(index);
    EXPECT_EQ(ShownMedal(line), medal) << index;
    EXPECT_EQ(line._halftoneImage->color, line._medalsAndColors[static_cast<size_t>(medal)].HalfToneColor);
  }
  line.SetPosition(-1);  // a player without rank keeps the look the line had
  // The loop ended with position 400, so medal 3 is the look that has to stay. A fallback to the
  // first medal or to none would show here.
  EXPECT_EQ(ShownMedal(line), 3);
  line._medalsAndColors.clear();
  line.SetPosition(0);  // no medal entry at all: nothing to index
}

TEST_F(LeaderboardPopupTest, AFailedTopListIsLoggedAndClosesThePopup) {
  // The own entry is never answered in this test, so the popup has to log and close on the failed
  // list alone.
  provider->top.SetException(std::make_exception_ptr(std::runtime_error("Failed to fetch top leaderboard")));
  Frames(2);
  EXPECT_FALSE(popup->IsOpen());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Failed to initialize leaderboard: Failed to fetch top leaderboard"));
}

TEST_F(LeaderboardPopupTest, AnAnswerAfterThePopupClosedTouchesNothing) {
  popup->_okButton->Press();
  provider->top.SetResult({Player("r", "Rival_1", 9, 1)});
  Frames(2);
  // The popup is closed but its object still exists, so its texts can be read to show that the
  // late list was not written into them.
  EXPECT_EQ(popup->_podiumSlots[0].NameText->GetText(), "") << "the closed popup is left as it was";
  EXPECT_TRUE(popup->_scrollLayout->ScrollElements().empty());

  // And one arriving after the popup is gone.
  auto* second = engine::Instantiate<LeaderboardPopup>(LeaderboardTemplates::Popup().prefab);
  second->Open(std::make_shared<TypedPopupData<LeaderboardPopup>>());
  auto owned = std::make_unique<ScriptedProvider>();
  ScriptedProvider* late = owned.get();
  // The provider belongs to the popup and may go with it, so the test keeps its own copy of the
  // source to answer through.
  engine::TaskCompletionSource<std::vector<PlayerData>> top = late->top;
  second->Initialize(std::move(owned), {"boss_killed_leaderboard", 50, "tab_bosses", "icon_boss"}, std::nullopt);
  engine::Object::Destroy(&second->GetGameObject());
  // These frames let the destruction take effect before the answer, and the frames after it give a
  // waiting continuation its chance to run. Nothing is asserted afterwards: the test passes if
  // nothing reaches into the destroyed popup.
  Frames(2);
  top.SetResult({Player("r", "Rival_1", 9, 1)});
  Frames(2);
}

TEST_F(LeaderboardPopupTest, AHundredEntriesUseAtMostTwelveLines) {
  std::vector<PlayerData> hundred;
  // Entry i has 100 - i points and rank i + 1, so the last one, P_99, has 1 point and rank 100.
  for (int i = 0; i < 100; ++i) hundred.push_back(Player("p" + std::to_string(i), "P_" + std::to_string(i), 100 - i, i + 1));
  provider->top.SetResult(hundred);
  Frames(2);
  EXPECT_EQ(popup->Entries().size(), 100u);
  // Lines on show plus hidden cells kept for reuse give the number of lines in the pool.
  size_t lines = popup->_scrollLayout->ScrollElements().size() + popup->_scrollLayout->HiddenCells().size();
  EXPECT_LE(lines, 12u);
  popup->_scrollLayout->_scrollRect->SetVerticalNormalizedPosition(0);
  Frames(1);
  EXPECT_EQ(ShownLines().back()->_playerNameText->GetText(), "P_99");

  // Opened again with three entries: the same pool of lines shows them.
  popup->Close();
  popup->Open(std::make_shared<TypedPopupData<LeaderboardPopup>>());
  auto owned = std::make_unique<ScriptedProvider>();
  // Answered before Initialize is called, so this also covers a provider whose list is ready at
  // once.
  owned->top.SetResult({Player("a", "A_1", 3, 1), Player("b", "B_2", 2, 2), Player("c", "C_3", 1, 3)});
  popup->Initialize(std::move(owned), {"boss_killed_leaderboard", 50, "tab_bosses", "icon_boss"}, mine);
  Frames(2);
  // The list was left scrolled to its end, so it goes back to the top before the three lines are
  // read.
  popup->_scrollLayout->_scrollRect->SetVerticalNormalizedPosition(1);
  Frames(1);
  ASSERT_EQ(ShownLines().size(), 3u);
  EXPECT_EQ(ShownLines()[2]->_playerNameText->GetText(), "C_3");
  // The count was taken before the scroll and the reopening, so equality shows that neither of
  // them changed the size of the pool.
  EXPECT_EQ(popup->_scrollLayout->ScrollElements().size() + popup->_scrollLayout->HiddenCells().size(), lines);
  // Initialize ran twice on this popup, but with a Close and an Open between, which must not be
  // reported as a repeated call.
  EXPECT_FALSE(log.Contains(LogLevel::Error, "called twice"));
}

}  // namespace
