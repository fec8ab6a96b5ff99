// Every menu screen and popup in its window, at a phone's two common sizes:
// each opened the way a player opens it, with the data a player who has
// played a while has, laid out and checked by the layout audit, and written
// as a screenshot under the build folder (layout-audit/<size>/<screen>.png).
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/window/Png.h"
#include "game/app/boot/BuildList.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/ShopRecords.h"
#include "game/core/config/records/SummonRecords.h"
#include "game/data/CairnManager.h"
#include "game/data/records/CollectionRecords.h"
#include "game/data/records/ProgressRecords.h"
#include "game/items/ItemService.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/items/getmore/GetCurrencyPopup.h"
#include "game/items/getmore/GetMoreService.h"
#include "game/items/getmore/OptionViews.h"
#include "game/items/rewards/RewardSystem.h"
#include "game/items/views/RewardPopup.h"
#include "game/meta/collection/upgrade/UpgradeAnimationPopups.h"
#include "game/meta/progression/summon/SummonInfoPopups.h"
#include "game/meta/progression/summon/SummonPopup.h"
#include "game/items/chests/Chest.h"
#include "game/kernel/BaseGameContext.h"
#include "game/kernel/ContextLookup.h"
#include "game/liveops/game/ChainedOfferPopup.h"
#include "game/battle/flow/boss/screens/BossModeChapterSelectionScreen.h"
#include "game/items/chapters/ChaptersProgressionSettings.h"
#include "game/meta/collection/GearService.h"
#include "game/meta/menu/ZoneUnlockedDisplayController.h"
#include "game/meta/menu/flying/FlyingCurrencyService.h"
#include "game/meta/menu/flying/SideInventory.h"
#include "game/meta/menu/locks/FeatureUnlockedPopup.h"
#include "game/meta/collection/upgrade/UpgradeResultPopups.h"
#include "game/meta/collection/views/GearPopup.h"
#include "game/meta/collection/views/DeckBuildingScreen.h"
#include "game/meta/collection/views/DeckScreen.h"
#include "game/meta/menu/settings/LanguagePopUp.h"
#include "game/meta/progression/summon/SummonAnimationPopup.h"
#include "game/meta/progression/summon/SummonScreen.h"
#include "game/meta/menu/leaderboards/LeaderboardPopup.h"
#include "game/meta/menu/profile/PlayerProfilePopup.h"
#include "game/meta/menu/UISettingsMenuController.h"
#include "game/meta/menu/screens/MainMenuScreen.h"
#include "game/meta/menu/screens/MainMenuTemplates.h"
#include "game/meta/menu/screens/PreGameRootCanvasController.h"
#include "game/meta/progression/quests/QuestPopup.h"
#include "game/shop/blessings/BlessingsPopUp.h"
#include "game/shop/offers/IOfferService.h"
#include "game/shop/offers/OfferPackTabPopup.h"
#include "game/shop/dailychest/DailyChestPopup.h"
#include "game/shop/dailychest/DailyChestService.h"
#include "game/shop/dailychest/DailyChestView.h"
#include "game/tutorial/TutorialUISystem.h"
#include "game/tutorial/support/ShippedTutorial.h"
#include "game/core/localization/Localization.h"
#include "game/ui/screens/PopupSystem.h"
#include "game/ui/views/UIService.h"
#include "game/battle/flow/boss/screens/BossHardModeSkulls.h"
#include "game/battle/flow/boss/screens/OutOfBossTicketsPopup.h"
#include "game/meta/progression/skilltree/SkillTreeStatsTooltips.h"
#include "game/meta/progression/skilltree/SkillButtonController.h"
#include "game/meta/progression/skilltree/SkillTreeViewController.h"
#include "game/items/views/RewardView.h"
#include "game/meta/progression/summon/DropRatesPopup.h"
#include "game/sdk/ads/AdPopUps.h"
#include "game/shop/purchase/RvSmallPack.h"
#include "game/shop/purchase/BuyGemsCanvasController.h"
#include "game/shop/purchase/ConfirmationPurchasePopUp.h"
#include "game/shop/purchase/GetMoreGemsPopUp.h"
#include "game/liveops/sample/ShopSectionUI.h"
#include "game/shop/purchase/IAPCanvasController.h"
#include "game/shop/purchase/PurchaseButton.h"
#include "window/support/LayoutAudit.h"
#include "WindowTest.h"

namespace {

using engine::GameObject;
using State = GameStateManager::GameState;

using testing_support::WindowSize;

// BootToTheMenu has to run first: it fills `menu` and `collection`, which the openers below use
// unchecked. An opener brings one screen up and returns the object whose tree is to be audited, or
// null when the screen did not come. CloseEveryPopup followed by Tab(TabId::Root) then leads back
// to where the next opener starts.
class MenuLayoutAuditTest : public testing_support::SizedWindowTest {
 protected:
  // A player some chapters in, every tab and feature open, no tutorial left to guide.
  void BootToTheMenu() {
    // A fatal assertion in a helper leaves only that helper. This wrapper stops the boot when the
    // start has failed, and the tests wrap BootToTheMenu in the same way.
    ASSERT_NO_FATAL_FAILURE(StartReturningPlayer());
    CairnManager::Instance()->GetData<GameParams>()->AnalyticsTracking = 3;
    tutorial_testing::CompleteShippedTutorials();
    // The leaderboard and the daily chest are switched on before the wait for the menu below, so
    // that the menu comes up with both of them open. The references lead to the configuration
    // itself, so writing through them is enough.
    RemoteConfigOrDefaults<ABLeaderboard>().Activate = true;
    DailyChestConfig& chest = RemoteConfigOrDefaults<DailyChestConfig>();
    chest.Enable = true;
    chest.UnlockChapter = chest.UnlockLevel = 1;
    CairnManager::Instance()->GetData<UIUnlockSave>()->Unlock(DailyChestService::FEATURE_LOCK_ID);
    ASSERT_TRUE(ShowUntil([] {
      // There may be no state manager yet in the first frames, so it is tested before its state is
      // read.
      GameStateManager* states = GameStateManager::Instance();
      return states && states->CurrentGameState() == State::Pregame;
    }));
    // Until this canvas is gone it would stand in the screenshots and could take clicks meant for
    // the menu.
    ASSERT_TRUE(ShowUntil([] { return GameObject::Find("BurnAwayCanvas") == nullptr; }));
    menu = MainMenuScreen::Instance();
    ASSERT_NE(menu, nullptr);
    // Goes by the menu's own list of tabs, so a tab added there is unlocked here as well. Tab()
    // relies on it.
    for (const MainMenuTabs::Entry& entry : MainMenuTabs::Entries()) menu->TabsController()->UnlockTab(entry.id);
    // A collection of gears, three of them in the deck.
    auto* gears = ContextLookup::Find<GearService>();
    const ItemService* items = ContextLookup::Find<ItemService>();
    // The order counts, because others pick from `collection` by index. GearSpartan is
    // collection.front(), the gear the upgrade popups show, and entries 4, 5 and 6 (GearBone,
    // GearRock, GearCaveman) go into the level-up animation. Put new gears at the end.
    for (ItemNames id : {ItemNames::GearSpartan, ItemNames::GearArrow, ItemNames::GearMissile, ItemNames::GearUZI,
                         ItemNames::GearBone, ItemNames::GearRock, ItemNames::GearCaveman, ItemNames::GearViking,
                         ItemNames::GearNinja, ItemNames::GearSamurai, ItemNames::GearTorch, ItemNames::GearFrost}) {
      // The samurai at its last rank's last level: the cards show a five-figure power.
      auto gear = id == ItemNames::GearSamurai
                      ? std::make_shared<Gear>(items->Get<ScriptableGear>(id),
                                               std::make_shared<GearSerializer>(GearSerializer{.Level = 25, .Rank = 4}))
                      : std::make_shared<Gear>(items->Get<ScriptableGear>(id), nullptr);
      // The inventory, the deck and `collection` are all handed this same gear, not three separate
      // ones.
      gears->Add(gear);
      collection.push_back(gear);
      // The count is read after the gear was added, so from an empty inventory it is 1, 2 and 3
      // for the gears that are equipped, and 4 ends it. A deck with fewer free slots ends it
      // sooner.
      if (gears->Deckbuilding().HasFreeSlot() && gears->Inventory().Count() <= 3) gears->Deckbuilding().Equip(gear);
    }
    // A gold chest waits in the daily chest's first slot.
    ContextLookup::Find<DailyChestService>()->Claim(ContextLookup::Find<ItemService>()->Get<ChestSO>(ItemNames::ChestGold),
                                                    1, {}, {});
    // The slot's view is brought up to date by hand after the claim, so that the chest shows in it
    // when DailyChest and FeatureUnlocked use that slot.
    engine::Object::FindObjectOfType<DailyChestView>()->SlotViews()[0]->UpdateView();
    // Whatever the menu's entry queued (rewards, unlocks, offers) is seen and closed.
    CloseEveryPopup();
  }

  void CloseEveryPopup() {
    // The view service's popups first: they stand over the popup system's.
    UIService* views = UIServiceExtension::GetUIService();
    // Hides just those views that are showing, and passes over them all when there is no view
    // service.
    for (BasePopUp* view : engine::Object::FindObjectsOfType<BasePopUp>())
      if (views && view->IsVisible) views->HidePopUp(view->Id());
    // Closing one popup can let a queued one open, so the active popup is asked for anew each
    // round, and the 30 frames give the change time to happen. The 20 rounds, 600 frames in all,
    // keep a popup that opens again and again from holding the test forever; after them the method
    // returns with whatever is still open.
    for (int i = 0; i < 20; ++i) {
      Popup* open = nullptr;
      if (!Popup::TryGetActive(open)) return;
      open->Close();
      WindowFrames(30);
    }
  }

  // Opens a tab of the menu; the whole menu, its tray included, is what shows.
  GameObject* Tab(TabId id) {
    // The 30 frames let the change of tab play out before anything is measured or clicked.
    menu->TabsController()->AccessTab(id, true);
    WindowFrames(30);
    return &menu->GetGameObject();
  }

  // Clicks where `button` is drawn and waits for the popup of type P it opens.
  template <class P>
  GameObject* PopupFrom(const GameObject& button) {
    // A real click, not a call to the button: if something covers the button, the popup does not
    // come and Settled returns null, which the test reports as a screen that does not open.
    Click(ScreenRect(button).center());
    return Settled<P>();
  }
  // Opens a popup of type P as its callers do, `initialize` giving it its data.
  template <class P>
  GameObject* Opened(std::function<void(P*)> initialize = {}) {
    // The callback keeps its own copy of `initialize`, so it does not matter when the popup system
    // calls it. Callers with no data to give leave it empty, and calling an empty std::function
    // throws, hence the test inside.
    Popup::New<P>().OnOpen([initialize](P* popup) {
      if (initialize) initialize(popup);
    });
    return Settled<P>();
  }
  // Opens an upgrade's animation popup and shows it until everything that
  // flies in from beyond the screen's edge has landed on the card.
  template <class P>
  GameObject* Landed(std::function<void(P*)> initialize) {
    // A popup that never opened gives a null root, which falls through to a null result.
    GameObject* root = Opened<P>(std::move(initialize));
    engine::Ref<P> popup = root ? root->GetComponent<P>() : nullptr;
    // The popup may close while its animation is still playing, so it is tested again in the wait
    // and after it. The wait ends when everything has landed or the popup is gone, and only a
    // landed popup that is still there gives its root. Running out of time gives null.
    return popup && ShowUntil([popup] { return !popup || popup->Landed(); }) && popup ? root : nullptr;
  }
  template <class P>
  GameObject* Settled() {
    P* popup = nullptr;
    // The type of `popup` decides which popup is waited for. Past the limit of 120 the answer is
    // null, not a failure here, so that the test can name the screen.
    if (!ShowUntil([&] { return Popup::TryGetActive(popup); }, 120)) return nullptr;
    WindowFrames(40);  // its opening animation settles
    return &popup->GetGameObject();
  }

  // Waits for a popup of the view service of type V to show.
  template <class V>
  GameObject* ShownView() {
    V* view = nullptr;
    // The view is looked up anew on each try, and one that exists but is not showing yet does not
    // end the wait.
    if (!ShowUntil([&] { return (view = engine::Object::FindObjectOfType<V>()) && view->IsVisible; }, 120))
      return nullptr;
    WindowFrames(10);
    return &view->GetGameObject();
  }
  // Shows a popup of the view service of type V with `data`, as its callers do.
  template <class V>
  GameObject* ShowView(std::shared_ptr<IViewData> data = nullptr) {
    // The call's result is dropped on purpose: what counts is that the view shows, and ShownView
    // waits for that.
    engine::Forget(UIServiceExtension::GetUIService()->ShowPopUp<V>(std::move(data)));
    return ShownView<V>();
  }

  // The purchase confirmation of the shop's first coin pack sold for gems
  // alone (not also for a video), as a tap on the pack in the shop tab opens it.
  ConfirmationPurchasePopUp* ConfirmCoinPack() {
    // Switched on before the pack is pressed, so that the press asks for a confirmation, which is
    // what the wait below looks for.
    RemoteConfigOrDefaults<ConfirmationPopUpRemoteConfig>().Enabled = true;
    Tab(TabId::IAPShop);
    // Set once and then guarded by `!pack`, so the first match stays although the loops run on to
    // their end. A pack with an RvSmallPack below it is passed over.
    PurchaseButton* pack = nullptr;
    for (const engine::Ref<ShopSectionUI>& section : IAPCanvasController::Instance()->_sections)
      if (section && section->SectionName == "Coins")
        for (PurchaseButton* button : section->GetGameObject().GetComponentsInChildren<PurchaseButton>())
          if (!pack && !button->GetGameObject().GetComponentInChildren<RvSmallPack>()) pack = button;
    if (!pack) return nullptr;
    // Pressed through its button and not by a click on the screen, so the pack need not be
    // scrolled into view.
    pack->Button->Press();
    GameObject* shown = ShownView<ConfirmationPurchasePopUp>();
    return shown ? shown->GetComponent<ConfirmationPurchasePopUp>() : nullptr;
  }
  void SpendEveryDiamond() {
    // Takes exactly what is held, leaving 0. Nothing gives it back, so the entries that come after
    // GemPacks in Screens() run with what is left. Keep entries that need diamonds before it.
    Items::CurrencyService* currencies = CurrencyServiceExtensions::Find();
    currencies->Consume(ItemNames::Diamonds, currencies->GetAmount(ItemNames::Diamonds));
  }

  // The deck tab with its first card's actions open.
  GameObject* SelectFirstCard() {
    Tab(TabId::Deck);
    // Clicks only when no card is selected, so a selection left by an earlier entry is kept and
    // not clicked a second time. DeckCardActions and Upgrade both come through here.
    if (!DeckTab().SelectedGear()) Click(ScreenRect(DeckTab().GetViews().front()->GetGameObject()).center());
    WindowFrames(30);
    return &menu->GetGameObject();
  }

  // Both lookups are used without a check, so the deck tab is opened before this is called.
  Items::DeckScreen& DeckTab() {
    return *engine::Object::FindObjectOfType<Items::DeckBuildingScreen>()->SubScreens()->GetScreen<Items::DeckScreen>();
  }

  // The first gear's record before an upgrade: a level and a rank lower.
  GearSerializer Before() const {
    // Works on a copy, so the gear itself keeps its level and rank. Level 5 gives 4, while 0 stays
    // 0 and does not turn negative. The type is spelled out for std::max because `Level - 1` is an
    // int.
    GearSerializer before = *collection.front()->Data;
    before.Level = std::max<int16_t>(0, before.Level - 1);
    before.Rank = std::max<int16_t>(0, before.Rank - 1);
    return before;
  }

  // Used without a check: the home screen has to exist, which it does once the menu has been
  // booted.
  PreGameRootCanvasController& Home() {
    return *MainMenuScreenExtensions::GetMainMenuSubScreen<PreGameRootCanvasController>();
  }

  struct Shown {
    // Also the screenshot's file name, so it must be unique within the list, or a later shot would
    // replace an earlier one.
    const char* name;
    // Opens the screen when called and returns the object to audit, or null if it did not open.
    std::function<GameObject*()> open;
  };
  // Every screen and popup of the menu, each opened from the home tab.
  std::vector<Shown> Screens() {
    // Building the list opens nothing; each entry acts when its turn comes. The entries share one
    // player and run from top to bottom, so what one of them claims, spends or selects is still so
    // for those after it. The order is part of the test.
    return {
        {"Home", [this] { return Tab(TabId::Root); }},
        {"Settings", [this] { return PopupFrom<UISettingsMenuController>(Home()._settingsButton->GetGameObject()); }},
        {"Blessings",
         [this] { return PopupFrom<BlessingsPopUp>(*GameObject::Find("BlessingsButton")); }},
        {"Deck", [this] { return Tab(TabId::Deck); }},
        {"Summon", [this] { return Tab(TabId::Gacha); }},
        {"SkillTree", [this] { return Tab(TabId::Skill); }},
        {"Shop", [this] { return Tab(TabId::IAPShop); }},
        {"Bosses", [this] { return Tab(TabId::Boss); }},
        {"Quests", [this] { return PopupFrom<QuestPopup>(*GameObject::Find("QuestsButton")); }},
        {"Profile", [this] { return PopupFrom<PlayerProfilePopup>(*Home()._playerProfileRoot.Get()); }},
        {"Leaderboard", [this] { return Opened<LeaderboardPopup>(); }},
        {"DailyChest",
         [this] {
           // The first slot holds the gold chest claimed during the boot.
           auto* strip = engine::Object::FindObjectOfType<DailyChestView>();
           return PopupFrom<DailyChestPopup>(strip->SlotViews()[0]->GetGameObject());
         }},
        {"ChainedOffer",
         [this] { return PopupFrom<ChainedOfferPopup>(*GameObject::Find("EventButton(Clone)")); }},
        {"Language",
         [this] {
           // Two steps, for the language button stands in the settings popup. If the settings do
           // not open, their null is handed on and the second click is not tried.
           GameObject* settings = PopupFrom<UISettingsMenuController>(Home()._settingsButton->GetGameObject());
           if (!settings) return settings;
           return PopupFrom<LanguagePopUp>(settings->GetComponent<UISettingsMenuController>()->_languageButton->GetGameObject());
         }},
        {"DeckCardActions", [this] { return SelectFirstCard(); }},
        {"Upgrade",
         [this] {
           SelectFirstCard();
           Click(ScreenRect(DeckTab().ActionView()->Upgrade->GetGameObject()).center());
           WindowFrames(40);
           // Asked for as a plain Popup, so whichever popup the upgrade button brought up is the
           // one audited. If it brought up none, the deck tab is audited as it stands.
           Popup* popup = nullptr;
           return Popup::TryGetActive(popup) ? &popup->GetGameObject() : &menu->GetGameObject();
         }},
        {"SummonReveal",
         [this] {
           Tab(TabId::Gacha);
           auto* banner = engine::Object::FindObjectOfType<SummonScreen>();
           return PopupFrom<SummonAnimationPopup>(banner->_summonX1Button->GetGameObject());
         }},
        {"GearPopup",
         [this] {
           // The buttons are chosen by flags joined together, here close, level up and rank up at
           // once, so that all three have to find room.
           return Opened<Items::GearPopup>([this](Items::GearPopup* popup) {
             using Buttons = Items::GearPopup::Buttons;
             popup->Initialize(collection.front(), Buttons::Close | Buttons::Levelup | Buttons::Rankup);
           });
         }},
        {"GearLevelupResult",
         [this] {
           // The result popups compare two states: the gear as it is now and the lower record that
           // Before() makes of it.
           return Opened<Items::GearLevelupPopup>(
               [this](Items::GearLevelupPopup* popup) { popup->Initialize(collection.front(), Before(), 120, false); });
         }},
        {"GearRankupResult",
         [this] {
           return Opened<Items::GearRankupPopup>(
               [this](Items::GearRankupPopup* popup) { popup->Initialize(collection.front(), Before()); });
         }},
        {"FeatureUnlocked",
         [this] {
           // The daily chest's feature flies its chest's icon into its first slot.
           engine::Image* slot = engine::Object::FindObjectOfType<DailyChestView>()->SlotViews()[0]->Icon();
           // The slot's icon is looked up before the popup opens and handed in as the target to
           // fly to. Activate's result is dropped, as its animation runs on while Settled waits.
           return Opened<FeatureUnlockedPopup>([slot](FeatureUnlockedPopup* popup) {
             engine::Forget(popup->Activate(Orvane::Distribution::Localization::GetTranslation("l_daily_chest"), slot, {}));
           });
         }},
        {"ZoneUnlocked",
         [this]() -> GameObject* {
           const ChapterSettings* chapter = nullptr;
           // Without settings for chapter 0 there is nothing to show, and the null makes the test
           // say so. The callback keeps only the pointer, so the settings must still be there when
           // the popup opens.
           if (!ChaptersProgressionSettings::Current().TryGetChapterSettings(0, chapter)) return nullptr;
           return Opened<ZoneUnlockedDisplayController>(
               [chapter](ZoneUnlockedDisplayController* popup) { popup->Initialize(*chapter); });
         }},
        {"BossBattle",
         [this] {
           Tab(TabId::Boss);
           auto* bosses = engine::Object::FindObjectOfType<BossModeChapterSelectionScreen>();
           // Choosing a boss changes the screen inside the tab and opens no popup, so there is no
           // popup to wait for: the frames pass and the whole menu is returned.
           bosses->OnBossChapterSelected(*bosses->Buttons().front()->Mission());
           WindowFrames(30);
           return &menu->GetGameObject();
         }},
        {"StarterPack",
         [this] {
           // The offer service opens the popup itself, so what remains is to wait for it.
           IapOfferViews::Offers()->Open(OfferType::StarterPack, {});
           return Settled<StarterPackPopup>();
         }},
        // The reward, currency, upgrade-animation and summon popups.
        {"RewardPopup",
         [this]() -> GameObject* {
           std::vector<RewardData> rewards;
           RewardSystem& system = ContextLookup::Find<ItemService>()->Reward();
           for (auto [id, amount] : {std::pair{ItemNames::BlueCoins, 1500.0}, {ItemNames::GreenCoins, 30.0},
                                     {ItemNames::Diamonds, 25.0}, {ItemNames::GearNinja, 1.0}})
             for (RewardData& reward : system.Claim(id, amount, TransactionLocation::Packs)) rewards.push_back(reward);
           GameObject* root = Opened<RewardPopup>([rewards](RewardPopup* popup) { popup->Initialize(rewards); });
           auto* popup = root ? root->GetComponent<RewardPopup>() : nullptr;
           // Every reward has come in and the button to take them shows.
           const bool shown =
               popup && ShowUntil([popup] { return popup->_closeBtn->GetGameObject().ActiveInHierarchy(); });
           WindowFrames(5);  // its label is written as it starts
           return shown ? root : nullptr;
         }},
        {"ChestRewardPopup", [this] { return Opened<ChestRewardPopup>(); }},
        {"GetCurrency",
         [this] {
           const CurrencySO* coins = CurrencyServiceExtensions::Find()->Get(ItemNames::BlueCoins);
           // Asks for 500 more than is held, so the player is short by 500 whatever earlier
           // entries have added: with 1500 held, 2000 are needed.
           ContextLookup::Find<GetMoreService>()->GetMoreCurrency(*coins, coins->Amount() + 500, coins->GetMoreOptions);
           return Settled<GetCurrencyPopup>();
         }},
        {"GearLevelupAnimation",
         [this] {
           return Landed<Items::GearLevelupAnimationPopup>([this](Items::GearLevelupAnimationPopup* popup) {
             // The three gears from the collection need at least seven entries in it; the boot
             // puts in twelve.
             popup->Initialize(collection.front(), Before(), 300, {collection[4], collection[5], collection[6]});
           });
         }},
        {"GearRankupAnimation",
         [this] {
           return Landed<Items::GearRankupAnimationPopup>(
               [this](Items::GearRankupAnimationPopup* popup) { popup->Initialize(collection.front(), Before()); });
         }},
        {"GearGxpLevelupAnimation",
         [this] {
           return Landed<Items::GearGxpLevelupAnimationPopup>(
               [this](Items::GearGxpLevelupAnimationPopup* popup) { popup->Initialize(collection.front(), Before()); });
         }},
        {"SummonPity",
         [this] {
           // The summon tab is opened first, so that the gauge is there to be found by name and
           // clicked where it is drawn.
           Tab(TabId::Gacha);
           return PopupFrom<SummonPopup>(*GameObject::Find("PityGauge"));
         }},
        {"SummonGxp",
         [this] {
           // The first card of the list is used, so the list must not be empty.
           const RewardSO* card = ContextLookup::Find<GearService>()->Settings().GxpByRarity.front();
           return Opened<GxpPopup>([card](GxpPopup* popup) { popup->Initialize(*card); });
         }},
        {"SummonDuplicateInfo", [this] { return Opened<DuplicateInfoPopup>(); }},
        {"TutorialDialog",
         [] {
           // Filled directly, with no popup opened. CloseEveryPopup does not take care of this
           // dialog, so the test closes it separately after each screen.
           Dialog* dialog = engine::Object::FindObjectOfType<TutorialUISystem>()->GetDialog();
           dialog->Set(Dialog::NoCharacter, Orvane::Distribution::Localization::GetTranslation("l_tuto_deck_intro"));
           return &dialog->GetGameObject();
         }},
        // The skill tree's tooltips, the drop rates, the boss mode's ticket
        // shop and skull, the ad popups and the purchase popups.
        {"SkillTreeTooltip",
         [this] {
           Tab(TabId::Skill);
           auto* tree = engine::Object::FindObjectOfType<SkillTreeViewController>();
           auto info = [](GameObject& panel) -> GameObject& {
             return panel.GetTransform().Find("Info")->GetGameObject();
           };
           // The active panel decides which kind of tooltip its info button opens, so the entry
           // waits for the matching type. The next entry opens the alternative tooltip directly,
           // so that one is audited whichever panel is showing.
           if (tree->_altTabPanel->ActiveSelf())
             return PopupFrom<SkillTreeStatsTooltipPopupAlt>(info(*tree->_altTabPanel));
           return PopupFrom<SkillTreeStatsTooltipPopup>(info(*tree->_defaultTabPanel));
         }},
        {"SkillTreeTooltipAlt", [this] { return Opened<SkillTreeStatsTooltipPopupAlt>(); }},
        {"DropRates",
         [this] {
           Tab(TabId::Gacha);
           auto* banner = engine::Object::FindObjectOfType<SummonScreen>();
           return PopupFrom<DropRatesPopup>(banner->_infosButton->GetGameObject());
         }},
        {"BossTicketShop", [this] { return Opened<OutOfBossTicketsPopup>(); }},
        {"BossSkull",
         [this] {
           Tab(TabId::Boss);
           auto* bosses = engine::Object::FindObjectOfType<BossModeChapterSelectionScreen>();
           // The sequence needs a place on the boss screen to lead to, so the boss tab is opened
           // first and the first boss's skull container is taken.
           engine::Transform* target = &bosses->Buttons().front()->_bossSkullContainer->GetTransform();
           return Opened<BossHardModeSkullSequencePopup>(
               [target](BossHardModeSkullSequencePopup* popup) { popup->Initialize(*target, nullptr); });
         }},
        {"GemPacks",
         [this]() -> GameObject* {
           // A ticket pack the diamonds do not pay for asks for the gem packs over the shop.
           Opened<OutOfBossTicketsPopup>();
           // Spent once the ticket shop is already open, so that the press below meets an empty
           // purse and leads on to the gem packs.
           SpendEveryDiamond();
           OutOfBossTicketsPopup* shop = nullptr;
           if (!Popup::TryGetActive(shop)) return nullptr;
           // Leaves two popups open, one over the other; CloseEveryPopup's rounds deal with both.
           shop->_purchaseButtons.front()->Button->Press();
           return Settled<BuyGemsCanvasController>();
         }},
        {"PreAd",
         [this] {
           auto data = std::make_shared<PreFsPopUp::PreFsPopUpViewData>();
           // All three callbacks get a function that does nothing, so the popup has something to
           // call however it is left.
           data->OnContinueWithAdsButtonClicked = data->OnRemoveAdsButtonClicked = data->OnDismissed = [] {};
           return ShowView<PreFsPopUp>(data);
         }},
        {"AdBreak", [this] { return ShowView<AdBreakPopUp>(); }},
        {"PurchaseConfirmation",
         [this]() -> GameObject* {
           ConfirmationPurchasePopUp* confirmation = ConfirmCoinPack();
           return confirmation ? &confirmation->GetGameObject() : nullptr;
         }},
        {"GetMoreGems",
         [this]() -> GameObject* {
           // Confirming a coin pack the diamonds do not pay for.
           ConfirmationPurchasePopUp* confirmation = ConfirmCoinPack();
           if (!confirmation || !confirmation->ShownOverlay()) return nullptr;
           // The order matters: the confirmation is opened first, then the diamonds go, and only
           // then is it confirmed. That makes the confirming itself the step that finds too few.
           SpendEveryDiamond();
           confirmation->ShownOverlay()->_confirmButton->Button->Press();
           return ShownView<GetMoreGemsPopUp>();
         }},
    };
  }

  static std::filesystem::path ShotFolder(const WindowSize& size) {
    // On Linux this link names the running program, so the shots land beside the test binary
    // whatever folder it was started from. The size gives each run of the suite a folder of its
    // own.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path() / "layout-audit" /
           testing_support::SizeText(size);
  }

  // Null until BootToTheMenu has found the menu's screen.
  MainMenuScreen* menu = nullptr;
  // The gears added during the boot, in the order of the list there; several openers pick from it
  // by index.
  std::vector<std::shared_ptr<Gear>> collection;
};

TEST_P(MenuLayoutAuditTest, EveryScreenAndPopupIsLaidOutInsideTheWindowWithEveryTextAndButtonReadable) {
  ASSERT_NO_FATAL_FAILURE(BootToTheMenu());
  testing_support::LayoutAudit audit;
  const std::filesystem::path shots = ShotFolder(GetParam());
  std::filesystem::create_directories(shots);
  const engine::Vector2 screen{static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
  for (const Shown& shown : Screens()) {
    SCOPED_TRACE(shown.name);
    GameObject* root = shown.open();
    // A screen that does not open ends the test here, and the entries after it are not tried. The
    // checks further down only record their failures and let the loop go on.
    ASSERT_NE(root, nullptr) << shown.name << " does not open";
    // Written before the checks, so there is a picture to look at when they fail.
    EXPECT_TRUE(engine::WritePng((shots / (std::string(shown.name) + ".png")).string(), Screenshot()));
    ExpectEverySpriteDrawnFromItsArt(shown.name);
    std::string faults;
    // Gathers the faults of a screen into one message, so that a single run lists them all.
    for (const std::string& fault : audit.Check(*root, screen)) faults += "\n  " + fault;
    EXPECT_TRUE(faults.empty()) << shown.name << ":" << faults;
    // The way back, in order: popups, then the tutorial's dialog, then the home tab. Entries such
    // as Settings and Profile click what stands on the home tab, so it has to be showing and
    // uncovered before the next one starts.
    CloseEveryPopup();
    engine::Object::FindObjectOfType<TutorialUISystem>()->GetDialog()->Close();
    Tab(TabId::Root);
  }
}

// Short of summon tokens, whose ways to get more include the quests: the
// get-more popup's quests option, tapped where it is drawn, closes the popup
// and opens the quests popup, drawn and laid out as the audit wants it.
TEST_P(MenuLayoutAuditTest, TheGetMoreQuestsOptionOpensTheQuestsPopup) {
  ASSERT_NO_FATAL_FAILURE(BootToTheMenu());
  const CurrencySO* tokens = CurrencyServiceExtensions::Find()->Get(ItemNames::MysterySummonToken);
  ASSERT_NE(tokens, nullptr);
  // Five more than are held, so the tokens fall short whatever the balance is.
  ContextLookup::Find<GetMoreService>()->GetMoreCurrency(*tokens, tokens->Amount() + 5, tokens->GetMoreOptions);
  ASSERT_NE(Settled<GetCurrencyPopup>(), nullptr);
  auto* option = engine::Object::FindObjectOfType<QuestOptionView>();
  ASSERT_NE(option, nullptr) << "the popup offers the quests";
  engine::Rect at;
  // Fills `at` with where the button stands, and holds only if a person could press it there. The
  // click at its middle is therefore sure to land on this button.
  ASSERT_TRUE(Reach(option->_actionButton->GetGameObject(), at));
  Click(at.center());
  GameObject* quests = Settled<QuestPopup>();
  ASSERT_NE(quests, nullptr) << "the quests popup opens";
  GetCurrencyPopup* getMore = nullptr;
  // The type of the pointer asks for the get-more popup in particular, so the quests popup that is
  // now open does not count.
  EXPECT_FALSE(Popup::TryGetActive(getMore)) << "the get-more popup has closed";
  EXPECT_TRUE(Reach(quests->GetComponent<QuestPopup>()->_okButton->GetGameObject(), at));
  // Made here as well, since this test can run without the one that audits every screen. A folder
  // that already exists is left as it is.
  std::filesystem::create_directories(ShotFolder(GetParam()));
  EXPECT_TRUE(engine::WritePng((ShotFolder(GetParam()) / "GetMoreQuests.png").string(), Screenshot()));
  testing_support::LayoutAudit audit;
  const engine::Vector2 screen{static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
  // Compared with an empty list and not just tested for being empty, so that a failure prints the
  // faults.
  EXPECT_EQ(audit.Check(*quests, screen), std::vector<std::string>{});
}

// std::to_string writes six decimals, so a rectangle at 10, 20 of size 30 by 40 reads "(10.000000,
// 20.000000, 30.000000 x 40.000000)".
std::string Described(const engine::Rect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + " x " +
         std::to_string(r.height) + ")";
}

// Whether two screen rectangles share more than an edge.
bool Meet(const engine::Rect& a, const engine::Rect& b) {
  // The overlap along an axis is the nearer far edge less the farther near edge, and is negative
  // when the two stand apart. It must be more than a pixel on both axes. Spans 0 to 100 and 99.5
  // to 200 share 0.5 and do not meet; with 90 to 200 they share 10 and do, if the other axis
  // agrees.
  return std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin()) > 1 &&
         std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin()) > 1;
}

// A step of the skill tree says how many gears it grants above its reward
// cards, clear of every one of them, where the window draws it.
TEST_P(MenuLayoutAuditTest, TheSkillTreeStepsGearCountStandsClearOfItsRewardCards) {
  ASSERT_NO_FATAL_FAILURE(BootToTheMenu());
  Tab(TabId::Skill);
  const engine::Rect window{0, 0, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
  int checked = 0;
  for (SkillButtonController* node : engine::Object::FindObjectsOfType<SkillButtonController>()) {
    // Steps with no gear count, or with theirs hidden, have nothing to compare.
    if (!node->_addedValue || !node->_addedValue->GetGameObject().ActiveInHierarchy()) continue;
    const engine::Rect text = ScreenRect(node->_addedValue->GetGameObject());
    // Only a text wholly away from the window, or touching it by no more than a pixel, is passed
    // over. One that shows in part goes on to the check below.
    if (!Meet(text, window)) continue;  // a step scrolled away
    SCOPED_TRACE(node->_addedValue->GetText());
    EXPECT_TRUE(testing_support::WindowReach::Inside(text, GetParam().width, GetParam().height));
    int cards = 0;
    for (RewardView* card : node->GetGameObject().GetComponentsInChildren<RewardView>()) {
      // Cards that are switched off can still be among the children found, but they are not drawn
      // and cannot be run into.
      if (!card->GetGameObject().ActiveInHierarchy()) continue;
      ++cards;
      EXPECT_FALSE(Meet(text, ScreenRect(card->GetGameObject())))
          << "the gear count " << Described(text) << " runs onto a reward card "
          << Described(ScreenRect(card->GetGameObject()));
    }
    EXPECT_GT(cards, 0) << "the step shows its reward cards";
    ++checked;
  }
  // Without this count the test would pass when every step had been skipped. The count of cards
  // above does the same for a single step.
  EXPECT_GT(checked, 0) << "a step with gears is on the screen";
  std::filesystem::create_directories(ShotFolder(GetParam()));
  EXPECT_TRUE(engine::WritePng((ShotFolder(GetParam()) / "SkillTreeStep.png").string(), Screenshot()));
}

// The chained offer's arrows stand in the gaps between its steps, on the
// side of the step each leads to: between a line's two steps, and below the
// second of them towards the next line. No step is drawn over them.
TEST_P(MenuLayoutAuditTest, TheChainedOffersArrowsStandBetweenTheStepsTheyLink) {
  ASSERT_NO_FATAL_FAILURE(BootToTheMenu());
  GameObject* root = PopupFrom<ChainedOfferPopup>(*GameObject::Find("EventButton(Clone)"));
  ASSERT_NE(root, nullptr);
  // A reference to the popup's own list, good for as long as the popup stays open, which it does
  // to the end of this test.
  const std::vector<engine::Ref<ChainedOfferButton>>& steps = root->GetComponent<ChainedOfferPopup>()->Buttons();
  // The loop looks at steps 1 and 2 and reaches for the one after each, so a third must exist.
  ASSERT_GE(steps.size(), 3u) << "a chain of two lines";
  const engine::Rect view = ScreenRect(root->GetComponent<ChainedOfferPopup>()->_scrollView->ViewRect()->GetGameObject());
  using Direction = ChainedOfferButton::Direction;
  // Step 1 points right to step 2, and step 2 points down to step 3, where the next line starts.
  const Direction expected[] = {Direction::Right, Direction::Down};
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE("step " + std::to_string(i + 1));
    ChainedOfferButton& step = *steps[i];
    ASSERT_EQ(step.Pointing(), expected[i]);
    auto* arrow = step._arrow->GetGameObject().GetComponentInChildren<engine::Image>();
    ASSERT_NE(arrow, nullptr);
    ASSERT_TRUE(arrow->GetGameObject().ActiveInHierarchy());
    const engine::Rect at = ScreenRect(arrow->GetGameObject());
    const engine::Rect from = ScreenRect(step.GetGameObject()), to = ScreenRect(steps[i + 1]->GetGameObject());
    EXPECT_TRUE(testing_support::WindowReach::Inside(at, GetParam().width, GetParam().height));
    // Being inside the window is not enough: the scroll view cuts off what lies beyond its own
    // rectangle, so the arrow has to lie within that as well.
    EXPECT_TRUE(at.xMin() >= view.xMin() && at.xMax() <= view.xMax() && at.yMin() >= view.yMin() &&
                at.yMax() <= view.yMax())
        << "the arrow " << Described(at) << " shows in the view " << Described(view);
    // Compared with every step of the chain, not just the two it links, since any of them could be
    // drawn over it.
    for (const engine::Ref<ChainedOfferButton>& other : steps)
      EXPECT_FALSE(Meet(at, ScreenRect(other->GetGameObject())))
          << "the arrow " << Described(at) << " lies under or over the step "
          << Described(ScreenRect(other->GetGameObject()));
    // Between the two steps' centres along the way it points, level with them across it.
    const engine::Vector2 mid = at.center(), a = from.center(), b = to.center();
    if (expected[i] == Direction::Down) {
      EXPECT_TRUE(mid.y > std::min(a.y, b.y) && mid.y < std::max(a.y, b.y)) << "the arrow stands below its step";
      EXPECT_NEAR(mid.x, a.x, 1.0f);
      // Holds only for the way down: step 3 stands right under step 2, not back at the start of
      // the line.
      EXPECT_NEAR(b.x, a.x, 1.0f) << "the next line starts under the step it goes on from";
    } else {
      EXPECT_TRUE(mid.x > std::min(a.x, b.x) && mid.x < std::max(a.x, b.x)) << "the arrow stands between the steps";
      EXPECT_NEAR(mid.y, a.y, 1.0f);
    }
  }
  std::filesystem::create_directories(ShotFolder(GetParam()));
  EXPECT_TRUE(engine::WritePng((ShotFolder(GetParam()) / "ChainedOfferArrows.png").string(), Screenshot()));
}

// An item that nothing on the screen counts flies to the side panel, which
// slides in showing the picture of that item, not a plain box.
TEST_P(MenuLayoutAuditTest, TheSidePanelShowsThePictureOfTheItemFlyingIn) {
  ASSERT_NO_FATAL_FAILURE(BootToTheMenu());
  auto* flying = ContextLookup::Find<FlyingCurrencyService>();
  auto* side = engine::Object::FindObjectOfType<SideInventory>();
  ASSERT_TRUE(flying && side);
  // Sends the diamonds to the side panel whatever else on the screen could receive them. It is
  // undone as soon as the picture is taken.
  flying->SetForceSideInventory(true);
  // Ten of them set off from the middle of the screen, (360, 640) in the smaller window.
  flying->BurstCurrency(10, {GetParam().width / 2.0f, GetParam().height / 2.0f}, ItemNames::Diamonds, {});
  // The panel slides in towards larger x; within one unit of its resting place it counts as shown.
  ASSERT_TRUE(ShowUntil([side] { return side->Root()->AnchoredPosition().x >= SideInventory::kShownX - 1; }));
  // No frame runs between this shot and the reading of the icon's rectangle below, so the two
  // belong to the same moment although the panel may be about to slide away.
  const engine::PixelBuffer shot = Screenshot();
  flying->SetForceSideInventory(false);
  std::filesystem::create_directories(ShotFolder(GetParam()));
  EXPECT_TRUE(engine::WritePng((ShotFolder(GetParam()) / "SidePanel.png").string(), shot));
  const GameObject& icon = side->_sideInventoryIcon->GetGameObject();
  const engine::Rect at = ScreenRect(icon);
  ASSERT_TRUE(testing_support::WindowReach::Inside(at, GetParam().width, GetParam().height)) << Described(at);
  const auto* image = icon.GetComponent<engine::Image>();
  ASSERT_TRUE(image && image->Enabled()) << "the icon is drawn";
  EXPECT_EQ(image->sprite, ContextLookup::Find<ItemService>()->Get(ItemNames::Diamonds).OfferIcon());
  // A picture has lines and shades: the icon's pixels are not all of one colour.
  EXPECT_GT(CountOther(shot, at, PixelAt(shot, at.center())), static_cast<int>(at.width * at.height / 10));
}

// Each test above runs once per size, with the size in its name and its shots in a folder of their
// own. The two sizes have the same proportions.
INSTANTIATE_TEST_SUITE_P(PhoneSizes, MenuLayoutAuditTest,
                         ::testing::Values(WindowSize{720, 1280}, WindowSize{1080, 1920}), MenuLayoutAuditTest::SizeName);

}  // namespace
