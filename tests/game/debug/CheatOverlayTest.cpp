// The cheat menu in the booted game: the UI root's overlay stays hidden until
// the tester gate opens, then its button opens the menu with a page per
// module, of which the main menu shows seven.
#ifdef BRASSMOOR_DEBUG_TOOLS
#include <gtest/gtest.h>

#include <map>

#include "engine/io/Preferences.h"
#include "game/app/scenes/TransitionManager.h"
#include "game/battle/flow/MiniBossSpawningController.h"
#include "game/battle/flow/boss/BossModeService.h"
#include "game/data/CairnManager.h"
#include "game/data/records/BossSave.h"
#include "game/data/records/CollectionRecords.h"
#include "game/debug/CheatMenu.h"
#include "game/debug/CheatWindow.h"
#include "game/debug/GearDrawer.h"
#include "game/battle/board/GearController.h"
#include "game/battle/board/GearGridController.h"
#include "game/battle/board/GearPeg.h"
#include "game/debug/LevelPickers.h"
#include "game/app/modes/ModeManager.h"
#include "game/battle/flow/GameProgressManager.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/battle/flow/Gameplay.h"
#include "game/battle/flow/Waves.h"
#include "game/battle/flow/IGameplayImplementation.h"
#include "game/battle/troops/TroopLibrary.h"
#include "game/battle/shop/PurchaseShopController.h"
#include "game/meta/menu/screens/PreGameRootCanvasController.h"
#include "game/data/records/ProgressRecords.h"
#include "game/items/chapters/ChaptersProgressionSettings.h"
#include "engine/ui/Text.h"
#include "game/debug/modules/CheatModules.h"
#include "game/kernel/ContextLookup.h"
#include "game/shop/dailychest/DailyChestService.h"
#include "game/debug/BootedCheatTest.h"
#include "game/items/ItemService.h"
#include "game/meta/collection/GearService.h"
#include "game/meta/collection/ScriptableGear.h"
#include "game/sdk/AccessProcess.h"
#include "game/sdk/OrvanePimentra.h"
#include "game/shop/BlessingsManager.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/ui/screens/UIManager.h"

namespace {

class CheatOverlayTest : public cheat_test::BootedCheatTest {
 protected:
  void SetUp() override {
    BootedCheatTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(BootIntoMenu(10));
    overlay = UIManager::Instance()->_cheatOverlay.Get();
    ASSERT_NE(overlay, nullptr);
  }
  Cheats::CheatMenu& Menu() { return *overlay->GetComponent<Cheats::CheatMenu>(); }
  std::vector<std::string> ShownPages() {
    std::vector<std::string> titles;
    for (const auto& page : Menu().Pages())
      if (page && page->Module->IsShowable()) titles.push_back(page->Module->Title());
    return titles;
  }

  // The page of module T (the gate opened).
  template <class T>
  Cheats::Window& PageOf() {
    AccessProcess::SetTrustedUser(true);
    auto* module = Menu().GetModule<T>();
    for (const auto& page : Menu().Pages())
      if (page && page->Module == module) return *page;
    ADD_FAILURE() << "no page";
    return *Menu().Pages().front();
  }
  // The n-th control of kind V on the page whose text is `label`.
  template <class V>
  static V* Control(const Cheats::Window& page, const std::string& label, size_t n = 0) {
    for (const auto& view : page.Views())
      if (auto* control = dynamic_cast<V*>(view.Get()); control && control->Text && control->Text->GetText() == label)
        if (n-- == 0) return control;
    return nullptr;
  }

  engine::GameObject* overlay = nullptr;
};

TEST_F(CheatOverlayTest, TheOpenedGateShowsTheButtonThatOpensTheMenuWithSevenPagesInTheMainMenu) {
  EXPECT_FALSE(overlay->ActiveSelf()) << "no tester yet";
  AccessProcess::SetTrustedUser(true);
  ASSERT_TRUE(overlay->ActiveSelf());
  Cheats::CheatMenu& menu = Menu();
  EXPECT_FALSE(menu._root->ActiveSelf()) << "only its button shows";
  ASSERT_EQ(menu.Pages().size(), 8u);

  menu._openCheatMenuButton->onClick.Invoke();
  EXPECT_TRUE(menu._root->ActiveSelf());
  EXPECT_EQ(ShownPages(), (std::vector<std::string>{"TimeScale", "Currencies", "Timers", "Account", "Boss Mode",
                                                    "Deckbuilding", "Daily Chest"}));
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "no template")) << "every view kind has its template";

  menu._exitButton->onClick.Invoke();
  EXPECT_FALSE(menu._root->ActiveSelf());
  EXPECT_TRUE(overlay->ActiveSelf()) << "its button stays";
}

// The settings tab's switches: one per scene cheat, on when nothing is stored,
// and switching one off hides at once every shown enabler of that name only.
TEST_F(CheatOverlayTest, ASettingsSwitchHidesEveryEnablerOfItsNameAtOnce) {
  AccessProcess::SetTrustedUser(true);
  Cheats::CheatMenu& menu = Menu();
  menu._openCheatMenuButton->onClick.Invoke();
  Frame();
  std::map<std::string, engine::Toggle*> switches;
  ASSERT_TRUE(menu._settingsRoot);
  for (engine::Toggle* toggle : menu._settingsRoot->GetGameObject().GetComponentsInChildren<engine::Toggle>(true))
    if (auto* label = toggle->GetGameObject().GetComponentInChildren<engine::Text>(true))
      switches[label->GetText()] = toggle;
  for (const char* name : {"QuestsCheat", "GearShopCheat", "LevelPicker", "CombatBench"}) {
    ASSERT_TRUE(switches.count(name)) << name;
    EXPECT_TRUE(switches[name]->IsOn()) << name;
  }
  ASSERT_TRUE(switches.count("Allow Funnel Tracking"));
  EXPECT_FALSE(switches["Allow Funnel Tracking"]->IsOn());

  const auto enabled = [](const char* name) {
    engine::GameObject* shown = engine::GameObject::Create(std::string(name) + " buttons");
    auto* enabler = engine::GameObject::Create("Enabler")->AddComponent<Cheats::CheatEnabler>();
    enabler->_featureDisplayName = name;
    enabler->_root = shown;
    enabler->RefreshVisibility();
    return shown;
  };
  engine::GameObject* row = enabled("QuestsCheat");
  engine::GameObject* screen = enabled("QuestsCheat");
  engine::GameObject* picker = enabled("LevelPicker");
  ASSERT_TRUE(row->ActiveSelf() && screen->ActiveSelf() && picker->ActiveSelf());
  switches["QuestsCheat"]->SetIsOn(false);
  EXPECT_FALSE(row->ActiveSelf());
  EXPECT_FALSE(screen->ActiveSelf());
  EXPECT_TRUE(picker->ActiveSelf()) << "another name's enabler stays";
  EXPECT_FALSE(CheatSettings::IsCheatEnabled("QuestsCheat")) << "stored";
}

// The daily chest page reaches the game's service: its switch forces every
// upgrade, its drop picks the chest of the next won levels, its reset renews.
TEST_F(CheatOverlayTest, TheDailyChestPageDrivesTheGamesDailyChestService) {
  AccessProcess::SetTrustedUser(true);
  auto* page = Menu().GetModule<Cheats::DailyChestCheat>();
  ASSERT_NE(page, nullptr);
  auto* service = ContextLookup::Find<DailyChestService>();
  ASSERT_NE(service, nullptr);
  const Cheats::Window* window = nullptr;
  for (const auto& shown : Menu().Pages())
    if (shown && shown->Module == page) window = shown.Get();
  ASSERT_NE(window, nullptr);
  // Reset, the switch, the label, and the row holding the chest list and its button.
  std::vector<std::string> kinds;
  for (const auto& view : window->Views()) {
    const auto& shown = *view;
    kinds.push_back(typeid(shown).name());
  }
  ASSERT_EQ(kinds.size(), 6u);
  auto* upgrade = dynamic_cast<Cheats::CheatToggle*>(window->Views()[1].Get());
  ASSERT_NE(upgrade, nullptr);
  EXPECT_EQ(upgrade->Text->GetText(), "Give 100% upgraderate");
  EXPECT_FALSE(upgrade->Toggle->IsOn());
  upgrade->Toggle->SetIsOn(true);
  EXPECT_EQ(service->_forcedUpgradeRate, 1.0f);
  upgrade->Toggle->SetIsOn(false);
  EXPECT_LT(service->_forcedUpgradeRate, 0.0f) << "off: the configured chance again";
  auto* chests = dynamic_cast<Cheats::CheatDropdown*>(window->Views()[4].Get());
  ASSERT_NE(chests, nullptr);
  EXPECT_EQ(chests->Dropdown->options.size(), service->Settings().Chests.size());
  EXPECT_EQ(chests->Dropdown->options.front().text, "ChestWood");
}


// The account page's switches: rewarded videos skipped (kept across builds
// of the page by its key), the tutorials off (their features unlocked first),
// blessings off and the forced mini-boss.
TEST_F(CheatOverlayTest, TheAccountPageSwitchesAreStoredAndTakeEffect) {
  Cheats::Window& page = PageOf<Cheats::AccountCheatModule>();
  auto* rv = Control<Cheats::CheatToggle>(page, "Disable RVs");
  ASSERT_NE(rv, nullptr);
  EXPECT_FALSE(rv->Toggle->IsOn());
  rv->Toggle->SetIsOn(true);
  EXPECT_TRUE(OrvanePimentra::DeactivateRV());
  EXPECT_EQ(engine::Preferences::GetInt("CHEAT_ENABLE_RV", 0), 1);
  bool watched = false;
  OrvanePimentra::ShowRewardedVideo([&](bool earned) { watched = earned; }, "rotating_daily");
  EXPECT_TRUE(watched) << "complete at once, as watched";
  // A restart forgets the flag; the page's next build reads it back.
  OrvanePimentra::DeactivateRV() = false;
  auto* rebuilt = engine::Instantiate<Cheats::Window>(Menu()._cheatModuleWindow, Menu()._cheatModulesRoot.Get());
  rebuilt->Initialize(Menu()._cheatSettings, *page.Module, nullptr, {});
  EXPECT_TRUE(OrvanePimentra::DeactivateRV());
  EXPECT_TRUE(Control<Cheats::CheatToggle>(*rebuilt, "Disable RVs")->Toggle->IsOn());

  auto* unlocks = CairnManager::Find<UIUnlockSave>();
  ASSERT_NE(unlocks, nullptr);
  unlocks->UIAsset.clear();
  auto* ftue = Control<Cheats::CheatToggle>(page, "Disable FTUE");
  ASSERT_NE(ftue, nullptr);
  ftue->Toggle->SetIsOn(true);
  std::vector<std::string> unlocked;
  for (const auto& [id, on] : unlocks->UIAsset) unlocked.push_back(id);
  EXPECT_EQ(unlocked, (std::vector<std::string>{"IAPShopDisplay", "SkillsUnlocked", "DeckUnlocker", "portalunlock",
                                                "MissionsUnlockDisplay", "BlessingsUnlockDisplay", "BossesUnlock"}));
  EXPECT_TRUE(Cheats::AccountCheatModule::IsFtueDisabled());
  AccessProcess::SetTrustedUser(false);
  EXPECT_FALSE(Cheats::AccountCheatModule::IsFtueDisabled()) << "a player's device never skips them";
  AccessProcess::SetTrustedUser(true);
  ftue->Toggle->SetIsOn(false);
  EXPECT_FALSE(Cheats::AccountCheatModule::IsFtueDisabled());
  EXPECT_EQ(unlocks->UIAsset.size(), 7u) << "off locks nothing again";

  Control<Cheats::CheatToggle>(page, "Deactivate Blessings")->Toggle->SetIsOn(true);
  EXPECT_TRUE(BlessingsManager::ForceDeactivateBlessings);
  BlessingsManager::ForceDeactivateBlessings = false;
  // Outside a battle there are no fights: only the switch changes.
  Control<Cheats::CheatToggle>(page, "Force miniboss")->Toggle->SetIsOn(true);
  EXPECT_TRUE(MiniBossSpawningController::ForceMiniboss());
  MiniBossSpawningController::ForceMiniboss() = false;
}

// "Validate" writes the levels and tiers a tester chose and no others: the
// bosses whose sliders were left alone keep their saved progress.
TEST_F(CheatOverlayTest, TheBossPageWritesOnlyTheSlidersATesterMoved) {
  auto* service = ContextLookup::Find<BossModeService>();
  auto* save = CairnManager::Find<BossSave>();
  ASSERT_TRUE(service && save);
  const BossMissionSO* first = nullptr;
  for (const BossMissionSO& mission : service->GetBossMissions())
    if (!mission.IsForeshadowed() && service->GetBossInfo(mission)) {
      first = &mission;
      break;
    }
  ASSERT_NE(first, nullptr);
  const BossInfo& boss = *service->GetBossInfo(*first);
  Cheats::Window& page = PageOf<Cheats::BossModeCheatModule>();
  const auto& views = page.Views();
  size_t at = 0;
  while (at < views.size() && !(Control<Cheats::CheatLabel>(page, boss.Name) == views[at].Get())) ++at;
  ASSERT_LT(at + 3, views.size()) << "the boss's label, slider, hard-mode label and slider";
  auto* level = dynamic_cast<Cheats::CheatSlider*>(views[at + 1].Get());
  auto* tier = dynamic_cast<Cheats::CheatSlider*>(views[at + 3].Get());
  ASSERT_TRUE(level && tier);
  EXPECT_EQ(level->Slider->MinValue(), -1);
  EXPECT_EQ(level->Slider->MaxValue(), boss.NbLevelsPerHardcoreMode);
  save->BossProgress.clear();
  save->BossHardModeLevel.clear();
  save->BossUnlockShown["Other"] = true;

  level->Slider->SetValue(static_cast<float>(boss.NbLevelsPerHardcoreMode));  // the whole tier won
  Control<Cheats::CheatButton>(page, "Validate")->onClick().Invoke();
  EXPECT_EQ(save->BossHardModeLevel, (std::map<std::string, int32_t>{{first->LevelID, 1}})) << "the next tier opens";
  EXPECT_EQ(save->BossProgress, (std::map<std::string, int32_t>{{first->LevelID, 0}})) << "no -1 for the others";
  EXPECT_TRUE(save->BossUnlockShown.empty());
  EXPECT_TRUE(TransitionManager::Instance()->IsTransitioning()) << "the game restarts";
}

// The gears a tester gives come through the reward path; "Clear Gears" keeps
// the deck; a count that is not a number gives nothing.
TEST_F(CheatOverlayTest, TheDeckPageGivesAndClearsGears) {
  auto* gears = ContextLookup::Find<GearService>();
  auto* items = ContextLookup::Find<ItemService>();
  ASSERT_TRUE(gears && items);
  Cheats::Window& page = PageOf<Cheats::DeckCheatModule>();
  auto* module = Menu().GetModule<Cheats::DeckCheatModule>();
  const auto isCore = [&](const ScriptableGear* gear) {
    return std::find(gears->CoreGear().begin(), gears->CoreGear().end(), gear) != gears->CoreGear().end();
  };
  gears->Remove(gears->Unequipped());
  const size_t deck = gears->Inventory().Datas().size();

  module->GetOneGearOfEach();
  size_t expected = 0;
  for (const ScriptableGear* gear : gears->GearSettings())
    if (gear->Rarity && !gear->IsDummy() && !isCore(gear) && !ItemNamesHelper::IsGXP(gear->Id) &&
        gear->Id != ItemNames::GearEpicRandom && gear->Id != ItemNames::GearLegendaryRandom &&
        !Cheats::DeckCheatModule::ShouldNotSpawn(gear->Id))
      ++expected;
  ASSERT_GT(expected, 0u);
  EXPECT_EQ(gears->Inventory().Datas().size(), deck + expected);
  for (const auto& gear : gears->Unequipped()) EXPECT_FALSE(Cheats::DeckCheatModule::ShouldNotSpawn(gear->Id()));

  const auto kept = gears->Unequipped().front();
  kept->SetIsEquipped(true);  // now in the deck
  Control<Cheats::CheatButton>(page, "Clear Gears")->onClick().Invoke();
  EXPECT_EQ(gears->Inventory().Datas().size(), deck + 1);
  EXPECT_TRUE(gears->Holds(kept->Id())) << "the deck stays";
  EXPECT_TRUE(gears->Unequipped().empty());

  // "Give random Gear" with "Rare": the catalogue's third rarity only.
  size_t at = 0;
  while (at + 1 < page.Views().size() && page.Views()[at].Get() != Control<Cheats::CheatLabel>(page, "Give random Gear")) ++at;
  auto* rarities = dynamic_cast<Cheats::CheatDropdown*>(page.Views()[at + 1].Get());
  ASSERT_NE(rarities, nullptr);
  ASSERT_EQ(rarities->Dropdown->options.size(), 6u);
  rarities->Dropdown->SetValue(3);
  module->AddRandomGear("abc");
  EXPECT_TRUE(gears->Unequipped().empty()) << "not a number: nothing";
  module->AddRandomGear("12");
  const auto given = gears->Unequipped();
  EXPECT_EQ(given.size(), 12u);
  for (const auto& gear : given) EXPECT_EQ(gear->Rarity(), items->GetRarity(2)) << engine::json::EnumToString(gear->Id());
}

// In a battle the menu shows the five pages that make sense there, and the
// gameplay page's skip wins the waves up to the next fight with a structure.
TEST_F(CheatOverlayTest, InABattleFivePagesShowAndTheSkipWinsTheWavesBeforeTheNextStructure) {
  AccessProcess::SetTrustedUser(true);
  BaseGameContext::Get<GearService>()->SetIgnoreDeckSlotRestrictions(true);  // the booted deck is not full
  MainMenuScreenExtensions::GetMainMenuSubScreen<PreGameRootCanvasController>()->OnStartPressed();
  Gameplay* battle = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    auto* modes = engine::Object::FindObjectOfType<ModeManager>();
    battle = modes ? dynamic_cast<Gameplay*>(modes->CheatCurrentMode()) : nullptr;
    return battle != nullptr;
  }));
  auto* shop = engine::Object::FindObjectOfType<PurchaseShopController>();
  ASSERT_NE(shop, nullptr);
  ASSERT_TRUE(RunUntil([] { return GameStateManager::Instance()->CurrentGameState() == GameStateManager::GameState::Store; }));
  shop->StartFight();
  ASSERT_TRUE(RunUntil([] { return GameStateManager::Instance()->CurrentGameState() == GameStateManager::GameState::Combat; }));

  Menu()._openCheatMenuButton->onClick.Invoke();
  EXPECT_EQ(ShownPages(), (std::vector<std::string>{"TimeScale", "Gameplay", "Account", "Boss Mode", "Daily Chest"}));
  GameProgressManager* progress = GameProgressManager::Instance();
  ASSERT_NE(progress, nullptr);
  ASSERT_EQ(progress->AllFights.size(), 3u);
  ASSERT_EQ(battle->Waves()->WaveIndex(), 0);
  Cheats::CheatButton* skip =
      Control<Cheats::CheatButton>(PageOf<Cheats::InGameCheatModule>(), "Skip to next structure / boss");
  for (auto& fight : progress->AllFights) fight->Structure = nullptr;
  skip->onClick().Invoke();
  EXPECT_TRUE(Menu()._root->ActiveSelf()) << "no later structure: nothing, and the menu stays";
  // A structure at the last fight: the chapter's mini-boss, as a forced one would be.
  const ChapterSettings* chapter = GameplayModes::Current()->GetCurrentChapterData();
  ASSERT_TRUE(chapter && !chapter->AllMiniBosses.empty());
  progress->AllFights[2]->Structure = TroopLibrary::Get("Troops/Definitions/" + chapter->AllMiniBosses.front());
  ASSERT_NE(progress->AllFights[2]->Structure, nullptr);
  skip->onClick().Invoke();
  EXPECT_FALSE(Menu()._root->ActiveSelf()) << "the menu closes";
  ASSERT_TRUE(RunUntil([&] { return battle->Waves()->WaveIndex() >= 2; }, 600));
  Frames(10);
  EXPECT_EQ(battle->Waves()->WaveIndex(), 2) << "two waves won, the structure's fight is played";
}

// The battle UI's gear drawer: nothing for a player; set up once when the
// gate opens during the battle, with a slot per listed gear but none for a
// gear kept out of cheats; a gear taken from a slot onto the board leaves a
// fresh copy in the slot; the button slides the drawer open and closed.
TEST_F(CheatOverlayTest, InABattleTheGearDrawerIsSetUpOnceTheGateOpensAndRefillsATakenSlot) {
  auto* gears = BaseGameContext::Get<GearService>();
  ScriptableGear* excluded = nullptr;
  size_t listed = 0;
  for (ScriptableGear* gear : gears->GearSettings())
    if (gear->Rarity && gear->HasGearController() && Cheats::GearShopCheat::HasBoardTemplate(*gear)) {
      if (!excluded) excluded = gear;
      ++listed;
    }
  ASSERT_NE(excluded, nullptr);
  ASSERT_GT(listed, 2u);
  for (const ScriptableGear* core : gears->CoreGear())
    ASSERT_TRUE(core->Rarity && core->HasGearController()) << core->ID << " would be listed on its own";
  excluded->ExcludeFromCheats = true;
  ASSERT_TRUE(EntersTheShop());
  auto* drawer = engine::Object::FindObjectOfType<Cheats::GearShopCheat>();
  ASSERT_NE(drawer, nullptr);
  Frame();  // the battle UI has started
  ASSERT_TRUE(drawer->IsActiveAndEnabled());
  EXPECT_TRUE(drawer->Slots().empty()) << "a player's device";
  EXPECT_FALSE(drawer->_button->GetGameObject().ActiveSelf());

  AccessProcess::SetTrustedUser(true);
  ASSERT_EQ(drawer->Slots().size(), listed);
  size_t filled = 0;
  for (const auto& slot : drawer->Slots())
    if (slot) {
      ++filled;
      ASSERT_NE(slot->Gear, nullptr) << slot->Settings->ID;
      EXPECT_EQ(slot->Gear->CurrentGearHolder(), slot.Get());
      EXPECT_NE(slot->Settings, excluded);
    }
  EXPECT_EQ(filled, listed - 1) << "the excluded gear keeps an empty entry";
  EXPECT_TRUE(drawer->_button->GetGameObject().ActiveSelf());
  AccessProcess::InstantiateAccessButton().Invoke();  // a second grant
  EXPECT_EQ(engine::Object::FindObjectsOfType<Cheats::GearSlotCheat>().size(), filled) << "set up once";

  Cheats::GearSlotCheat* slot = nullptr;
  for (const auto& entry : drawer->Slots())
    if (entry) slot = entry.Get();
  GearController* taken = slot->Gear;
  ASSERT_TRUE(GearGridController::Instance()->TryPlaceGearRandomly(taken, true));
  EXPECT_NE(dynamic_cast<GearPeg*>(taken->CurrentGearHolder()), nullptr) << "on the board";
  ASSERT_NE(slot->Gear, nullptr) << "a fresh copy waits";
  EXPECT_NE(slot->Gear, taken);
  EXPECT_EQ(slot->Gear->ScriptableGearId, slot->Settings->ID);

  drawer->_button->onClick.Invoke();
  Frames(20, 0.02f);
  EXPECT_TRUE(drawer->Opened());
  EXPECT_EQ(drawer->_root->AnchoredPosition(), drawer->_openPosition);
  drawer->_button->onClick.Invoke();
  drawer->_button->onClick.Invoke();  // a press while sliding finishes the slide first
  drawer->_button->onClick.Invoke();
  Frames(20, 0.02f);
  EXPECT_FALSE(drawer->Opened());
  EXPECT_EQ(drawer->_root->AnchoredPosition(), drawer->_closePosition);
  excluded->ExcludeFromCheats = false;
}

// The stored "Disable FTUE" switch, read at the main menu's entry after a
// restart: on a tester's device the menu hands the tutorial engine no set;
// with the switch off, or on a player's device, it hands the set and the
// tutorials are there as usual.
struct FtueCase {
  bool tester, disabled, tutorials;
};
class FtueSwitchTest : public cheat_test::BootedCheatTest, public ::testing::WithParamInterface<FtueCase> {};

TEST_P(FtueSwitchTest, TheMainMenuSkipsTheTutorialsOnlyOnATestersDeviceWithTheSwitchOn) {
  const FtueCase c = GetParam();
  ASSERT_NO_FATAL_FAILURE(BootIntoMenu(10, [&] {
    AccessProcess::SetTrustedUser(c.tester);
    engine::Preferences::SetInt(Cheats::AccountCheatModule::DISABLE_FTUE_KEY, c.disabled ? 1 : 0);
  }));
  ASSERT_NE(TutorialSystem::Instance(), nullptr);
  EXPECT_EQ(TutorialSystem::FunnelName(), c.tutorials ? "ftue_default" : "") << "the set handed to the engine";
}

INSTANTIATE_TEST_SUITE_P(Cases, FtueSwitchTest,
                         ::testing::Values(FtueCase{true, true, false}, FtueCase{true, false, true},
                                           FtueCase{false, true, true}));

// The level pickers over chapters of 10 and 12 levels move the player to
// the chosen level and restart the game; a text that is not a number
// changes nothing.
class LevelPickerTest : public CheatOverlayTest {
 protected:
  void SetUp() override {
    CheatOverlayTest::SetUp();
    ChaptersProgressionSettings progression;
    for (int32_t count : {10, 12}) {
      ChapterSettings chapter;
      chapter.DisplayNameLocalizationKey = "chapter_" + std::to_string(count);
      chapter.Levels.assign(static_cast<size_t>(count), "Level");
      progression.chapters.push_back(chapter);
    }
    ChaptersProgressionSettings::SetCurrent(progression);
    params = CairnManager::Find<GameParams>();
    variables = CairnManager::Find<GameVariables>();
    ASSERT_TRUE(params && variables);
    params->NumFails = 4;
    variables->FirstTutorial = false;
  }
  GameParams* params = nullptr;
  GameVariables* variables = nullptr;
};

TEST_F(LevelPickerTest, AFlatIndexPicksTheChapterAndLevelItFallsIn) {
  Cheats::Window& account = PageOf<Cheats::AccountCheatModule>();
  Menu().ShowWindow();
  Control<Cheats::CheatButton>(account, "Set level")->onClick().Invoke();
  ASSERT_TRUE(Menu().editorMenuLevelSelection->ActiveSelf());
  auto* index = Menu().editorMenuLevelSelection->GetComponent<Cheats::EditorMenuLevelSelectionController>();
  Frame();  // its button is wired when it starts
  index->_levelIndexInputField->SetText("x");
  index->_selectLevelButton->onClick.Invoke();
  EXPECT_EQ(params->NumFails, 4) << "not a number: nothing";
  index->_levelIndexInputField->SetText("12");
  index->_selectLevelButton->onClick.Invoke();
  EXPECT_EQ(std::tuple(params->SceneOn, variables->Level, variables->FirstTutorial, params->NumFails,
                       params->AnalyticsTracking),
            std::tuple(1, 2, true, 0, 12));
  Menu().HideWindow();
  EXPECT_FALSE(Menu().editorMenuLevelSelection->ActiveSelf()) << "closing the menu closes the picker";
  EXPECT_TRUE(Reloads());
}

TEST_F(LevelPickerTest, TheChapterPickerListsTheChaptersThenTheChosenOnesLevels) {
  Cheats::Window& account = PageOf<Cheats::AccountCheatModule>();
  Menu().ShowWindow();
  Control<Cheats::CheatButton>(account, "Set Precise Level")->onClick().Invoke();
  auto* chapters = Menu().editorMenuPreciseLevelSelection->GetComponent<Cheats::EditorMenuChapterSelectionController>();
  Frame();
  const auto listed = [&] {
    std::vector<Cheats::ButtonListener*> buttons;
    for (engine::Transform* child : chapters->spawnTransform->Children())
      if (!child->GetGameObject().IsDestroyed()) buttons.push_back(child->GetGameObject().GetComponent<Cheats::ButtonListener>());
    return buttons;
  };
  ASSERT_EQ(listed().size(), 2u);
  chapters->SetTab(7);
  EXPECT_EQ(chapters->CurrentIndex(), -1) << "out of range: the chapters";
  Frame();
  engine::PointerEventData click;
  listed()[1]->OnPointerClick(click);
  Frame();
  ASSERT_EQ(listed().size(), 12u);
  EXPECT_EQ(listed()[2]->GetGameObject().GetComponentInChildren<engine::Text>()->GetText(), "LEVEL 3");
  chapters->OnBackPressed();
  EXPECT_EQ(chapters->CurrentIndex(), -1);
  chapters->OnBackPressed();
  EXPECT_FALSE(Menu().editorMenuPreciseLevelSelection->ActiveSelf()) << "back from the chapters closes it";
  chapters->GetGameObject().SetActive(true);
  chapters->SetTab(1);
  Frame();
  listed()[2]->OnPointerClick(click);
  EXPECT_EQ(std::tuple(params->SceneOn, variables->Level, variables->FirstTutorial, params->AnalyticsTracking,
                       params->NumFails),
            std::tuple(1, 2, true, 12, 4))
      << "the fails are left";
  EXPECT_TRUE(Reloads());
}

}  // namespace
#endif
