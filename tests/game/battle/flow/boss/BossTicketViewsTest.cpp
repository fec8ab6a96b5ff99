/*
 * Checks the two places where a player reads the ticket state: the balance text and the restore
 * countdown. The fixture starts the boss mode with 30 tickets, below the cap of 35, and a claim
 * time of now, so no catch-up is paid and a full 15-minute timer runs.
 */
#include "game/battle/flow/boss/BossTicketViews.h"

#include <gtest/gtest.h>

#include "game/battle/flow/boss/BossTestSupport.h"
#include "game/core/time/Realtime.h"

namespace {

class BossTicketViewsTest : public boss_test::BossContextTest {
 protected:
  void SetUp() override {
    BossContextTest::SetUp();
    Save().FirstTimePlaying = true;
    Save().LastTimeBossWon = Realtime::UtcNow().Ticks();
    SetTickets(30);
    StartBossMode();
  }
};

TEST_F(BossTicketViewsTest, TheBalanceIsWrittenAgainstTheCapOnlyBelowIt) {
  const CurrencyViewTicketFormatter formatter;
  EXPECT_EQ(formatter.Format("12", 12), "12/35");
  EXPECT_EQ(formatter.Format("35", 35), "35");
  EXPECT_EQ(formatter.Format("40", 40), "40");
}

TEST_F(BossTicketViewsTest, TheCountdownShowsBelowTheCapAndFollowsTheRestoreTimer) {
  engine::GameObject* object = engine::GameObject::Create("RestoreTimer");
  // Kept inactive until both fields are assigned, so the view does not become active without them.
  object->SetActive(false);
  auto* view = object->AddComponent<BossModeRestoreTimer>();
  view->_timerText = object->AddComponent<engine::Text>();
  view->_canvasGroup = object->AddComponent<engine::CanvasGroup>();
  object->SetActive(true);
  view->Initialize();
  EXPECT_EQ(view->_canvasGroup->alpha, 1.0f);
  const std::string text = view->_timerText->GetText();
  ASSERT_GE(text.size(), 6u);
  EXPECT_EQ(text.substr(text.size() - 6), " 15:00");
  // 61 seconds off 15:00 leaves 13:59, which also crosses a minute boundary.
  Frames(61, 1.0);
  EXPECT_EQ(view->_timerText->GetText().substr(text.size() - 6), " 13:59");
  currencies->Add(ItemNames::BossModeTicket, 5);
  EXPECT_EQ(view->_canvasGroup->alpha, 0.0f) << "at the cap";
}

}  // namespace
