// The gear card and its parts (stars, stats, factions, dummies, experience
// bar), the sort bar, the skill widgets and the gear details popup.
#include <gtest/gtest.h>

#include "game/core/localization/Localization.h"
#include "game/meta/collection/views/DeckTabTestSupport.h"
#include "game/meta/collection/views/GearPopup.h"
#include "game/meta/collection/views/SkillViews.h"
#include "game/meta/collection/views/XpBar.h"
#include "game/meta/menu/InfoPopupController.h"
#include "game/ui/screens/TemplateParts.h"
#include "game/ui/screens/WarningPopup.h"

namespace {

using namespace collection_test;
using Items::DeckScreen;
using Items::GearView;
using Orvane::Distribution::Localization::GetTranslation;

// Puts single widgets under the test's UI root, initializes them with made-up gears or values, and
// reads back their texts, sprites and active flags. Cards and skill toggles are instantiated
// directly, while the sort bar is reached through the opened deck tab and the details popup
// through the popup system. Many tests initialize the same widget several times, which also checks
// that nothing of the earlier content stays behind. This fixture's table has one rarity of four
// ranks, each with a maximum level of 10; the skill and popup fixtures keep the default settings.
class GearViewsTest : public DeckTabTest {
 protected:
  void BeforeBoot() override { settings.Infos = Table(Rarity({10, 10, 10, 10})); }
  void TearDown() override {
    // The format a test sets is a local variable of that test, so the shared pointer has to be
    // cleared before anything else could format a stat.
    FormattedText::SetStatFormat(nullptr);
    DeckTabTest::TearDown();
  }
  // Every call makes a new card, so a test that wants to check repeated initialization has to hold
  // on to one.
  GearView& Card() {
    auto* card = engine::Instantiate<GearView>(*engine::Templates::Find(Items::CollectionTemplates::kGearViewTemplate),
                                               &screens->GetTransform());
    EXPECT_TRUE(card);
    return *card;
  }
  // Filled and empty stars differ only in their sprite here, so the count goes by sprite name and
  // passes over null entries.
  static size_t FilledStars(const GearView& card) {
    size_t filled = 0;
    for (const auto& star : card.Stars)
      if (star && star->GetComponent<engine::Image>()->sprite == "Icons/Star") ++filled;
    return filled;
  }
};

TEST_F(GearViewsTest, ACardShowsItsRankAsFilledStarsOutOfTheRaritysRanks) {
  GearView& card = Card();
  for (int32_t rank : {1, 2, 4}) {
    card.Initialize(Own(ItemNames::GearArrow, rank));
    // The count stays at four through all three initializations, so stars are not added on top of
    // those of the previous gear.
    EXPECT_EQ(card.Stars.size(), 4u) << rank;
    EXPECT_EQ(FilledStars(card), static_cast<size_t>(rank));
  }
}

TEST_F(GearViewsTest, ADummyCardHidesWhatOnlyRealGearsHave) {
  GearView& card = Card();
  card.Initialize(Own(ItemNames::GearDummy));
  EXPECT_FALSE(card._toHideIfDummy[0]->ActiveSelf());
  // Going back to a real gear on the same card shows that hiding for a dummy is undone and not
  // permanent.
  card.Initialize(Own(ItemNames::GearArrow));
  EXPECT_TRUE(card._toHideIfDummy[0]->ActiveSelf());
}

TEST_F(GearViewsTest, FactionsHideInTheGxpFrontEndWithoutFactionIconsAndTheSortBarDropsTheFactionSort) {
  struct Case {
    bool gxp, factionIcons, shown;
  };
  // Only the GXP front end with its icons switched off hides factions; with the front end off, the
  // icon flag plays no part.
  const Case cases[] = {{false, false, true}, {true, true, true}, {true, false, false}};
  auto caveman = Own(ItemNames::GearCaveman);
  DeckScreen& deck = OpenTab();
  for (const Case& c : cases) {
    RemoteConfigOrDefaults<GearGxpUpgradeSystem>().Activate = c.gxp;
    RemoteConfigOrDefaults<GearGxpUpgradeSystem>().FactionIcons = c.factionIcons;
    GearView& card = Card();
    card.Initialize(caveman);
    EXPECT_EQ(card._factionObjs[0]->ActiveSelf(), c.shown) << c.gxp << c.factionIcons;
    // The tab was opened once, before the loop, so the entries have to follow the config as it
    // changes and not a list fixed at opening.
    const auto& entries = deck._sortingView->Entries();
    EXPECT_EQ(entries.size(), c.shown ? 3u : 2u);
  }
  auto* arrowCard = &Card();
  arrowCard->Initialize(Own(ItemNames::GearArrow));
  EXPECT_FALSE(arrowCard->_factionObjs[0]->ActiveSelf()) << "a gear without a faction never shows one";
}

TEST_F(GearViewsTest, AListedStatTheGearLacksLeavesItsViewToTheNextOne) {
  FormatSO format;
  for (const char* stat : {"DAMAGE", "HEALTH", "SPAWN_RATE", "POWER"})
    format.Formats[stat] = FormatSettings{.LongName = stat, .ValueFormat = "{0}"};
  FormattedText::SetStatFormat(&format);
  ScriptableGear spell = Definition(ItemNames::GearArrow);  // a spell gear: no troop, so no health
  spell.StatsToShow = {StatNames::HEALTH, StatNames::SPAWN_RATE};
  auto gear = std::make_shared<Gear>(spell, nullptr);
  GearView& card = Card();
  card.Initialize(gear);
  // HEALTH is listed first but has no value here, so SPAWN_RATE moves up into view 0 instead of
  // leaving a gap. The two views left over are switched off.
  EXPECT_TRUE(card.StatViews[0]->GetGameObject().ActiveSelf());
  EXPECT_EQ(card.StatViews[0]->Stat(), StatNames::SPAWN_RATE);
  EXPECT_FALSE(card.StatViews[1]->GetGameObject().ActiveSelf());
  EXPECT_FALSE(card.StatViews[2]->GetGameObject().ActiveSelf());
}

TEST_F(GearViewsTest, TheExperienceBarFillsByItsShareAndIsFullWhenNothingIsNeeded) {
  GearView& card = Card();
  Items::XpBar& bar = *card.XpBar;
  struct Case {
    double xp, needed;
    float fill;
    const char* text;
  };
  // 50 of 200 gives 0.25. A need of 0 counts as full, which avoids dividing zero by zero, and 300
  // of 200 is capped at 1 while the text keeps the real numbers.
  const Case cases[] = {{50, 200, 0.25f, "50/200"}, {0, 0, 1, "0/0"}, {300, 200, 1, "300/200"}};
  for (const Case& c : cases) {
    bar.Initialize(c.xp, c.needed);
    EXPECT_FLOAT_EQ(bar.Fillamount(), c.fill) << c.xp << "/" << c.needed;
    EXPECT_EQ(bar.Xp->GetText(), c.text);
  }
}

TEST_F(GearViewsTest, TheSortBarCyclesItsEntriesAndTellsEveryChange) {
  DeckScreen& deck = OpenTab();
  Items::GearSortingView& bar = *deck._sortingView;
  std::vector<std::tuple<Items::SortBehaviour, bool, bool>> told;
  auto subscription = bar.onSortSettingChanged.Subscribe(
      [&](Items::SortBehaviour b, bool descending, bool animated) { told.emplace_back(b, descending, animated); });
  bar.OnSortBehaviourClick();
  bar.OnSortBehaviourClick();
  bar.OnSortBehaviourClick();
  bar.OnSortDirectionClick();
  using B = Items::SortBehaviour;
  // The third click arrives at Rarity, the entry the bar began with, so the cycle wraps round. The
  // direction click then keeps the behaviour and turns only the flag.
  EXPECT_EQ(told, (std::vector<std::tuple<B, bool, bool>>{
                      {B::Power, true, true}, {B::Faction, true, true}, {B::Rarity, true, true}, {B::Rarity, false, true}}));
  EXPECT_EQ(bar._sortDirectionIcon->sprite, bar._ascending);
}

class SkillViewsTest : public DeckTabTest {
 protected:
  // Builds the toggle from scratch with just a button and a view holding icon, name and
  // description. The references between them are wired by hand in the prefab's builder, so a part
  // the toggle or the view newly relies on must be added here too.
  Items::SkillViewToggle& Toggle() {
    engine::Prefab prefab = TemplateParts::UiPrefab("Skill", [](engine::GameObject& go) {
      auto* toggle = go.AddComponent<Items::SkillViewToggle>();
      toggle->_button = TemplateParts::ButtonChild(go, "Icon");
      engine::GameObject* viewObject = TemplateParts::Child(go, "View");
      auto* view = viewObject->AddComponent<Items::SkillView>();
      view->_icon = TemplateParts::Child(*viewObject, "Icon")->AddComponent<engine::Image>();
      view->_name = TemplateParts::TextChild(*viewObject, "Name");
      view->_description = TemplateParts::TextChild(*viewObject, "Description");
      toggle->_view = view;
    });
    return *engine::Instantiate<Items::SkillViewToggle>(prefab, &screens->GetTransform());
  }
};

TEST_F(SkillViewsTest, TheNameCarriesTheSkillsKindAndAMissingIconHides) {
  Items::SkillViewToggle& toggle = Toggle();
  Items::SkillView& view = *toggle._view;
  using T = SkillDescription::DescriptionTypes;
  struct Case {
    T type;
    std::string icon;
    std::string name;
  };
  // The kind is appended in brackets for active and passive skills, while a plain description
  // keeps the bare name. The case with an icon comes first, so the later ones must hide an icon
  // that was visible.
  const Case cases[] = {{T::Active, "fire", "skill_fire (" + GetTranslation("l_active") + ")"},
                        {T::Passive, "", "skill_fire (" + GetTranslation("l_passive") + ")"},
                        {T::Description, "", "skill_fire"}};
  for (const Case& c : cases) {
    toggle.Initialize(SkillDescription{.Icon = c.icon, .DescriptionType = c.type, ._nameLocalizationKey = "skill_fire",
                                       ._descriptionLocalizationKey = "skill_fire_text"});
    EXPECT_EQ(view._name->GetText(), c.name);
    EXPECT_EQ(view._description->GetText(), "skill_fire_text");
    EXPECT_EQ(view._icon->GetGameObject().ActiveSelf(), !c.icon.empty());
  }
}

TEST_F(SkillViewsTest, ATapShowsTheTextOverABackdropWhoseClosingHidesItAgain) {
  Items::SkillViewToggle& toggle = Toggle();
  EXPECT_FALSE(toggle._view->GetGameObject().ActiveSelf());
  toggle._button->onClick.Invoke();
  Frame();
  EXPECT_TRUE(toggle._view->GetGameObject().ActiveSelf());
  // The tap also opens an empty popup as the backdrop. Closing that popup is what switches the
  // toggle off and hides the text, without a second tap on the button.
  auto* backdrop = Active<EmptyPopup>();
  ASSERT_TRUE(backdrop);
  backdrop->Close();
  Frame();
  EXPECT_FALSE(toggle.IsActive());
  EXPECT_FALSE(toggle._view->GetGameObject().ActiveSelf());
}

class GearPopupTest : public DeckTabTest {
 protected:
  Items::GearPopup& Open() {
    Items::GearPopup* popup = Popup::New<Items::GearPopup>().Build();
    EXPECT_TRUE(popup);
    return *popup;
  }
};

TEST_F(GearPopupTest, CloseOnlyShowsNoUpgradeButton) {
  Items::GearPopup& popup = Open();
  // The popup is given a bare definition and no button flags, so it has to create a gear to show
  // and falls back to the close button alone.
  popup.Initialize(Definition(ItemNames::GearArrow));
  EXPECT_FALSE(popup._levelup->GetGameObject().ActiveSelf());
  EXPECT_FALSE(popup._rankup->GetGameObject().ActiveSelf());
  EXPECT_TRUE(popup._close->GetGameObject().ActiveSelf());
  EXPECT_EQ(popup._gearView->AssociatedGear()->Power, 100) << "level 1, rank 1 at the start power";
}

TEST_F(GearPopupTest, AtTheMaximumLevelTheLevelUpSaysSoAndNamesTheRankUpWhenOpen) {
  using B = Items::GearPopup::Buttons;
  // The line break belongs to the message even when no rank-up text follows it.
  const std::string maxLevel = GetTranslation("l_max_level_reach") + "\n";
  struct Case {
    int32_t rank;
    B buttons;
    std::string message;
  };
  // The rank-up is named only if its button was asked for and a further rank exists. The second
  // case lacks the rank, the third the button.
  const Case cases[] = {{1, B::Levelup | B::Rankup, maxLevel + GetTranslation("l_rank_up") + "!"},
                        {3, B::Levelup | B::Rankup, maxLevel},  // the last rank: nothing to rank up
                        {1, B::Levelup, maxLevel}};
  for (const Case& c : cases) {
    Items::GearPopup& popup = Open();
    popup.Initialize(Own(ItemNames::GearArrow, c.rank, 10), c.buttons);
    EXPECT_EQ(popup._levelup->State(), AccessState::Locked);
    EXPECT_EQ(popup._gearView->XpBar->Xp->GetText(), GetTranslation("l_max_level"));
    // A locked button still raises its click, here with false, and the popup answers with an
    // explanation instead of a level-up.
    popup._levelup->onClick.Invoke(false);
    Frame();
    auto* info = Active<InfoPopupController>();
    ASSERT_TRUE(info) << c.rank;
    EXPECT_EQ(info->displayText->GetText(), c.message) << c.rank;
    // Both popups are closed before the next case, so that the next search for an active info
    // popup cannot find this one.
    info->Close();
    popup.Close();
    Frame();
  }
}

}  // namespace
