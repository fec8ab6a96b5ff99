// The deck, level-up, summon and skill-tree tutorials as they ship: each
// read from its asset and listed by every tutorial set, and each played on
// the booted menu's real tabs as a player follows the finger.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "engine/platform/PublisherSdk.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/CollectionRecords.h"
#include "game/data/CairnManager.h"
#include "game/data/records/CollectionRecords.h"
#include "game/data/records/ProgressRecords.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/items/transactions/CurrencyTransactions.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/collection/GearService.h"
#include "game/meta/collection/views/DeckBuildingScreen.h"
#include "game/meta/menu/BootedMenuTest.h"
#include "game/meta/menu/MainMenuService.h"
#include "game/meta/menu/locks/FeatureUnlockedPopup.h"
#include "game/meta/menu/screens/PreGameRootCanvasController.h"
#include "game/meta/progression/summon/SummonAnimationPopup.h"
#include "game/data/tutorial/TutorialHelpers.h"
#include "game/tutorial/TutorialInputInterceptor.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/tutorial/TutorialSystemSO.h"
#include "game/tutorial/TutorialUISystem.h"
#include "game/meta/progression/skilltree/ISkillTreePort.h"
#include "game/ui/tutorial/TutorialPort.h"
#include "game/tutorial/support/ShippedTutorial.h"
#include "game/ui/screens/PopupSystem.h"
#include "game/ui/tutorial/Dialog.h"

namespace {

struct ShippedCase {
  const char* path;
  TutorialId id;
};

const ShippedCase kFeatureTutorials[] = {{"Tutorials/Deck", TutorialId::Deck},
                                         {"Tutorials/LevelUp", TutorialId::LevelUp},
                                         {"Tutorials/LevelUpGxp", TutorialId::LevelUp},
                                         {"Tutorials/Summon", TutorialId::Summon},
                                         {"Tutorials/SkillTree", TutorialId::SkillTree}};

const char* const kSets[] = {"Default", "AbFtue", "DefaultAbNewUpgrade", "AbFtueAbNewUpgrade", "UpgradingPlayers",
                             "GxpMigration"};

TEST(FeatureTutorialTemplatesTest, EachReadsFromItsAssetAndEverySetListsIt) {
  TutorialSteps::RegisterTypes();
  TutorialTriggers::RegisterTypes();
  engine::LogCapture log;
  for (const ShippedCase& shipped : kFeatureTutorials) {
    const auto text = engine::Resources::ReadText(std::string(shipped.path) + ".json");
    ASSERT_TRUE(text) << shipped.path;
    const auto tutorial = TutorialTemplate::FromText(shipped.path, *text);
    ASSERT_TRUE(tutorial) << shipped.path;
    EXPECT_EQ(tutorial->Id(), shipped.id) << shipped.path;
    EXPECT_EQ(tutorial->Version(), "1.0") << shipped.path;
    for (const char* name : kSets) {
      const auto set = TutorialSystemSO::Load(std::string("Tutorials/Sets/") + name);
      ASSERT_TRUE(set) << name;
      EXPECT_NE(set->GetTutorial(shipped.id), nullptr) << name << " lacks " << shipped.path;
    }
  }
  for (const char* name : kSets) {
    const auto set = TutorialSystemSO::Load(std::string("Tutorials/Sets/") + name);
    for (const TutorialId other : {TutorialId::Core, TutorialId::DailyChest, TutorialId::DailyChest_Preset,
                                   TutorialId::IAPChainOffers})
      EXPECT_NE(set->GetTutorial(other), nullptr) << name;
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

// Quests and Shop come with the four first-time experiences, Blessings only
// with the variants that give free blessings; the upgrading players' and the
// migrated players' sets carry neither.
TEST(FeatureTutorialTemplatesTest, TheMenuFeaturesStandInTheirSetsOnly) {
  struct SetCase {
    const char* name;
    bool quests, shop, blessings;
  };
  const SetCase cases[] = {{"Default", true, true, false},          {"DefaultAbNewUpgrade", true, true, false},
                           {"AbFtue", true, true, true},            {"AbFtueAbNewUpgrade", true, true, true},
                           {"UpgradingPlayers", false, false, false}, {"GxpMigration", false, false, false}};
  TutorialSteps::RegisterTypes();
  TutorialTriggers::RegisterTypes();
  for (const SetCase& set : cases) {
    const auto loaded = TutorialSystemSO::Load(std::string("Tutorials/Sets/") + set.name);
    ASSERT_TRUE(loaded) << set.name;
    EXPECT_EQ(loaded->GetTutorial(TutorialId::Quests) != nullptr, set.quests) << set.name;
    EXPECT_EQ(loaded->GetTutorial(TutorialId::Shop) != nullptr, set.shop) << set.name;
    EXPECT_EQ(loaded->GetTutorial(TutorialId::Blessings) != nullptr, set.blessings) << set.name;
  }
}

class FeatureTutorialsTest : public testing_support::BootedMenuTest {
 protected:
  // A player at `levelCounter` for whom the feature lock `unlocked` has opened.
  void Enter(int32_t levelCounter, const char* unlocked) {
    ASSERT_NO_FATAL_FAILURE(
        BootIntoMenu(levelCounter, [unlocked] { CairnManager::Instance()->GetData<UIUnlockSave>()->Unlock(unlocked); }));
    Frame();
    system = TutorialSystem::Instance();
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->InputInterceptor(), nullptr);
    ASSERT_NE(system->UI(), nullptr);
  }
  // Plays along as a player does until the tutorial is completed: the
  // dialog's button is pressed while it shows, each button newly let
  // through the blocker is tapped once, a feature's unlock popup is closed
  // and a summon's hidden cards are revealed with a tap once they can be. Returns the buttons tapped, in order;
  // `tappedNames` keeps their names, for buttons a tap may destroy.
  std::vector<engine::Button*> Play(TutorialId id, int frames = 1800) {
    std::vector<engine::Button*> tapped;
    tappedNames.clear();
    engine::Button* shown = nullptr;
    EXPECT_TRUE(RunUntil(
        [&] {
          if (Dialog* dialog = system->UI()->GetDialog(); dialog && dialog->GetGameObject().ActiveInHierarchy() &&
              dialog->_button->GetGameObject().ActiveSelf())
            dialog->_button->Press();
          // A finger's button is tapped the frame after it is let through,
          // as a player's tap comes in a later frame than the finger, and
          // only once it can be pressed: a card still hidden while its
          // screen opens takes no tap.
          engine::Button* target = system->InputInterceptor()->GetCurrentTarget();
          if (target && !target->IsInteractable()) target = nullptr;
          if (target && (tapped.empty() || tapped.back() != target)) {
            if (target == shown) {
              tapped.push_back(target);
              tappedNames.push_back(target->GetGameObject().GetName());
              target->Press();
            }
            shown = target;
          }
          if (FeatureUnlockedPopup* unlocked = nullptr; Popup::TryGetActive(unlocked)) unlocked->Close();
          if (SummonAnimationPopup* summon = nullptr; Popup::TryGetActive(summon) && summon->CanTap() && summon->HiddenCount() > 0)
            summon->OnBackdropClick();
          return TutorialHelpers::IsTutorialCompleted(id);
        },
        frames))
        << "the tutorial did not reach its end";
    return tapped;
  }
  static std::vector<std::string> FunnelSteps() {
    std::vector<std::string> sent;
    for (const auto& e : engine::PublisherSdk::RecordedEvents())
      if (e["event"] == "TrackFunnel") sent.push_back(e["params"]["funnelStep"]);
    return sent;
  }
  // The run left no finger target and no blocker, and logged no warning or error:
  // no missing screen and no text the table lacks.
  void ExpectCleanEnd(const engine::LogCapture& log) const {
    EXPECT_FALSE(system->InputInterceptor()->HasTarget());
    EXPECT_FALSE(system->UI()->IsBlocking());
    EXPECT_EQ(system->CurrentTutorial(), nullptr);
    for (const engine::LogLevel level : {engine::LogLevel::Warning, engine::LogLevel::Error})
      for (const std::string& line : log.Texts(level)) ADD_FAILURE() << line;
  }

  // The level-up tutorial as a player meets it: back on the menu at level 3,
  // it starts with the menu's next entry, which loads the pregame first.
  void StartTheLevelUpTutorialOnTheMenusEntry(const char* path = "Tutorials/LevelUp") {
    ASSERT_NO_FATAL_FAILURE(tutorial_testing::StartShippedTutorial(*system, path));
    GameStateManager* states = GameStateManager::Instance();
    ASSERT_NE(states, nullptr);
    states->SetGameState(GameStateManager::GameState::PregameLoading);
    system->StartTutorials();
    states->SetGameState(GameStateManager::GameState::Pregame);
    Frame();
    ASSERT_NE(system->CurrentTutorial(), nullptr) << "the level-up tutorial starts on the menu's entry";
  }

  TutorialSystem* system = nullptr;
  std::vector<std::string> tappedNames;
};

}  // namespace

namespace {

// With its tab just unlocked and coins for the first skill, the player is
// led to the skills tab and then to the first skill that can be bought,
// which the tap buys: paid once and kept in the save.
TEST_F(FeatureTutorialsTest, TheSkillTreeTutorialLeadsToTheTabAndBuysTheFirstAffordableSkill) {
  ASSERT_NO_FATAL_FAILURE(Enter(4, "SkillsUnlocked"));
  CurrencyServiceExtensions::Find()->Add(ItemNames::GreenCoins, 100000);
  const auto boughtSkills = [] {
    const std::vector<int32_t>& columns = CairnManager::Instance()->GetData<SkillTreeSave>()->UpgradeBought;
    return std::accumulate(columns.begin(), columns.end(), 0);
  };
  const int32_t before = boughtSkills();
  const double coins = CurrencyServiceExtensions::Find()->GetAmount(ItemNames::GreenCoins);
  engine::LogCapture log;
  ASSERT_NO_FATAL_FAILURE(tutorial_testing::StartShippedTutorial(*system, "Tutorials/SkillTree"));

  const std::vector<engine::Button*> tapped = Play(TutorialId::SkillTree);
  ASSERT_EQ(tapped.size(), 2u) << "the tab, then one skill";
  EXPECT_EQ(tapped.front()->GetGameObject().GetName(), "Skill");
  const std::vector<engine::Button*> skills = TutorialPort<ISkillTreePort>::Required("test").SkillButtons();
  EXPECT_NE(std::ranges::find(skills, tapped.back()), skills.end()) << "the second tap is on a skill of the tree";
  EXPECT_EQ(boughtSkills(), before + 1) << "the guided tap buys exactly one skill";
  EXPECT_LT(CurrencyServiceExtensions::Find()->GetAmount(ItemNames::GreenCoins), coins) << "and pays for it";
  const std::vector<std::string> sent = FunnelSteps();
  EXPECT_NE(std::ranges::find(sent, "skill_upgraded"), sent.end());
  ExpectCleanEnd(log);
}

}  // namespace

namespace {

int32_t OwnedCopies(const GearService& gears, ItemNames id) {
  return static_cast<int32_t>(std::ranges::count_if(
      gears.Inventory(), [id](const GearService::GearPtr& gear) { return gear && gear->Id() == id; }));
}

// With the deck tab just unlocked, the player gets a rock and three more
// gears, is led to the tab and fills the deck's empty slots (four at most)
// from the gears not in it, card by card, each with its Add button.
TEST_F(FeatureTutorialsTest, TheDeckTutorialLeadsToTheTabAndFillsTheEmptySlots) {
  ASSERT_NO_FATAL_FAILURE(Enter(2, "DeckUnlocker"));
  GearService* gears = ContextLookup::Find<GearService>();
  ASSERT_NE(gears, nullptr);
  gears->Deckbuilding().RefreshLockedSlots();  // the slots the won fights opened
  const int32_t empty = gears->Deckbuilding().GetEmptySlotAmount();
  ASSERT_GT(empty, 0) << "a player who just unlocked the deck has room in it";
  engine::LogCapture log;
  ASSERT_NO_FATAL_FAILURE(tutorial_testing::StartShippedTutorial(*system, "Tutorials/Deck"));

  const std::vector<engine::Button*> tapped = Play(TutorialId::Deck);
  const int32_t walked = empty - gears->Deckbuilding().GetEmptySlotAmount();
  EXPECT_GE(walked, 1) << "at least the gear the tutorial gives is equipped";
  EXPECT_EQ(walked, empty) << "every usable slot is filled";
  ASSERT_EQ(tapped.size(), static_cast<size_t>(1 + 2 * walked)) << "the tab, then a card and its Add button per slot";
  EXPECT_EQ(tapped.front()->GetGameObject().GetName(), "Deck");
  for (size_t i = 2; i < tapped.size(); i += 2) EXPECT_EQ(tapped[i]->GetGameObject().GetName(), "Add");
  EXPECT_EQ(std::ranges::count_if(gears->Inventory(),
                                  [](const GearService::GearPtr& gear) {
                                    return gear && gear->Id() == ItemNames::GearRock && gear->IsEquipped();
                                  }),
            1)
      << "the rock the tutorial gives";
  const std::vector<std::string> sent = FunnelSteps();
  for (const char* step : {"click_collection_item", "new_gears_equipped"})
    EXPECT_NE(std::ranges::find(sent, step), sent.end()) << step;
  ExpectCleanEnd(log);
}

// A new player who has won the first level owns nothing yet: the deck
// tutorial gives the gears the deck's usable slots take and equips them, so
// after the second win, with the first-time leniency over, Play still starts
// the fight.
TEST_F(FeatureTutorialsTest, ANewPlayersDeckCanPlayAfterTheSecondWin) {
  ASSERT_NO_FATAL_FAILURE(Enter(1, "DeckUnlocker"));
  GearService* gears = ContextLookup::Find<GearService>();
  ASSERT_NE(gears, nullptr);
  ASSERT_EQ(gears->Inventory().Count(), 0) << "a new player's collection";
  gears->Deckbuilding().RefreshLockedSlots();  // as the first won fight does
  engine::LogCapture log;
  ASSERT_NO_FATAL_FAILURE(tutorial_testing::StartShippedTutorial(*system, "Tutorials/Deck"));
  Play(TutorialId::Deck);
  ExpectCleanEnd(log);

  CairnManager::Instance()->GetData<GameParams>()->AnalyticsTracking = 2;
  gears->Deckbuilding().RefreshLockedSlots();  // as the won fight does
  ASSERT_FALSE(gears->IgnoreDeckSlotRestrictions());
  EXPECT_TRUE(gears->Deckbuilding().CanPlay()) << gears->Deckbuilding().GetEmptySlotAmount() << " usable slots empty";
  EXPECT_FALSE(MainMenuService::HasIncompletedDeck());
}

// Play pressed with the deck's new slot still empty brings up the popup that
// says so. The deck tutorial, asked to start meanwhile, waits for the player
// to close it: no dialog, finger or blocker over the popup and its Close.
// Closing it opens the deck tab, and the tutorial then fills the slot.
TEST_F(FeatureTutorialsTest, TheDeckTutorialWaitsForTheIncompleteDeckPopupToClose) {
  ASSERT_NO_FATAL_FAILURE(Enter(2, "DeckUnlocker"));
  GearService* gears = ContextLookup::Find<GearService>();
  ASSERT_NE(gears, nullptr);
  ASSERT_FALSE(gears->Deckbuilding().CanPlay()) << "the deck's new slot is empty";
  auto* home = MainMenuScreenExtensions::GetMainMenuSubScreen<PreGameRootCanvasController>();
  ASSERT_NE(home, nullptr);
  engine::LogCapture log;
  home->_normalButtonFight->Press();
  Items::IncompleteDeckPopup* popup = nullptr;
  ASSERT_TRUE(RunUntil([&] { return Popup::TryGetActive(popup); }, 60)) << "Play opens the incomplete-deck popup";
  Frames(2);
  engine::Transform* message = popup->GetTransform().Find("Message");
  ASSERT_NE(message, nullptr) << "the popup says why the fight does not start";
  const auto* text = message->GetGameObject().GetComponent<engine::Text>();
  ASSERT_NE(text, nullptr);
  EXPECT_FALSE(text->GetText().empty());
  EXPECT_NE(text->GetText(), "l_incomplete_deck");

  ASSERT_NO_FATAL_FAILURE(tutorial_testing::StartShippedTutorial(*system, "Tutorials/Deck"));
  Frames(30);
  ASSERT_NE(system->CurrentTutorial(), nullptr);
  EXPECT_FALSE(system->UI()->IsBlocking()) << "no blocker over the open popup";
  EXPECT_FALSE(system->InputInterceptor()->HasTarget()) << "no finger under the open popup";
  Dialog* dialog = system->UI()->GetDialog();
  EXPECT_FALSE(dialog && dialog->GetGameObject().ActiveInHierarchy()) << "no dialog over the open popup";
  ASSERT_TRUE(Popup::TryGetActive(popup));

  const int32_t empty = gears->Deckbuilding().GetEmptySlotAmount();
  popup->_close->Press();
  Play(TutorialId::Deck);
  ASSERT_FALSE(tappedNames.empty());
  EXPECT_EQ(tappedNames.front(), "Deck");
  EXPECT_EQ(std::ranges::count(tappedNames, "Add"), empty - gears->Deckbuilding().GetEmptySlotAmount())
      << "a card and its Add button per slot filled, the rock given after the tab opened among them";
  EXPECT_LT(gears->Deckbuilding().GetEmptySlotAmount(), empty) << "the tutorial fills the empty slot";
  ExpectCleanEnd(log);
}

// With the portal just unlocked, the player is led to the summon tab and
// summons once for free: the gear the tutorial promised, and the button has
// its own price again once the summon is done.
TEST_F(FeatureTutorialsTest, TheSummonTutorialGivesOneFreeSummonOfThePromisedGear) {
  ASSERT_NO_FATAL_FAILURE(Enter(3, "portalunlock"));
  GearService* gears = ContextLookup::Find<GearService>();
  ASSERT_NE(gears, nullptr);
  const int32_t arrows = OwnedCopies(*gears, ItemNames::GearArrow);
  const double gems = CurrencyServiceExtensions::Find()->GetAmount(ItemNames::Diamonds);
  engine::LogCapture log;
  ASSERT_NO_FATAL_FAILURE(tutorial_testing::StartShippedTutorial(*system, "Tutorials/Summon"));

  const std::vector<engine::Button*> tapped = Play(TutorialId::Summon);
  ASSERT_EQ(tapped.size(), 2u) << "the tab, then the single summon";
  EXPECT_EQ(tapped.front()->GetGameObject().GetName(), "Gacha");
  EXPECT_EQ(tapped.back()->GetGameObject().GetName(), "SummonX1");
  EXPECT_EQ(OwnedCopies(*gears, ItemNames::GearArrow), arrows + 1);
  EXPECT_EQ(CurrencyServiceExtensions::Find()->GetAmount(ItemNames::Diamonds), gems);
  ExpectCleanEnd(log);
}

}  // namespace

namespace {

GearService::GearPtr EquippedCaveman(const GearService& gears) {
  for (const GearService::GearPtr& gear : gears.Inventory())
    if (gear && gear->Id() == ItemNames::GearCaveman && gear->IsEquipped()) return gear;
  return nullptr;
}

// A player one past the deck tutorial: the first battle's caveman and other
// gears in every slot of the deck.
void FillTheDeck(GearService& gears) {
  for (const ItemNames id : {ItemNames::GearCaveman, ItemNames::GearArrow, ItemNames::GearRock, ItemNames::GearCorn,
                             ItemNames::GearMissile, ItemNames::GearMinotaur, ItemNames::GearCactus, ItemNames::GearStone}) {
    if (!gears.Deckbuilding().HasFreeSlot()) break;
    const ScriptableGear* definition = gears.TryGetValue(id);
    ASSERT_NE(definition, nullptr);
    auto gear = std::make_shared<Gear>(definition->AsGear(1, 1));
    gears.Add(gear);
    gears.Deckbuilding().Equip(gear);
  }
  ASSERT_FALSE(gears.Deckbuilding().HasFreeSlot());
}

const std::vector<std::string> kLevelUpWalk{"Deck", "GearView(Clone)", "Upgrade", "GearView(Clone)", "Buy"};


// One past the deck tutorial, with too few blue coins: the player is led to
// the deck, gets a spare caveman and the coins its feeding costs, and is led
// from the equipped caveman's card to its upgrade button, the spare and the
// buy button, which levels the caveman up with the spare and pays the price.
TEST_F(FeatureTutorialsTest, TheLevelUpTutorialFeedsASpareCavemanToTheEquippedOneAndPaysForIt) {
  ASSERT_NO_FATAL_FAILURE(Enter(3, "DeckUnlocker"));
  GearService* gears = ContextLookup::Find<GearService>();
  ASSERT_NE(gears, nullptr);
  ASSERT_NO_FATAL_FAILURE(FillTheDeck(*gears));
  const GearService::GearPtr caveman = EquippedCaveman(*gears);
  ASSERT_NE(caveman, nullptr) << "the first battle's caveman is in the deck";
  // The spare is a fresh copy, as the caveman is.
  const GearUpgradeSystem& upgrades = gears->UpgradeSystem();
  const int32_t fedLevel =
      upgrades.CreateGearSerializerWithExp(*caveman, upgrades.GetSacrificeExp(*caveman, *caveman)).Level;
  ASSERT_GT(fedLevel, caveman->Level());
  const int32_t copies = OwnedCopies(*gears, ItemNames::GearCaveman);
  Items::CurrencyService* currencies = CurrencyServiceExtensions::Find();
  ASSERT_TRUE(currencies->Consume(ItemNames::BlueCoins, currencies->GetAmount(ItemNames::BlueCoins)));
  currencies->Add(ItemNames::BlueCoins, 30);  // short of the feeding's price
  engine::LogCapture log;
  ASSERT_NO_FATAL_FAILURE(StartTheLevelUpTutorialOnTheMenusEntry());

  Play(TutorialId::LevelUp);
  EXPECT_EQ(tappedNames, kLevelUpWalk)
      << "the tab, the caveman's card, its upgrade button, the spare to sacrifice and the buy button";
  EXPECT_EQ(EquippedCaveman(*gears), caveman);
  EXPECT_EQ(caveman->Level(), fedLevel) << "fed the spare";
  const std::vector<GearRecord>& saved = CairnManager::Instance()->GetData<GearData>()->Gears;
  EXPECT_TRUE(std::ranges::any_of(saved, [&](const GearRecord& record) {
    return record->Guid == caveman->Data->Guid && record->Level == caveman->Level();
  })) << "its new level is in the save";
  EXPECT_EQ(OwnedCopies(*gears, ItemNames::GearCaveman), copies) << "the spare is gone";
  EXPECT_EQ(currencies->GetAmount(ItemNames::BlueCoins), 0) << "topped up to the price, then paid";
  const std::vector<std::string> sent = FunnelSteps();
  EXPECT_NE(std::ranges::find(sent, "card_selected"), sent.end());
  ExpectCleanEnd(log);
}

// A player who left deck slots empty meets the level-up screen's rule: the
// spare would leave too few gears to fill the deck, so it is refused, the buy
// button has nothing to buy, and the walk still ends with the controls free.
TEST_F(FeatureTutorialsTest, TheLevelUpTutorialEndsWithTheControlsFreeWhenTheDeckHasEmptySlots) {
  ASSERT_NO_FATAL_FAILURE(Enter(3, "DeckUnlocker"));
  GearService* gears = ContextLookup::Find<GearService>();
  ASSERT_NE(gears, nullptr);
  ASSERT_GT(gears->Deckbuilding().GetEmptySlotAmount(), 0);
  engine::LogCapture log;
  ASSERT_NO_FATAL_FAILURE(StartTheLevelUpTutorialOnTheMenusEntry());

  Play(TutorialId::LevelUp);
  EXPECT_EQ(tappedNames, kLevelUpWalk);
  const GearService::GearPtr caveman = EquippedCaveman(*gears);
  ASSERT_NE(caveman, nullptr) << "the caveman the tutorial equips";
  EXPECT_EQ(caveman->Level(), 1);
  EXPECT_EQ(OwnedCopies(*gears, ItemNames::GearCaveman), 2) << "the refused spare is kept";
  const GearUpgradeSystem& upgrades = gears->UpgradeSystem();
  const auto feeding =
      upgrades.GetLevelupTransaction(*caveman, static_cast<double>(upgrades.GetSacrificeExp(*caveman, *caveman)));
  EXPECT_GE(CurrencyServiceExtensions::Find()->GetAmount(ItemNames::BlueCoins),
            dynamic_cast<const CurrencyTransaction&>(*feeding).Amount())
      << "the top-up is kept: nothing was paid";
  ExpectCleanEnd(log);
}

// The sets of the GXP front end carry its own level-up tutorial: the upgrade
// popup levels up for GXP and coins, with no spare to feed.
TEST_F(FeatureTutorialsTest, WithGxpTheLevelUpTutorialBuysTheCavemansNextLevel) {
  ASSERT_NO_FATAL_FAILURE(Enter(3, "DeckUnlocker"));
  RemoteConfigOrDefaults<GearGxpUpgradeSystem>().Activate = true;
  GearService* gears = ContextLookup::Find<GearService>();
  ASSERT_NE(gears, nullptr);
  ASSERT_NO_FATAL_FAILURE(FillTheDeck(*gears));
  const GearService::GearPtr caveman = EquippedCaveman(*gears);
  ASSERT_NE(caveman, nullptr);
  engine::LogCapture log;
  ASSERT_NO_FATAL_FAILURE(StartTheLevelUpTutorialOnTheMenusEntry("Tutorials/LevelUpGxp"));

  Play(TutorialId::LevelUp);
  EXPECT_EQ(tappedNames, (std::vector<std::string>{"Deck", "GearView(Clone)", "Upgrade", "Buy"}));
  EXPECT_EQ(caveman->Level(), 2);
  ExpectCleanEnd(log);
  RemoteConfigOrDefaults<GearGxpUpgradeSystem>().Activate = false;
}

}  // namespace
