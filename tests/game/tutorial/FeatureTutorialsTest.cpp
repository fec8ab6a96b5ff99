// The deck, level-up, summon and skill-tree tutorials as they ship: each
// read from its asset and listed by every tutorial set, and each played on
// the booted menu's real tabs as a player follows the finger.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "engine/platform/PublisherSdk.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/data/CairnManager.h"
#include "game/data/records/CollectionRecords.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/collection/GearService.h"
#include "game/meta/menu/BootedMenuTest.h"
#include "game/meta/menu/locks/FeatureUnlockedPopup.h"
#include "game/meta/progression/summon/SummonAnimationPopup.h"
#include "game/tutorial/TutorialHelpers.h"
#include "game/tutorial/TutorialInputInterceptor.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/tutorial/TutorialSystemSO.h"
#include "game/tutorial/TutorialUISystem.h"
#include "game/tutorial/seams/ISkillTreePort.h"
#include "game/tutorial/seams/TutorialPort.h"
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
  // and a summon's hidden cards are revealed with a tap once they can be. Returns the buttons tapped, in order.
  std::vector<engine::Button*> Play(TutorialId id, int frames = 1800) {
    std::vector<engine::Button*> tapped;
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
  // The run left no finger target and no blocker, and met no missing screen.
  // Gear cards ask for gear and rarity names the text table does not hold yet; that is
  // the table's to settle, not the tutorials'.
  void ExpectCleanEnd(const engine::LogCapture& log) const {
    EXPECT_FALSE(system->InputInterceptor()->HasTarget());
    EXPECT_FALSE(system->UI()->IsBlocking());
    EXPECT_EQ(system->CurrentTutorial(), nullptr);
    for (const engine::LogLevel level : {engine::LogLevel::Warning, engine::LogLevel::Error})
      for (const std::string& line : log.Texts(level))
        if (!line.starts_with("Key: <color=cyan>item_name_") && !line.starts_with("Key: <color=cyan>common_rarity"))
          ADD_FAILURE() << line;
  }

  TutorialSystem* system = nullptr;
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

// With the deck tab just unlocked, the player gets a rock, is led to the tab
// and fills the deck's empty slots (two at most) from the gears not in it,
// card by card, each with its Add button.
TEST_F(FeatureTutorialsTest, TheDeckTutorialLeadsToTheTabAndFillsTheEmptySlots) {
  ASSERT_NO_FATAL_FAILURE(Enter(2, "DeckUnlocker"));
  GearService* gears = ContextLookup::Find<GearService>();
  ASSERT_NE(gears, nullptr);
  const int32_t empty = gears->Deckbuilding().GetEmptySlotAmount();
  ASSERT_GT(empty, 0) << "a player who just unlocked the deck has room in it";
  engine::LogCapture log;
  ASSERT_NO_FATAL_FAILURE(tutorial_testing::StartShippedTutorial(*system, "Tutorials/Deck"));

  const std::vector<engine::Button*> tapped = Play(TutorialId::Deck);
  const int32_t walked = empty - gears->Deckbuilding().GetEmptySlotAmount();
  EXPECT_GE(walked, 1) << "at least the gear the tutorial gives is equipped";
  EXPECT_LE(walked, 2);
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

// Back on the menu at level 3, the player is led to the deck, gets a
// caveman equipped and a spare one with coins enough, and is led from the
// caveman's card (tapped once it shows) to its upgrade button, the spare to
// sacrifice and the level-up's buy button; then the input is free again.
TEST_F(FeatureTutorialsTest, TheLevelUpTutorialLeadsFromTheCavemanCardToTheLevelUpsBuyButton) {
  ASSERT_NO_FATAL_FAILURE(Enter(3, "DeckUnlocker"));
  GearService* gears = ContextLookup::Find<GearService>();
  ASSERT_NE(gears, nullptr);
  engine::LogCapture log;
  ASSERT_NO_FATAL_FAILURE(tutorial_testing::StartShippedTutorial(*system, "Tutorials/LevelUp"));
  // It waits for the menu's next entry, which loads the pregame first.
  GameStateManager* states = GameStateManager::Instance();
  ASSERT_NE(states, nullptr);
  states->SetGameState(GameStateManager::GameState::PregameLoading);
  system->StartTutorials();
  states->SetGameState(GameStateManager::GameState::Pregame);
  Frame();
  ASSERT_NE(system->CurrentTutorial(), nullptr) << "the level-up tutorial starts on the menu's entry";

  const std::vector<engine::Button*> tapped = Play(TutorialId::LevelUp);
  std::vector<std::string> names;
  for (const engine::Button* button : tapped) names.push_back(button->GetGameObject().GetName());
  EXPECT_EQ(names, (std::vector<std::string>{"Deck", "GearView(Clone)", "Upgrade", "GearView(Clone)", "Buy"}))
      << "the tab, the caveman's card, its upgrade button, the spare to sacrifice and the buy button";
  EXPECT_TRUE(std::ranges::any_of(gears->Inventory(), [](const GearService::GearPtr& gear) {
    return gear && gear->Id() == ItemNames::GearCaveman && gear->IsEquipped();
  })) << "the caveman the tutorial equips";
  const std::vector<std::string> sent = FunnelSteps();
  EXPECT_NE(std::ranges::find(sent, "card_selected"), sent.end());
  ExpectCleanEnd(log);
}

}  // namespace
