#pragma once
// The deck tab on its own: the collection's context, a UI manager with the
// popup system (the gear popups and the info bubble), and the tab's screen
// built from its template and opened.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "game/items/views/ItemViewTemplates.h"
#include "game/meta/collection/CollectionTestSupport.h"
#include "game/meta/collection/views/CollectionTemplates.h"
#include "game/meta/collection/views/DeckBuildingScreen.h"
#include "game/meta/collection/upgrade/UpgradeScreen.h"
#include "game/meta/collection/views/DeckScreen.h"
#include "game/meta/menu/screens/MainMenuTemplates.h"
#include "game/shop/purchase/ShopTemplates.h"
#include "game/ui/screens/PopupSystem.h"
#include "game/ui/screens/UIManager.h"

namespace collection_test {

class DeckTabTest : public CollectionTest {
 protected:
  void SetUp() override {
    CollectionTest::SetUp();
    Items::CollectionTemplates::RegisterAll();
    ItemViewTemplates::RegisterAll();
    BeforeBoot();
    Boot();
    SetLevelCounter(50);  // every slot usable
    gears->LoadGears();
    BuildUi();
  }
  void TearDown() override {
    engine::Templates::Clear();
    CollectionTest::TearDown();
  }

  // Where a test sets the settings the gear service starts with.
  virtual void BeforeBoot() {}

  void BuildUi() {
    using engine::GameObject;
    GameObject* ui = GameObject::CreateWith<engine::RectTransform>("UIManager");
    ui->AddComponent<engine::Canvas>();
    ui->AddComponent<UIManager>();
    popups = ui->AddComponent<PopupSystem>();
    UIManager::Instance()->_popupSystem = popups;
    GameObject* root = GameObject::CreateWith<engine::RectTransform>("PopUps", &ui->GetTransform());
    popups->_root = &static_cast<engine::RectTransform&>(root->GetTransform());
    GameObject* backdrop = GameObject::CreateWith<engine::RectTransform>("Backdrop", &root->GetTransform());
    backdrop->AddComponent<engine::Image>();
    popups->_backdrop = backdrop->AddComponent<engine::Button>();
    auto dictionary = std::make_shared<PopupDictionnarySO>();
    Items::CollectionTemplates::AddPopups(*dictionary);
    for (PopupTemplate& popup : ShopTemplates::Popups()) dictionary->Popups.push_back(std::move(popup));
    dictionary->Popups.push_back(MainMenuTemplates::InfoPopupTemplate());
    ItemViewTemplates::AddPopups(*dictionary);  // the reward popup after a break
    popups->_popupDictionnary = dictionary;
    screens = GameObject::CreateWith<engine::RectTransform>("Screens", &ui->GetTransform());
  }

  // Opens the tab (built at the first call) and runs a frame.
  Items::DeckScreen& OpenTab() {
    if (!tab) tab = static_cast<Items::DeckBuildingScreen*>(Items::CollectionTemplates::InstantiateDeckTab(screens->GetTransform()));
    EXPECT_TRUE(tab);
    tab->Open();
    Frame();
    Items::DeckScreen* deck = tab->SubScreens()->GetScreen<Items::DeckScreen>();
    EXPECT_TRUE(deck);
    return *deck;
  }
  // Opens the tab's upgrade screen on `gear`, selected first unless equipped.
  Items::UI::UpgradeScreen& Upgrade(const GearService::GearPtr& gear) {
    Items::DeckScreen& deck = OpenTab();
    deck.OnClickOutside();
    Items::GearView* card = gear->IsEquipped() ? nullptr : deck.GetGearView(gear);
    if (card) deck.OnGearSelected(*card, gear);
    EXPECT_EQ(deck.SelectedGear(), gear);
    deck.OpenUpgradePopup(true);
    Frame();
    Items::UI::UpgradeScreen* screen = nullptr;
    EXPECT_TRUE(tab->SubScreens()->TryGetScreen(screen));
    EXPECT_TRUE(tab->SubScreens()->IsScreenOpened<Items::UI::UpgradeScreen>());
    return *screen;
  }
  static Items::UI::LevelupModule& Levelup(Items::UI::UpgradeScreen& screen) {
    return *screen.GetModule<Items::UI::LevelupModule>();
  }
  // The card of `gear` in the feeding grid.
  static Items::GearView& CardOf(Items::UI::LevelupModule& module, const GearService::GearPtr& gear) {
    for (const ScrollElement& element : module._scrollGrid->ScrollElements())
      if (element.Index < static_cast<int32_t>(module.Gears().size()) && module.Gears()[element.Index] == gear)
        return *element.Rect->GetGameObject().GetComponent<Items::GearView>();
    throw std::runtime_error("no card for the gear");
  }
  void CloseTab() {
    tab->Close();
    Frame();
  }
  // Lets the deck's and the grid's animations end.
  void Settle() { Frames(90); }

  // Fills every deck slot with gears the feeding grid must leave alone.
  void FillDeck() {
    while (Deck().HasFreeSlot()) Deck().Equip(Own(ItemNames::GearRock));
  }
  GearDeckbuilding& Deck() { return gears->Deckbuilding(); }
  static std::vector<ItemNames> Ids(const std::vector<GearService::GearPtr>& list) {
    std::vector<ItemNames> ids;
    for (const auto& gear : list) ids.push_back(gear->Id());
    return ids;
  }
  template <class T>
  T* Active() {
    T* popup = nullptr;
    return Popup::TryGetActive(popup) ? popup : nullptr;
  }

  PopupSystem* popups = nullptr;
  engine::GameObject* screens = nullptr;
  Items::DeckBuildingScreen* tab = nullptr;
};

}  // namespace collection_test
