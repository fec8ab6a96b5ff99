// The GXP front end of the deck tab: the level slider and what it offers,
// buying levels, and the nudges of a weak deck (the rule, the tooltip and
// its hiding conditions).
#include <gtest/gtest.h>

#include "game/core/localization/Localization.h"
#include "game/meta/collection/views/DeckTabTestSupport.h"
#include "game/meta/collection/views/GearUpgradePopups.h"
#include "game/meta/collection/views/UpgradeTooltip.h"
#include "game/meta/progression/summon/IFreeSummonSource.h"
#include "game/shop/purchase/PurchaseButton.h"

namespace {

using namespace collection_test;
using Items::GearUpgradePopup;
using Items::LevelingUpModuleView;

class GxpUpgradeTest : public DeckTabTest {
 protected:
  // One rarity table of rank maximum 30, 10 and 10.
  void BeforeBoot() override { settings.Infos = Table(Rarity({30, 10, 10})); }
  void SetUp() override {
    DeckTabTest::SetUp();
    RemoteConfigOrDefaults<GearGxpUpgradeSystem>().Activate = true;
  }
  void SetBalance(ItemNames id, double amount) {
    Items::Currency& currency = currencies->GetCurrency(id);
    currency.Add(amount - currency.Amount());
  }
  GearUpgradePopup& OpenFor(const GearService::GearPtr& gear) {
    GearUpgradePopup* popup = Popup::New<GearUpgradePopup>(Items::DeckBuildingScreen::kUpgradePopupId).Build();
    EXPECT_TRUE(popup);
    popup->Initialize(gear, [] {}, [] {});
    return *popup;
  }
  LevelingUpModuleView& Leveling(GearUpgradePopup& popup) { return *popup.GetModule<LevelingUpModuleView>(); }
};

TEST_F(GxpUpgradeTest, TheSliderOffersTheAffordableLevelsUpToTheCapAndTheRanksMaximum) {
  auto gear = Own(ItemNames::GearArrow, 1, 5);
  const double twelve = gears->UpgradeSystem().GetExpToLevelUp(*gear, 12);
  const double thirteen = gears->UpgradeSystem().GetExpToLevelUp(*gear, 13);
  SetBalance(ItemNames::Gxp, (twelve + thirteen) / 2);  // twelve levels, not thirteen
  GearUpgradePopup& popup = OpenFor(gear);
  EXPECT_EQ(LevelingUpModuleView::AffordableLevels(*gear, currencies->GetBalance(ItemNames::Gxp)), 12);
  engine::Slider& slider = *Leveling(popup)._slider;
  EXPECT_EQ(slider.MinValue(), 1);
  EXPECT_EQ(slider.MaxValue(), 10) << "at most ten levels at once";
  EXPECT_TRUE(slider.Interactable());
  EXPECT_EQ(Leveling(popup).LevelGain(), 1);
}

TEST_F(GxpUpgradeTest, OneLevelBeforeTheMaximumIsAFixedSingleLevel) {
  auto gear = Own(ItemNames::GearArrow, 1, 29);
  SetBalance(ItemNames::Gxp, 1e9);
  GearUpgradePopup& popup = OpenFor(gear);
  LevelingUpModuleView& module = Leveling(popup);
  EXPECT_EQ(module._slider->MaxValue(), 1);
  EXPECT_FALSE(module._slider->Interactable());
  EXPECT_FALSE(module._plusBtn->GetGameObject().ActiveSelf());
  EXPECT_EQ(module._levelupAmount->GetText(), Orvane::Distribution::Localization::GetTranslation("l_max_level"));
}

TEST_F(GxpUpgradeTest, AtTheMaximumNoLevelIsOfferedEvenForTheTutorial) {
  auto gear = Own(ItemNames::GearArrow, 1, 30);
  SetBalance(ItemNames::Gxp, 1e9);
  gears->IgnoreDeckUpgradeRestrictions = true;
  GearUpgradePopup& popup = OpenFor(gear);
  EXPECT_FALSE(Leveling(popup).CanLevelup());
  EXPECT_TRUE(Leveling(popup)._activateOnCantLevelup[0]->ActiveSelf());
}

TEST_F(GxpUpgradeTest, BuyingLevelsSpendsGxpAndCoinsSavesTheGearAndClosesThePopup) {
  auto gear = Own(ItemNames::GearArrow, 1, 5);
  SetBalance(ItemNames::Gxp, gears->UpgradeSystem().GetExpToLevelUp(*gear, 3));
  SetBalance(ItemNames::BlueCoins, 1e6);
  GearUpgradePopup& popup = OpenFor(gear);
  engine::Ref<GearUpgradePopup> open = &popup;  // a closed popup goes at the frame's end
  Leveling(popup)._slider->SetValue(3);
  EXPECT_EQ(Leveling(popup).LevelGain(), 3);
  Leveling(popup)._purchaseLevelup->Purchase();
  Frames(3);
  EXPECT_EQ(gear->Level(), 8);
  EXPECT_EQ(Record().Gears[0].Shared()->Level, 8) << "the saved record is the gear's";
  EXPECT_EQ(currencies->GetBalance(ItemNames::Gxp), 0);
  EXPECT_LT(currencies->GetBalance(ItemNames::BlueCoins), 1e6);
  EXPECT_FALSE(open && open->IsOpen());
}

TEST(UpgradeTooltipRule, ADeckIsWeakWhenTheRoundedShareOfTheRequiredPowerReachesIt) {
  struct Case {
    int32_t required;
    double deck;
    int32_t threshold;
    bool weak;
  };
  const Case cases[] = {
      {1000, 1000, 90, false}, {1000, 900.7, 90, true}, {1000, 901, 90, false},
      {1005, 704.9, 70, true},  // 703.5 rounds to 704; the deck counts as 704
      {1005, 705, 70, false},   {1005, 904, 90, true},  // 904.5 rounds to even: 904
      {1005, 905, 90, false},   {100, 100, 150, true},  // above 100 % counts as 100 %
      {100, 0.9, -20, true},    {100, 1, -20, false},   // below 0 % counts as 0 %
  };
  for (const Case& c : cases)
    EXPECT_EQ(UpgradeTooltipHelpers::IsDeckWeak(c.required, c.deck, c.threshold), c.weak)
        << c.required << " " << c.deck << " " << c.threshold;
}

class FreeSummons final : public Interfaces::IService, public IFreeSummonSource {
 public:
  std::string Name() const override { return "FreeSummons"; }
  bool IsInitialized() const override { return true; }
  engine::Task<> InitializeAsync(IInitializeData*) override { co_return; }
  bool HasFreeSummonUp() const override { return free; }
  bool free = false;
};

class UpgradeTooltipTest : public DeckTabTest {
 protected:
  void BeforeBoot() override {
    moreServices = [this](Services::ServiceLocator& services) {
      auto summons = std::make_unique<FreeSummons>();
      freeSummons = summons.get();
      services.Add(std::move(summons));
    };
  }
  UpgradeTooltip& Tooltip() {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>("UpgradeTooltip", &screens->GetTransform());
    return *go->AddComponent<UpgradeTooltip>();
  }
  FreeSummons* freeSummons = nullptr;
};

TEST_F(UpgradeTooltipTest, OnlyTheHomeTabShowsItAndAFreeSummonHidesIt) {
  UpgradeTooltip& tooltip = Tooltip();
  tooltip.Refresh(TabId::Deck);
  EXPECT_FALSE(tooltip.GetGameObject().ActiveSelf());
  freeSummons->free = true;
  tooltip.GetGameObject().SetActive(true);
  tooltip.Refresh(TabId::Root);
  EXPECT_FALSE(tooltip.GetGameObject().ActiveSelf()) << "a free summon comes first";
  EXPECT_FALSE(tooltip.HasBeenShown());
}

}  // namespace
