// A scripted shop-and-board session over three fights: the player buys what
// the coins allow (merging into an identical board gear when there is one),
// rerolls once, sells a gear, and fights; the board and the coins after it
// are the same on every run.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/log/Log.h"
#include "game/battle/board/GearController.h"
#include "game/battle/board/GearGridController.h"
#include "game/battle/board/GearInputController.h"
#include "game/battle/board/GearPeg.h"
#include "game/battle/board/headless/HeadlessBoardRun.h"
#include "game/battle/flow/GameProgressManager.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/battle/flow/GameWorldStatsManager.h"
#include "game/battle/shop/PurchaseShopController.h"
#include "game/battle/shop/ShopBattleStart.h"
#include "game/battle/shop/headless/HeadlessShopScene.h"

namespace {

using State = GameStateManager::GameState;

class Session {
 public:
  explicit Session(uint32_t seed) : headless("Board/Grids/Default", 2, seed), board(headless.board) {
    scene = std::make_unique<HeadlessShopScene>(std::vector<std::string>{"GearCaveman", "GearArrow", "GearSpartan"},
                                                seed);
    scene->stats->SetCoins(40);
    ShopBattleStart::Reset();
    Frame();
  }
  // The scene's objects go with the engine's reset; its loadout must outlive them.
  ~Session() { engine::ResetEngine(); }

  // What the session ends with: every peg's gear and power, the coins, and the moves made.
  std::string Play() {
    for (int32_t fight = 0; fight < 3; ++fight) {
      scene->progress->FightIndex = fight;
      headless.states->SetGameState(State::Store);
      scene->shop->Open({});
      Frame();
      BuyWhatTheCoinsAllow();
      if (fight == 1 && scene->stats->Coins() >= scene->shop->CurrentRerollCost()) {
        scene->shop->TryReroll();
        ++rerolls;
        BuyWhatTheCoinsAllow();
      }
      if (fight == 2) SellCheapest();
      scene->shop->Close(true);
      headless.states->SetGameState(State::Combat);
      Frames(300);
      scene->stats->IncrementCoins(30);  // the fight's payout
    }
    std::ostringstream out;
    for (int32_t column = 0; column < board->NumberColumns(); ++column)
      for (int32_t row = 0; row < board->NumberRows(); ++row)
        if (GearPeg* peg = board->PegAt(column, row); peg && peg->GearDisplay && !peg->GearDisplay->Static)
          out << column << "," << row << "=" << peg->GearDisplay->ScriptableGearId << "@"
              << peg->GearDisplay->Power() << " ";
    out << "| coins " << scene->stats->Coins() << " bought " << bought << " merged " << merged << " sold " << sold
        << " rerolls " << rerolls;
    return out.str();
  }

 private:
  void Frame() { headless.Frame(); }
  void Frames(int32_t count) { headless.Frames(count); }
  static engine::Vector2 At(const engine::Component& object) {
    const engine::Vector3 at = object.GetTransform().Position();
    return {at.x, at.y};
  }
  void Drag(GearController& gear, engine::Vector2 to) {
    scene->input->PointerPressed(At(gear));
    scene->input->PointerMoved(to);
    Frames(10);
    scene->input->PointerReleased(to);
    Frames(20);
  }
  // The board gear an offered gear would merge into, else the first free peg.
  bool DropTarget(const GearController& offered, engine::Vector2& to) {
    GearPeg* freePeg = nullptr;
    for (int32_t column = 0; column < board->NumberColumns(); ++column)
      for (int32_t row = 0; row < board->NumberRows(); ++row) {
        GearPeg* peg = board->PegAt(column, row);
        if (!peg) continue;
        if (GearController* there = peg->GearDisplay; there && GearController::EvaluateMerge(offered, *there)) {
          to = At(*peg);
          return true;
        }
        if (!peg->GearDisplay && !peg->Locked && !freePeg) freePeg = peg;
      }
    if (freePeg) to = At(*freePeg);
    return freePeg;
  }
  void BuyWhatTheCoinsAllow() {
    for (GearController* offered : scene->shop->GetCurrentGearsInSlots()) {
      engine::Vector2 to;
      if (!offered || offered->CurrentCost > scene->stats->Coins() || !DropTarget(*offered, to)) continue;
      const int32_t freeBefore = board->GetFreeSpaceCount();
      Drag(*offered, to);
      ++bought;
      if (board->GetFreeSpaceCount() == freeBefore) ++merged;
    }
  }
  void SellCheapest() {
    GearController* cheapest = nullptr;
    board->ForEachGear([&](GearController* gear) {
      if (gear && !gear->Static && (!cheapest || gear->GearData.Cost < cheapest->GearData.Cost)) cheapest = gear;
    });
    if (!cheapest) return;
    Drag(*cheapest, {7, 0});
    ++sold;
  }

  HeadlessBoard headless;
  GearGridController* board;
  std::unique_ptr<HeadlessShopScene> scene;
  int32_t bought = 0, merged = 0, sold = 0, rerolls = 0;
};

TEST(ShopSessionTest, ThreeFightsOfBuyingMergingSellingAndRerollingEndTheSameOnEveryRun) {
  engine::Log::SetConsoleEnabled(false);
  const std::string first = Session(11).Play();
  const std::string second = Session(11).Play();
  EXPECT_EQ(first, second);
  EXPECT_NE(first, Session(12).Play());
  // Pinned: a change of the shop's or the board's draws changes this knowingly.
  EXPECT_EQ(first,
            "0,1=GearArrow@100 0,2=GearProductionTwo@100 0,3=GearProductionTwo@100 1,0=GearArrow@100 "
            "1,1=GearProductionOne@100 1,2=GearCaveman@100 | coins 35 bought 9 merged 2 sold 1 rerolls 1");
}

}  // namespace
