// What gear definitions and the gear settings carry beyond the upgrade model:
// factions and classes found by id, card art, the skill texts of the troop
// test, the dummy drop table of each rarity, the GXP card ranges written at
// load, and the deck's look-up by definition.
#include <gtest/gtest.h>

#include "game/core/config/records/BattleRecords.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/collection/CollectionTestSupport.h"
#include "game/meta/collection/ItemCatalogueSetup.h"

namespace {

using namespace collection_test;

// Gear definitions are checked on two levels. The first tests parse a catalogue alone, without a
// game context; this small one holds a gear whose faction and class ids resolve and one whose ids
// do not, so a single parse covers both outcomes. The GearSettingsTest cases start the context
// with Boot and read the tables and services it has set up. When a remote value is set matters
// there: the GXP ranges must be in place before Boot, while the troop test is read at every
// look-up.
constexpr const char* kGearCatalogue = R"({
  "Rarities": [{"Id": "common_rarity"}],
  "Factions": [{"Id": "undead", "Order": 2, "_locaKey": "faction_undead"}],
  "Classes": [{"Id": "ranger", "_locaKey": "class_ranger"}],
  "Items": [
    {"$type": "ScriptableGear", "Id": "GearBoneArcher", "Faction": "undead", "Class": "ranger",
     "AnchorIconCardOffset": [12, -4], "MiniIconScale": [0.5, 2], "PortraitIcon": "portrait"},
    {"$type": "ScriptableGear", "Id": "GearArrow", "Faction": "elves", "Class": "archer", "Icon": "arrow"}
  ]})";

TEST(GearDefinitionTest, FactionsClassesAndCardArtReadFromTheCatalogue) {
  // The capture has to exist before the parse, since that is when unknown ids are reported.
  engine::LogCapture log;
  ItemCatalogueSetup::Register();
  ItemServiceSO catalogue = ItemServiceSO::FromText(kGearCatalogue);
  // A cast to a reference throws when the entry was built as another type, so a wrong "$type"
  // mapping fails the test here.
  const auto& archer = dynamic_cast<const ScriptableGear&>(*catalogue.Items[0]);
  ASSERT_TRUE(archer.Faction);
  EXPECT_EQ(archer.Faction->Order, 2);
  ASSERT_TRUE(archer.Class);
  EXPECT_EQ(archer.Class->_locaKey, "class_ranger");
  EXPECT_EQ(archer.AnchorIconCardOffset, (engine::Vector2{12, -4}));
  // The catalogue gives [0.5, 2], which fills x and y and leaves z at 1.
  EXPECT_EQ(archer.MiniIconScale, (engine::Vector3{0.5f, 2, 1})) << "an axis left out keeps its default";
  EXPECT_EQ(archer.IconCardScale, engine::Vector3::one());
  EXPECT_EQ(archer.OfferIcon(), "portrait");

  const auto& arrow = dynamic_cast<const ScriptableGear&>(*catalogue.Items[1]);
  // An unknown id costs the gear only that link: the pointer stays null, a warning is logged and
  // the item is loaded all the same.
  EXPECT_EQ(arrow.Faction, nullptr);
  EXPECT_EQ(arrow.Class, nullptr);
  EXPECT_EQ(arrow.OfferIcon(), "arrow") << "no portrait: the item's icon";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "unknown faction elves"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "unknown class archer"));
}

TEST(GearDefinitionTest, ShippedTroopGearsHaveTheirFactionAndClass) {
  ItemCatalogueSetup::Register();
  ItemServiceSO catalogue = ItemServiceSO::LoadAsset();
  // Returns a reference, so it has no way to say "not found" and throws instead, which fails the
  // test with a message.
  auto find = [&](ItemNames id) -> const ScriptableGear& {
    for (const auto& item : catalogue.Items)
      if (item->Id == id) return dynamic_cast<const ScriptableGear&>(*item);
    throw std::runtime_error("missing gear");
  };
  struct Case {
    ItemNames gear;
    const char* faction;  // null: none
    const char* troopClass;
  };
  const Case cases[] = {
      {ItemNames::GearCaveman, "primals", "grunt"},
      {ItemNames::GearSpartan, "savages", "brute"},
      {ItemNames::GearBoneArcher, "undead", "ranger"},
      {ItemNames::GearDummyEvilCorp, "evil_corp", nullptr},
      {ItemNames::GearProductionOne, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    const ScriptableGear& gear = find(c.gear);
    // A missing faction and a null expectation both become the empty string, so one comparison
    // covers gears with and without one.
    EXPECT_EQ(gear.Faction ? gear.Faction->Id : std::string(), c.faction ? c.faction : "") << gear.ID;
    EXPECT_EQ(gear.Class ? gear.Class->Id : std::string(), c.troopClass ? c.troopClass : "") << gear.ID;
  }
}

// Adds one more remote record to those the base restores. Remote records outlive a test, so the
// troop test would otherwise still run in the next one.
class GearSettingsTest : public CollectionTest {
 protected:
  void TearDown() override {
    RemoteConfigOrDefaults<TroopBehavioursABTest>() = TroopBehavioursABTest{};
    CollectionTest::TearDown();
  }
};

TEST_F(GearSettingsTest, TheVikingTellsItsAlternativeSkillsOnlyWhileTheTroopTestRunsIt) {
  Boot();
  ScriptableGear viking;
  viking.Id = ItemNames::GearViking;
  viking.SkillDescriptions = {SkillDescription{._nameLocalizationKey = "old"}};
  viking.NewSkillDescriptions = {SkillDescription{._nameLocalizationKey = "new"}};
  // Copied after both texts are set, so the two gears differ only in their id. That shows the id
  // decides, not the presence of new texts.
  ScriptableGear other = viking;
  other.Id = ItemNames::GearSpartan;
  EXPECT_EQ(viking.GetSkillDescriptions()[0]._nameLocalizationKey, "old");
  // No reload follows: the texts are chosen on each call, so the change shows at once.
  RemoteConfigOrDefaults<TroopBehavioursABTest>().NewTroops = {"Vurur"};
  EXPECT_EQ(viking.GetSkillDescriptions()[0]._nameLocalizationKey, "new");
  EXPECT_EQ(other.GetSkillDescriptions()[0]._nameLocalizationKey, "old") << "only the viking has an alternative";
}

TEST_F(GearSettingsTest, EachRarityOrderHasItsDummyTableAndOthersTheCommonOne) {
  Boot();
  const GearSystemSO& shipped = gears->Settings();
  struct Case {
    int32_t order;
    const RewardSO* table;
    const char* rarity;
  };
  // Orders 0 to 4 have a table of their own; 7 and -1 lie outside on either side and get the
  // common one.
  const Case cases[] = {
      {0, shipped.CommonDummyDrop.get(), "common_rarity"},  {1, shipped.UncommonDummyDrop.get(), "uncommon_rarity"},
      {2, shipped.RareDummyDrop.get(), "rare_rarity"},      {3, shipped.EpicDummyDrop.get(), "epic_rarity"},
      {4, shipped.LegendaryDummyDrop.get(), "legendary_rarity"}, {7, shipped.CommonDummyDrop.get(), "common_rarity"},
      {-1, shipped.CommonDummyDrop.get(), "common_rarity"},
  };
  for (const Case& c : cases) {
    const RewardSO* table = shipped.GetDummyDropByRarity(c.order);
    // Stops the test here, as the lines below dereference the table.
    ASSERT_TRUE(table) << c.order;
    EXPECT_EQ(table, c.table) << c.order;
    ASSERT_TRUE(table->Rarity);
    EXPECT_EQ(table->Rarity->Id, c.rarity);
    for (const auto& drop : table->Drops) {
      ASSERT_TRUE(drop->Item) << "every dummy of the table is in the catalogue";
      EXPECT_TRUE(ItemNamesHelper::IsDummy(drop->Item->Id));
      ASSERT_EQ(drop->Options.size(), 1u) << "the dummy comes at the table's rarity";
    }
  }
  // The overload taking a rarity accepts null and answers like an unknown order.
  EXPECT_EQ(shipped.GetDummyDropByRarity(nullptr), shipped.CommonDummyDrop.get());
  EXPECT_EQ(ContextLookup::Find<IDummyDrops>(), gears) << "the reward tables find the dummies through the gear service";
}

TEST_F(GearSettingsTest, TheGxpCardsRollTheRemoteRangesOfTheirRarity) {
  // Must precede Boot, as the ranges are written into the cards while the settings load. Common
  // and legendary keep their built-in ranges, which shows that only the rare one changes.
  RemoteConfigOrDefaults<GearGxpUpgradeSystem>().GxpCardRareMin = 10;
  RemoteConfigOrDefaults<GearGxpUpgradeSystem>().GxpCardRareMax = 20;
  Boot();
  struct Case {
    ItemNames card;
    DropRange range;
  };
  const Case cases[] = {{ItemNames::GxpCardCommon, {340, 505}},
                        {ItemNames::GxpCardRare, {10, 20}},
                        {ItemNames::GxpCardLegendary, {3135, 4705}}};
  for (const Case& c : cases) {
    const auto& card = items->Get<RewardSO>(c.card);
    ASSERT_FALSE(card.Drops.empty());
    EXPECT_EQ(card.Drops.front()->GetDropRange(), c.range);
    EXPECT_EQ(card.Drops.front()->Item, &items->Get(ItemNames::Gxp));
  }
  ASSERT_EQ(gears->Settings().GxpByRarity.size(), 5u);
  // The list is indexed by rarity order, so 2 is the rare card.
  EXPECT_EQ(gears->Settings().GxpByRarity[2], &items->Get<RewardSO>(ItemNames::GxpCardRare));

  // Measuring the difference keeps the check independent of the starting balance. The range {10,
  // 20} includes its lower end but not its upper one, so 10 may be rolled and 20 may not.
  const double before = currencies->GetBalance(ItemNames::Gxp);
  items->Reward().Claim(items->Get(ItemNames::GxpCardRare), 1, TransactionLocation::None);
  const double gained = currencies->GetBalance(ItemNames::Gxp) - before;
  EXPECT_GE(gained, 10);
  EXPECT_LT(gained, 20);
}

TEST_F(GearSettingsTest, TheDeckFindsItsFirstSlotOfADefinition) {
  Boot();
  auto arrow = Own(ItemNames::GearArrow);
  auto caveman = Own(ItemNames::GearCaveman);
  auto secondArrow = Own(ItemNames::GearArrow);
  GearDeckbuilding& deck = gears->Deckbuilding();
  deck.Swap(caveman, 1);
  deck.Swap(arrow, 3);
  deck.Swap(secondArrow, 5);
  // The result is a deck slot, not an inventory index: the arrows sit in slots 3 and 5, and the
  // lower slot is returned.
  EXPECT_EQ(deck.FindEquipedIndexById(ItemNames::GearArrow), 3);
  EXPECT_EQ(deck.FindEquipedIndexById(ItemNames::GearCaveman), 1);
  EXPECT_EQ(deck.FindEquipedIndexById(ItemNames::GearSpartan), -1);
  // Filled with a gear on purpose, so that the null below proves the call clears its output when
  // it finds nothing.
  std::shared_ptr<Gear> other = caveman;
  EXPECT_FALSE(deck.HasSameGearEquiped(*secondArrow, other)) << "two copies in one deck are no duplicates";
  EXPECT_EQ(other, nullptr);
}

}  // namespace
