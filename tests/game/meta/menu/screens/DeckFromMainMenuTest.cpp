// The whole game booted to its main menu: a player with a few gears opens the
// deck tab from the tab bar, equips a gear, feeds it a sacrifice and breaks a
// spare into GXP, and the saved gear file holds every change.
#include <gtest/gtest.h>

#include "engine/json/Json.h"
#include "game/app/boot/BuildList.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/CollectionRecords.h"
#include "game/data/CairnManager.h"
#include "game/data/CairnStorage.h"
#include "game/data/DataManager.h"
#include "game/data/records/ProgressRecords.h"
#include "game/items/ItemService.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/items/rewards/RewardSystem.h"
#include "game/kernel/BaseGameContext.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/collection/GearService.h"
#include "game/meta/collection/upgrade/UpgradeAnimationPopups.h"
#include "game/meta/collection/upgrade/UpgradeResultPopups.h"
#include "game/meta/collection/upgrade/UpgradeScreen.h"
#include "game/meta/collection/views/DeckBuildingScreen.h"
#include "game/meta/collection/views/DeckScreen.h"
#include "game/meta/collection/views/GearUpgradePopups.h"
#include "game/meta/menu/screens/MainMenuScreen.h"
#include "game/tutorial/support/ShippedTutorial.h"
#include "game/ui/screens/PopupSystem.h"
#include "support/EngineTest.h"

namespace {

class DeckFromMainMenuTest : public testing_support::EngineTest {
 protected:
  void TearDown() override {
    // The config object is shared by the whole process and the test switches it on, so it goes
    // back to its defaults here. Otherwise later tests would run with GXP upgrades active.
    RemoteConfigOrDefaults<GearGxpUpgradeSystem>() = GearGxpUpgradeSystem{};
    EngineTest::TearDown();
  }
  // A player back at the menu at the level the deck tab is due: its unlock
  // plays in the entry flow.
  void BootToMenu() {
    Boot::RegisterBuildList();
    StartPlayer();
    Frame();
    // The saved records are edited only once startup has completed, and before the wait for the
    // menu, so that the entry flow already sees the new values.
    ASSERT_TRUE(RunUntil([] { return BaseGameContext::Instance()->Startup().IsCompleted(); }));
    CairnManager::Instance()->GetData<GameVariables>()->FirstTutorial = true;
    CairnManager::Instance()->GetData<GameParams>()->AnalyticsTracking = 2;
    tutorial_testing::CompleteShippedTutorials();  // no lesson grants gears while the test counts them
    // Both singletons can still be null while the game is loading, so each is checked before it is
    // used. The tab is part of the condition because reaching Pregame alone doesn't prove that the
    // deck's unlock has been applied.
    ASSERT_TRUE(RunUntil([] {
      GameStateManager* states = GameStateManager::Instance();
      return states && states->CurrentGameState() == GameStateManager::GameState::Pregame && MainMenuScreen::Instance() &&
             MainMenuScreen::Instance()->IsTabUnlocked(TabId::Deck);
    }, 1200));
    gears = BaseGameContext::Get<GearService>();
    currencies = BaseGameContext::Get<Items::CurrencyService>();
  }
  // Claims through the reward path the game uses, then takes the last inventory entry. This relies
  // on a claim of one gear adding it at the end.
  GearService::GearPtr Claim(ItemNames id) {
    BaseGameContext::Get<ItemService>()->Reward().Claim(id, 1, TransactionLocation::Summon);
    return gears->Inventory()[gears->Inventory().Count() - 1];
  }
  // Gives null when no popup of this type is active, so callers assert the result before they use
  // it.
  template <class T>
  T* Active() {
    T* popup = nullptr;
    return Popup::TryGetActive(popup) ? popup : nullptr;
  }
  // The gear file as it is on disk once every queued record is written.
  engine::json::Json SavedGears() {
    // The order matters: pending records are queued first, then the writes are waited for, and
    // only then is the file read. Reading sooner could return the state before the last change.
    CairnManager::Instance()->SavePendingData();
    CairnStorage::WaitForLocalWrites();
    const CairnStorage::LocalText text = CairnManager::Instance()->Data()->Storage().ReadFromLocal("GearData");
    EXPECT_TRUE(text.json && !text.corrupt);
    // A missing or unreadable file turns into an empty object, so the caller still gets a value
    // while the expectation above reports a missing or corrupt one.
    return engine::json::Parse(text.json.value_or("{}")).value_or(engine::json::Json::object());
  }

  GearService* gears = nullptr;
  Items::CurrencyService* currencies = nullptr;
};

TEST_F(DeckFromMainMenuTest, APlayerOpensTheDeckEquipsFeedsAndBreaksAndTheGearFileHoldsEveryChange) {
  BootToMenu();
  // The player may already own gears, so the final count is measured from here instead of from
  // zero.
  const int32_t before = gears->Inventory().Count();
  auto arrow = Claim(ItemNames::GearArrow);
  auto food = Claim(ItemNames::GearBone);
  std::vector<GearService::GearPtr> spares;
  for (int i = 0; i < 9; ++i) spares.push_back(Claim(ItemNames::GearRock));
  // A large balance, so that a lack of these coins can't be what stops the purchase further down.
  currencies->GetCurrency(ItemNames::BlueCoins).Add(1e6);

  ASSERT_TRUE(MainMenuScreen::Instance()->SimulateClickOnTab(TabId::Deck)) << "the deck tab is open to this player";
  Frames(3);
  auto* tab = engine::Object::FindObjectOfType<Items::DeckBuildingScreen>();
  ASSERT_TRUE(tab && tab->IsActiveAndEnabled());
  Items::DeckScreen* deck = tab->SubScreens()->GetScreen<Items::DeckScreen>();
  ASSERT_TRUE(deck && deck->IsActiveAndEnabled());

  // Equip the arrow.
  ASSERT_TRUE(deck->GetGearView(arrow));
  // EquipGear takes no gear, so it works on the current selection, and the arrow has to be
  // selected first. The same holds for opening the upgrade screen and for breaking a gear.
  deck->OnGearSelected(*deck->GetGearView(arrow), arrow);
  deck->EquipGear(true);
  ASSERT_TRUE(arrow->IsEquipped());
  Frames(90);

  // Feed it the bone on the sacrifice screen.
  deck->OnEquipedGearSelected(gears->Deckbuilding().FindEquipedIndex(arrow));
  deck->OpenUpgradePopup(true);
  Frame();
  auto* upgrade = tab->SubScreens()->GetScreen<Items::UI::UpgradeScreen>();
  ASSERT_TRUE(upgrade && tab->SubScreens()->IsScreenOpened<Items::UI::UpgradeScreen>());
  auto& module = *upgrade->GetModule<Items::UI::LevelupModule>();
  // The module wants the gear together with its card. Cards are matched by gear pointer, not by
  // item type, so that exactly the claimed bone is fed even if the player owned another.
  Items::GearView* foodCard = nullptr;
  for (Items::GearView* view : module.GetViews())
    if (view->AssociatedGear() == food) foodCard = view;
  ASSERT_TRUE(foodCard);
  module.OnGearSelected(food, *foodCard);
  module._purchaseButton->Purchase();
  Frames(3);
  EXPECT_GT(arrow->Level(), 1);
  // Two popups follow the purchase: the animation, which is skipped, and then the result, which is
  // closed. The deck comes back only after both, so the steps can't be swapped.
  ASSERT_TRUE(Active<Items::GearLevelupAnimationPopup>());
  Active<Items::GearLevelupAnimationPopup>()->Skip();
  Frames(3);
  ASSERT_TRUE(Active<Items::GearLevelupPopup>());
  Active<Items::GearLevelupPopup>()->Close();
  Frames(3);
  // Taken from the screen system again, now that the upgrade screen has closed.
  deck = tab->SubScreens()->GetScreen<Items::DeckScreen>();
  ASSERT_TRUE(tab->SubScreens()->IsScreenOpened<Items::DeckScreen>()) << "back on the deck";

  // Break a spare rock into GXP.
  RemoteConfigOrDefaults<GearGxpUpgradeSystem>().Activate = true;
  // The feature is switched on just before this, so the equipping and feeding above ran with the
  // default config. Any of the nine rocks would do; the first is used.
  deck->OnGearSelected(*deck->GetGearView(spares[0]), spares[0]);
  deck->BreakGear(true);
  Frame();
  ASSERT_TRUE(Active<Items::BreakGearPopup>());
  Active<Items::BreakGearPopup>()->Break();
  Frames(3);
  EXPECT_GT(currencies->GetBalance(ItemNames::Gxp), 0);

  const engine::json::Json saved = SavedGears();
  const auto& records = saved["Gears"];
  // Eleven gears were claimed, one arrow, one bone and nine rocks, and two are gone, which leaves
  // nine more than at the start. The size is asserted before the records are indexed.
  ASSERT_EQ(records.size(), static_cast<size_t>(before + 11 - 2)) << "the bone was fed, a rock broken";
  // Saved records follow the inventory order, so the arrow's position in memory is also its
  // position in the file. It is looked up now, after the removals, because removing a gear can
  // shift the ones behind it.
  const int32_t arrowIndex = gears->Inventory().IndexOf(arrow);
  ASSERT_GE(arrowIndex, 0);
  EXPECT_EQ(records[static_cast<size_t>(arrowIndex)]["Level"], arrow->Level());
  bool inDeck = false;
  // Slots store inventory indices, not item ids. Every slot of the current deck is searched, so
  // the test doesn't depend on which slot the arrow went into. If the file names no current deck,
  // deck 0 is used.
  for (const auto& slot : saved["Decks"][static_cast<size_t>(saved.value("CurrentDeck", 0))]["Slots"])
    inDeck = inDeck || slot.get<int32_t>() == arrowIndex;
  EXPECT_TRUE(inDeck) << "the saved deck holds the arrow by its saved index";
}

}  // namespace
