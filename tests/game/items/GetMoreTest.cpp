/*
 * Checks where a player short of a currency is sent: to the shop, to a popup of options, or to the
 * gem packs outside the menu. The service works out what is missing from the balances and hands
 * each request to a callback, which the first fixture records as text. The popup fixture adds a
 * real popup with registered cell templates, so that options can be pressed and conversions paid.
 * A recorded navigation stands between the code and the screens, and the last test uses the menu's
 * own navigation without a context.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Object.h"
#include "engine/text/Format.h"
#include "game/items/CurrencyContextTest.h"
#include "game/items/ItemsTestSupport.h"
#include "game/items/getmore/GetCurrencyPopup.h"
#include "game/items/getmore/CurrencyShopShortcut.h"
#include "game/items/getmore/GetMoreService.h"
#include "game/meta/collection/ItemCatalogueSetup.h"
#include "support/EngineTest.h"

namespace {

using namespace items_test;

// The option lists steer the tests: Diamonds lead to the shop, SkipTicket has no options and so
// opens nothing, and RankToken has no conversion of its own.
constexpr const char* kGetMoreCatalogue = R"({
  "Items": [
    {"$type": "CurrencySO", "Id": "BlueCoins", "SubType": "soft_currency", "SpriteIndex": 0,
     "GetMoreOptions": ["Convert", "CompleteLevel"]},
    {"$type": "CurrencySO", "Id": "GreenCoins", "SubType": "soft_currency", "SpriteIndex": 1,
     "GetMoreOptions": ["Convert"]},
    {"$type": "CurrencySO", "Id": "Diamonds", "SubType": "hard_currency", "SpriteIndex": 2,
     "GetMoreOptions": ["Shop"]},
    {"$type": "CurrencySO", "Id": "RankToken", "SubType": "soft_currency", "SpriteIndex": 3,
     "GetMoreOptions": ["CompleteQuest"]},
    {"$type": "CurrencySO", "Id": "SkipTicket", "SubType": "consumable", "SpriteIndex": 6}
  ]})";


class GetMoreTest : public CurrencyContextTest {
 protected:
  void SetUp() override {
    CurrencyContextTest::SetUp();
    StartContext(kGetMoreCatalogue);
  }
  const CurrencySO& Currency(ItemNames id) { return catalogue->Get<CurrencySO>(id); }
  std::vector<std::string> Requests() const { return requests; }

  std::vector<std::string> requests;
  // The callback takes the place of opening a popup and notes the currency with the amount still
  // missing. It writes to requests, which is declared first and therefore outlives the service.
  GetMoreService getMore{[this](const CurrencySO& currency, double needed, const std::vector<GetMoreOption>&) {
    requests.push_back(std::string(engine::json::EnumToString(currency.Id)) + " " +
                       engine::Strings::ToString(needed));
  }};
};

TEST_F(GetMoreTest, MissingDiamondsTakeTheShopPathAlone) {
  // Both currencies are missing, but a shortage of Diamonds takes over the whole request: the shop
  // opens and no popup is asked for BlueCoins.
  getMore.GetMoreCurrencies({CurrencyPrice(Currency(ItemNames::BlueCoins), 30),
                             CurrencyPrice(Currency(ItemNames::Diamonds), 2)});
  EXPECT_TRUE(requests.empty());
  EXPECT_EQ(navigation->opened, std::vector<std::string>{"shop Diamonds"});
}

TEST_F(GetMoreTest, OtherMissingCurrenciesOpenOnePopupEachInPriorityOrder) {
  currencies->Add(ItemNames::GreenCoins, 10);
  // The prices are given out of order on purpose, and the requests come back as BlueCoins,
  // GreenCoins, RankToken. The amounts are shortfalls and not prices: 50 GreenCoins with 10 owned
  // ask for 40.
  getMore.GetMoreCurrencies({CurrencyPrice(Currency(ItemNames::RankToken), 5),
                             CurrencyPrice(Currency(ItemNames::GreenCoins), 50),
                             CurrencyPrice(Currency(ItemNames::SkipTicket), 1),
                             CurrencyPrice(Currency(ItemNames::BlueCoins), 30)});
  EXPECT_EQ(Requests(), (std::vector<std::string>{"BlueCoins 30", "GreenCoins 40", "RankToken 5"}))
      << "a currency without options opens nothing";

  requests.clear();
  // Outside the menu the same shortage opens no popup and goes to the gem packs instead.
  navigation->inMenu = false;
  getMore.GetMoreCurrencies({CurrencyPrice(Currency(ItemNames::BlueCoins), 30)});
  EXPECT_TRUE(requests.empty());
  EXPECT_EQ(navigation->opened.back(), "gem packs") << "outside the menu";
}

TEST_F(GetMoreTest, NothingOpensWhenNothingIsMissing) {
  currencies->Add(ItemNames::BlueCoins, 30);
  getMore.GetMoreCurrencies({CurrencyPrice(Currency(ItemNames::BlueCoins), 30)});
  // A balance equal to the price leaves nothing missing, and neither does a negative price.
  getMore.GetMoreCurrencies({CurrencyPrice(Currency(ItemNames::BlueCoins), -4)});
  EXPECT_TRUE(requests.empty());
  EXPECT_TRUE(navigation->opened.empty());
}

// A currency popup with one cell template per way; cells count their making.
class GetMorePopupTest : public GetMoreTest {
 protected:
  void SetUp() override {
    GetMoreTest::SetUp();
    // The null pointer argument only carries the view type, from which the template parameter is
    // deduced. It is not dereferenced.
    auto cell = [this]<class V>(V*) {
      return engine::Prefab{"Option", [this](engine::GameObject& go) {
                              ++made;
                              go.AddComponent<engine::Image>();
                              auto* view = go.AddComponent<V>();
                              view->_actionButton = go.AddComponent<engine::Button>();
                            }};
    };
    engine::Templates::Register("Test/Level", cell(static_cast<CompleteLevelOptionView*>(nullptr)));
    engine::Templates::Register("Test/Quest", cell(static_cast<QuestOptionView*>(nullptr)));
    engine::Templates::Register("Test/Shop", cell(static_cast<ShopItemOptionView*>(nullptr)));
    // The convert cell has its own purchase button and no action button set, so Press cannot be
    // used on it.
    engine::Templates::Register("Test/Convert", engine::Prefab{"Convert", [this](engine::GameObject& go) {
                                                                 ++made;
                                                                 auto* view = go.AddComponent<ConvertOptionView>();
                                                                 view->_text = go.AddComponent<engine::Text>();
                                                                 view->_purchaseButton = go.AddComponent<engine::Button>();
                                                               }});
    engine::GameObject* object = engine::GameObject::Create("GetCurrencyPopup");
    // Kept inactive until the root, the option templates and the conversion objects are set, so
    // the popup wakes up with them in place.
    object->SetActive(false);
    popup = object->AddComponent<GetCurrencyPopup>();
    popup->_optionsRoot = &object->GetTransform();
    popup->_settings.Options = {{GetMoreOption::CompleteLevel, "Test/Level"},
                                {GetMoreOption::CompleteQuest, "Test/Quest"},
                                {GetMoreOption::Shop, "Test/Shop"},
                                {GetMoreOption::Convert, "Test/Convert"}};
    popup->_conversionObjects.push_back(engine::GameObject::Create("Conversion"));
    object->SetActive(true);
  }
  // The registered templates capture this fixture, so they are cleared before it goes away. Left
  // in place, they would point at a destroyed object in the next test.
  void TearDown() override {
    engine::Templates::Clear();
    GetMoreTest::TearDown();
  }
  void Open() { popup->Open(std::make_shared<TypedPopupData<GetCurrencyPopup>>()); }
  // The index is a position in the popup's option views, which follow the order of the options
  // given to Initialize.
  void Press(int index) { popup->OptionViews()[static_cast<size_t>(index)]->_actionButton->onClick.Invoke(); }

  GetCurrencyPopup* popup = nullptr;
  // Counts cells built from the templates, which tells a reused cell from a new one.
  int made = 0;
};

TEST_F(GetMorePopupTest, TheConversionGrantsTheWholeAmountItChargedFor) {
  currencies->Add(ItemNames::Diamonds, 5);
  Open();
  // The missing 12.6 is turned into 13 whole coins, and at 133 coins per gem that costs 1 gem.
  // Converting leaves 13 coins and 4 of the 5 gems.
  popup->Initialize(Currency(ItemNames::BlueCoins), 12.6, {GetMoreOption::Convert});
  ASSERT_NE(popup->Conversion(), nullptr);
  EXPECT_EQ(popup->Conversion()->Amount(), 1) << "12.6 coins at 133 per gem";
  EXPECT_TRUE(popup->_conversionObjects[0]->ActiveSelf());
  popup->Convert();
  EXPECT_EQ(currencies->GetAmount(ItemNames::BlueCoins), 13);
  EXPECT_EQ(currencies->GetAmount(ItemNames::Diamonds), 4);
  EXPECT_FALSE(popup->IsOpen());

  Open();
  // With no converter for RankToken the convert cell drops out, so one view remains from two
  // options. The conversion objects, shown for BlueCoins, must be hidden again.
  popup->Initialize(Currency(ItemNames::RankToken), 3, {GetMoreOption::Convert, GetMoreOption::CompleteLevel});
  EXPECT_EQ(popup->Conversion(), nullptr) << "no converter into rank tokens";
  EXPECT_FALSE(popup->_conversionObjects[0]->ActiveSelf());
  ASSERT_EQ(popup->OptionViews().size(), 1u) << "the convert cell removed itself";
  EXPECT_NE(dynamic_cast<CompleteLevelOptionView*>(popup->OptionViews()[0]), nullptr);
}

TEST_F(GetMorePopupTest, OptionCellsCloseThePopupThenActAndAreReused) {
  currencies->Add(ItemNames::Diamonds, 5);
  // Only the shop is unlocked. The quest cell is therefore switched off but keeps its place among
  // the four views, so the indexes used below still match the options.
  navigation->unlocked = {GetMoreService::ShopUnlockID};
  std::vector<GetMoreOption> options{GetMoreOption::Convert, GetMoreOption::CompleteLevel,
                                     GetMoreOption::CompleteQuest, GetMoreOption::Shop};
  Open();
  popup->Initialize(Currency(ItemNames::BlueCoins), 30, options);
  ASSERT_EQ(popup->OptionViews().size(), 4u);
  EXPECT_FALSE(popup->OptionViews()[2]->GetGameObject().ActiveSelf()) << "quests are locked";
  EXPECT_TRUE(popup->OptionViews()[3]->GetGameObject().ActiveSelf());
  auto* convert = dynamic_cast<ConvertOptionView*>(popup->OptionViews()[0]);
  ASSERT_NE(convert, nullptr);
  EXPECT_EQ(convert->_text->GetText(), "Convert <color=#FFFFFFFF>1</color> <sprite=2>") << "the price in white";

  // The popup closes before the option acts, so it does not stay open over the screen that the
  // navigation brings up.
  Press(1);
  EXPECT_FALSE(popup->IsOpen());
  EXPECT_EQ(navigation->opened, std::vector<std::string>{"root tab"});

  Open();
  popup->Initialize(Currency(ItemNames::BlueCoins), 30, options);
  EXPECT_EQ(made, 4) << "a second opening makes no new cell";
  Press(3);
  EXPECT_EQ(navigation->opened.back(), "shop BlueCoins");
  Open();
  // This pointer dates from the first opening and is still usable because the cells are reused.
  // Its button carries out the conversion directly and grants the 30 missing coins.
  convert->_purchaseButton->onClick.Invoke();
  EXPECT_EQ(currencies->GetAmount(ItemNames::BlueCoins), 30);
  EXPECT_FALSE(popup->IsOpen());
}

TEST_F(GetMoreTest, TheShortcutShowsOnlyWhileTheShopIsReachable) {
  engine::GameObject* object = engine::GameObject::Create("Shortcut");
  object->SetActive(false);
  auto* shortcut = object->AddComponent<CurrencyShopShortcut>();
  shortcut->_button = object->AddComponent<engine::Button>();
  shortcut->_currency = &Currency(ItemNames::BlueCoins);
  shortcut->_activateOnShopUnlocked.push_back(engine::GameObject::Create("Plus"));
  object->SetActive(true);
  // Runs a frame so the shortcut has settled on the locked state before it is checked.
  Frame();
  EXPECT_FALSE(shortcut->_activateOnShopUnlocked[0]->ActiveSelf());
  EXPECT_FALSE(shortcut->_button->Interactable());
  navigation->shopUnlocked = true;
  // Setting the flag on the navigation tells nobody, so the shortcut is asked to look again.
  shortcut->CheckShop();
  EXPECT_TRUE(shortcut->_activateOnShopUnlocked[0]->ActiveSelf());
  EXPECT_TRUE(shortcut->_button->Interactable());
  shortcut->_button->onClick.Invoke();
  // One click opens the shop for the shortcut's currency first and the tray second.
  EXPECT_EQ(navigation->opened, (std::vector<std::string>{"shop BlueCoins", "tray"}));
}

// Without a navigation of the context's own the menu's answers: no menu tab
// bar is up, so a missing currency asks for the gem packs.
class MenuNavigationTest : public testing_support::EngineTest {};

TEST_F(MenuNavigationTest, OutsideTheMenuAMissingCurrencyAsksForGemPacks) {
  MenuGetMoreNavigation& menu = MenuGetMoreNavigation::Instance();
  int asked = 0;
  engine::Subscription gems = menu.GemPacksRequested.Subscribe([&] { ++asked; });
  EXPECT_FALSE(menu.IsMainMenuCurrent());
  EXPECT_FALSE(menu.IsShopReachable());
  EXPECT_FALSE(menu.IsUnlocked(GetMoreService::ShopUnlockID)) << "no saved record";
  // Registration comes before the text is read, so that the "$type" name can be matched to an item
  // class.
  ItemCatalogueSetup::Register();
  auto coins = ItemServiceSO::FromText(R"({"Items": [{"$type": "CurrencySO", "Id": "BlueCoins",
                                            "GetMoreOptions": ["Convert"]}]})");
  // Built without a callback or a context, so the service falls back on the menu's navigation.
  // Since no menu is up, the coins end in one request for gem packs, although their entry lists
  // Convert.
  GetMoreService getMore;
  // The cast to a reference throws if the parsed item is not a currency, so a bad catalogue fails
  // the test here.
  getMore.GetMoreCurrency(dynamic_cast<const CurrencySO&>(*coins.Items.front()), 10, {});
  EXPECT_EQ(asked, 1);
}

}  // namespace
