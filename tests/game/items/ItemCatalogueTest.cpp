/*
 * Checks the item name enum, the catalogue built from JSON, rarities with their colour text, and
 * the equality of runtime items. The catalogue tests follow one path: parts are registered,
 * ItemServiceSO turns text or the shipped asset into settings, ItemService is built on them, and
 * InitializeAsync makes the entries available for lookup. The registration is static state shared
 * by the tests of a process, so it has to come before a service is constructed. Tests that check
 * reported problems open a LogCapture before loading, since the messages are written during the
 * load.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "game/items/currencies/CurrencySO.h"
#include "game/items/ItemService.h"
#include "game/items/ItemsTestSupport.h"
#include "game/meta/collection/ItemCatalogueSetup.h"
#include "game/meta/collection/ScriptableGear.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;

// Gives the tests a service whose lookups are ready. Initialization has to finish inside the call,
// because nothing here pumps frames or awaits the task.
std::unique_ptr<ItemService> InitializedCatalogue(std::string_view text) {
  // Registration is repeated for each service, so a test does not depend on what an earlier one
  // registered or emptied.
  ItemCatalogueSetup::Register();
  auto service = std::make_unique<ItemService>(ItemServiceSO::FromText(text));
  auto task = service->InitializeAsync(nullptr);
  EXPECT_TRUE(task.IsCompleted());
  return service;
}

TEST(ItemNames, NumbersAndSpellingsAreFixed) {
  using engine::json::EnumToString;
  // The numbers from -1 to 192 are 194 values; without the gaps 157 and 158 that leaves the 192
  // names counted here.
  EXPECT_EQ(engine::json::EnumNames<ItemNames>::values.size(), 192u);
  EXPECT_EQ(static_cast<int>(ItemNames::UNDEFINED), -1);
  // The spelling with three l's is the enum's own. Definitions in JSON can name their item by this
  // text, so changing it on one side alone would break the match.
  EXPECT_EQ(static_cast<int>(ItemNames::GearCoinCofinControlller), 23);
  EXPECT_EQ(static_cast<int>(ItemNames::GearSpecialIncomeControlller), 83);
  EXPECT_EQ(static_cast<int>(ItemNames::GearWolfBossSpawn), 156);
  EXPECT_EQ(static_cast<int>(ItemNames::GearBigCheese), 159);
  EXPECT_EQ(static_cast<int>(ItemNames::GearIceWall), 192);
  EXPECT_EQ(EnumToString(static_cast<ItemNames>(157)), "");
  EXPECT_EQ(EnumToString(static_cast<ItemNames>(158)), "");
  EXPECT_EQ(EnumToString(ItemNames::FrankensteinBoss), "FrankensteinBoss");
}

// Probes the edges of the id ranges: dummies 164 to 169, random gear up to 173, experience 174 to
// 179, daily chests 180 to 184. Neighbours such as 173 and 174 show that one range ends where the
// next begins, while 163, 170 and 185 belong to none of the four. Renumbering the enum would move
// items across these limits.
TEST(ItemNames, RangePredicates) {
  struct Case {
    int id;
    bool dummy, gxp, chest, random;
  };
  for (Case c : {Case{163, false, false, false, false}, Case{164, true, false, false, false},
                 Case{169, true, false, false, false}, Case{170, false, false, false, false},
                 Case{172, false, false, false, true}, Case{173, false, false, false, true},
                 Case{174, false, true, false, false}, Case{179, false, true, false, false},
                 Case{180, false, false, true, false}, Case{184, false, false, true, false},
                 Case{185, false, false, false, false}}) {
    auto id = static_cast<ItemNames>(c.id);
    EXPECT_EQ(ItemNamesHelper::IsDummy(id), c.dummy) << c.id;
    EXPECT_EQ(ItemNamesHelper::IsGXP(id), c.gxp) << c.id;
    EXPECT_EQ(ItemNamesHelper::IsDailyChest(id), c.chest) << c.id;
    EXPECT_EQ(ItemNamesHelper::IsRandomGear(id), c.random) << c.id;
  }
}

TEST(ItemNames, GearListIsEveryGearNameAscending) {
  auto gears = ItemNamesHelper::GetGearList();
  ASSERT_FALSE(gears.empty());
  EXPECT_EQ(gears.front(), ItemNames::GearAcorn);
  EXPECT_EQ(gears.back(), ItemNames::GearIceWall);
  EXPECT_TRUE(std::is_sorted(gears.begin(), gears.end()));
  // Dummy and random entries are in the list as well, so a caller that wants concrete gear has to
  // filter them itself.
  EXPECT_NE(std::find(gears.begin(), gears.end(), ItemNames::GearDummy), gears.end());
  EXPECT_NE(std::find(gears.begin(), gears.end(), ItemNames::GearEpicRandom), gears.end());
  // FrankensteinBoss lacks the Gear prefix and stays out of this list, though its catalogue entry
  // has the kind Gear.
  EXPECT_EQ(std::find(gears.begin(), gears.end(), ItemNames::FrankensteinBoss), gears.end());
  EXPECT_EQ(
      ItemNamesHelper::GetSummonTokenList(),
      (std::vector{ItemNames::SpecialSummonToken, ItemNames::LegendarySummonToken, ItemNames::MysterySummonToken}));
}

// Text is trimmed and matched without regard to case, or read as a whole number that must belong
// to a name. So 2 gives Diamonds, while 157 falls in a gap, 9999 is past the end and 1.5 is not
// whole; these give the fallback passed as the second argument.
TEST(ItemNames, ToEnumAcceptsNamesInAnyCaseAndDefinedNumbersOnly) {
  struct Case {
    const char* text;
    ItemNames expected;
  };
  for (Case c :
       {Case{"diamonds", ItemNames::Diamonds}, Case{"GEARTNT", ItemNames::GearTNT},
        Case{" BlueCoins ", ItemNames::BlueCoins}, Case{"2", ItemNames::Diamonds}, Case{"", ItemNames::UNDEFINED},
        Case{"   ", ItemNames::UNDEFINED}, Case{"NotAnItem", ItemNames::UNDEFINED}, Case{"157", ItemNames::UNDEFINED},
        Case{"9999", ItemNames::UNDEFINED}, Case{"1.5", ItemNames::UNDEFINED}}) {
    EXPECT_EQ(ItemNamesHelper::ToEnum(c.text, ItemNames::UNDEFINED), c.expected) << '"' << c.text << '"';
  }
  EXPECT_EQ(ItemNamesHelper::ToEnum("nope", ItemNames::GoldCoins), ItemNames::GoldCoins);
}

TEST(ItemCatalogue, ShippedAssetListsEveryItemWithItsKind) {
  LogCapture log;
  ItemCatalogueSetup::Register();
  ItemService service(ItemServiceSO::LoadAsset());
  auto task = service.InitializeAsync(nullptr);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << (log.Entries().empty() ? "" : log.Entries().front().text);
  EXPECT_EQ(log.Count(LogLevel::Error), 0u) << (log.Entries().empty() ? "" : log.Entries().front().text);
  for (const auto& [id, name] : engine::json::EnumNames<ItemNames>::values) {
    if (id == ItemNames::UNDEFINED) continue;
    ASSERT_TRUE(service.Contains(id)) << name;
    const ItemSO& item = service.Get(id);
    EXPECT_FALSE(item.Icon.empty()) << name;
    // Gear is decided first in the choice below, so a name with the Gear prefix, such as
    // GearEpicRandom, is expected as gear whatever id range it falls in.
    bool gear = name.starts_with("Gear") || id == ItemNames::FrankensteinBoss;
    // The experience cards are tables of a GXP range.
    const bool gxpCard = ItemNamesHelper::IsGXP(id) && id != ItemNames::Gxp;
    Types kind = gear      ? Types::Gear
                 : gxpCard ? Types::Rewards
                 : ItemNamesHelper::IsDailyChest(id) ? Types::DailyChest
                                                     : Types::Currency;
    EXPECT_EQ(item.Type(), kind) << name;
  }
  EXPECT_EQ(service.Get<CurrencySO>(ItemNames::Diamonds).SubType, ItemSubType::hard_currency);
  // Compared as pointers: an item refers to the catalogue's own rarity object, not to a copy.
  EXPECT_EQ(service.Get(ItemNames::GearCaveman).Rarity, service.GetRarity(0));
  EXPECT_EQ(service.Settings().NameToId.at("green_coins"), ItemNames::GreenCoins);
  EXPECT_EQ(service.GetAll<CurrencySO>().size(), 15u);
}

// A rarity's order is its index in the array, here 0 for common and 1 for rare, so reordering the
// JSON changes comparisons. A negative index gives null, while 2, one past the end of a list of
// two, throws.
TEST(ItemCatalogue, RaritiesAreNumberedByPosition) {
  auto service = InitializedCatalogue(R"({"Rarities": [{"Id": "common"}, {"Id": "rare"}]})");
  EXPECT_EQ(service->GetRarity(-1), nullptr);
  ASSERT_NE(service->GetRarity(1), nullptr);
  EXPECT_EQ(service->GetRarity(1)->Id, "rare");
  EXPECT_EQ(service->GetRarity(1)->Order(), 1);
  EXPECT_THROW(service->GetRarity(2), engine::ArgumentOutOfRange);
  EXPECT_LT(*service->GetRarity(0), *service->GetRarity(1));
}

// An absent id and a wrong class fail differently: Diamonds is not among the two entries and
// throws KeyNotFound, while GearArrow is present as a ScriptableGear and throws InvalidCast.
// Asking for the base class ItemSO matches both entries.
TEST(ItemCatalogue, LookupsFailClearly) {
  auto service = InitializedCatalogue(R"({"Items": [
      {"$type": "CurrencySO", "Id": "BlueCoins"}, {"$type": "ScriptableGear", "Id": "GearArrow"}]})");
  EXPECT_THROW(service->Get(ItemNames::Diamonds), engine::KeyNotFound);
  EXPECT_THROW(service->Get<CurrencySO>(ItemNames::GearArrow), engine::InvalidCast);
  EXPECT_EQ(service->Get<ScriptableGear>(ItemNames::GearArrow).Type(), Types::Gear);
  EXPECT_EQ(service->GetAll<ItemSO>().size(), 2u);
}

// The claim path and the reward views are made by the code above the
// catalogue: one made before they are registered says so instead of handing
// out nothing, and one made after gets its own.
TEST(ItemCatalogue, TheClaimPathAndRewardViewsAreThoseRegisteredBeforeTheCatalogueIsMade) {
  // Empties the static registration, which an earlier test may have filled, so that the next
  // service is built with no parts.
  ItemService::RegisterParts({});
  ItemService bare(ItemServiceSO::FromText("{}"));
  EXPECT_THROW(bare.Reward(), engine::InvalidOperation);
  EXPECT_THROW(bare.RewardViews(), engine::InvalidOperation);
  ItemCatalogueSetup::Register();
  EXPECT_THROW(bare.Reward(), engine::InvalidOperation) << "made without one, it stays without";
  // Two services built after one registration get separate reward objects, and a service returns
  // the same one when asked again.
  ItemService first(ItemServiceSO::FromText("{}")), second(ItemServiceSO::FromText("{}"));
  EXPECT_NE(&first.Reward(), &second.Reward());
  EXPECT_EQ(&first.Reward(), &first.Reward());
}

TEST(ItemCatalogue, BadEntriesAreLeftOutAndTheRestLoads) {
  LogCapture log;
  // Of these five entries two survive: the first BlueCoins, and GreenCoins without its rarity. The
  // second BlueCoins, the unknown type and the undefined number 158 are dropped one by one,
  // without affecting their neighbours.
  auto service = InitializedCatalogue(R"({
    "Rarities": [{"Id": "common"}],
    "Items": [
      {"$type": "CurrencySO", "Id": "BlueCoins", "SpriteIndex": 3, "Rarity": "common"},
      {"$type": "CurrencySO", "Id": "BlueCoins", "SpriteIndex": 9},
      {"$type": "Unheard", "Id": "Diamonds"},
      {"$type": "CurrencySO", "Id": 158},
      {"$type": "CurrencySO", "Id": "GreenCoins", "Rarity": "mythic"}
    ]})");
  ASSERT_TRUE(service->IsInitialized());
  // The first of two definitions of an id stays.
  EXPECT_EQ(service->Get<CurrencySO>(ItemNames::BlueCoins).SpriteIndex, 3);
  EXPECT_EQ(service->Get(ItemNames::BlueCoins).Rarity, service->GetRarity(0));
  // A duplicate is logged as an error, an undefined id or an unknown rarity as a warning.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "BlueCoins twice"));
  EXPECT_FALSE(service->Contains(ItemNames::Diamonds));
  EXPECT_FALSE(service->Contains(static_cast<ItemNames>(158)));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "undefined id 158"));
  // An unknown rarity only leaves the link null and the item is kept, so code that reads Rarity
  // has to expect null.
  EXPECT_EQ(service->Get(ItemNames::GreenCoins).Rarity, nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "unknown rarity mythic"));
}

TEST(ItemCatalogue, MalformedAssetGivesAnEmptyCatalogue) {
  LogCapture log;
  // The text ends inside the array, so the document as a whole cannot be parsed. The service still
  // counts as initialized, which means that IsInitialized alone does not tell whether items were
  // loaded.
  auto service = InitializedCatalogue("{\"Items\": [");
  EXPECT_TRUE(service->IsInitialized());
  EXPECT_TRUE(service->GetAll<ItemSO>().empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "item catalogue"));
}

TEST(ItemDefinition, OfferIconFallsBackToIcon) {
  CurrencySO coins;
  coins.Icon = "Icons/Coins";
  EXPECT_EQ(coins.OfferIcon(), "Icons/Coins");
  coins.OfferIconOverride = "Icons/CoinsOffer";
  EXPECT_EQ(coins.OfferIcon(), "Icons/CoinsOffer");
  EXPECT_TRUE(coins.Stackable());
  ScriptableGear gear;
  EXPECT_EQ(gear.GetBalance(), 0) << "a gear definition holds no balance";
}

TEST(Rarity, ColourTagsDropTheAlpha) {
  RaritySO rarity;
  // The alpha of 0.5 is there to show that it does not reach the tag, which carries six digits.
  rarity.Colors.TextColor = engine::Color(1, 0, 0, 0.5f);
  EXPECT_EQ(RarityExtension::ColorString(rarity, "Epic"), "<color=#FF0000>Epic</color>");
  // Channels are scaled to 255 and rounded: 0.5 gives 127.5, which becomes 128, or 80 in hex.
  EXPECT_EQ(RarityExtension::ColorString(engine::Color(0, 0.5f, 1), "x"), "<color=#0080FF>x</color>");
}

// With both orders at 2 the rarities compare as equal although their ids differ, so a tie does not
// mean the same rarity.
TEST(Rarity, ComparesByOrderOnly) {
  RaritySO a, b;
  a.Id = "a";
  b.Id = "b";
  a.SetOrder(2);
  b.SetOrder(2);
  EXPECT_EQ(a.CompareTo(b), 0);
  EXPECT_FALSE(a < b);
  EXPECT_TRUE(a <= b);
  b.SetOrder(3);
  EXPECT_EQ(a.CompareTo(b), -1);
  EXPECT_TRUE(b > a);
}

TEST(Rarity, AuthoredColoursReadAsHexText) {
  auto rarity = engine::json::FromJson<RaritySO>(engine::json::Json::parse(
      R"({"Id": "epic_rarity", "Colors": {"TextColor": "#B45CFF", "CardColor": "#6C2CA880"}})"));
  // Passing true writes the alpha too. Six authored digits leave it full, hence the FF at the end;
  // eight digits set it, here to 80.
  EXPECT_EQ(ColorText::ToHex(rarity.Colors.TextColor, true), "B45CFFFF");
  EXPECT_EQ(ColorText::ToHex(rarity.Colors.CardColor, true), "6C2CA880");
  // Five digits match neither length, and G is not a hex digit, so Parse yields no colour for
  // either text.
  EXPECT_FALSE(ColorText::Parse("#12345"));
  EXPECT_FALSE(ColorText::Parse("#GG0000"));
}

}  // namespace

namespace {

// The items a and b are separate objects over one definition, so equality does not rest on object
// identity. Equal items must share a hash, or an unordered container would keep both. The
// catalogue has to outlive the items, which hold references to its definitions.
TEST(RuntimeItem, EqualByDefinitionAndHashedAlike) {
  auto catalogue = items_test::MakeCatalogue();
  items_test::TestItem a(catalogue->Get(ItemNames::GearArrow)), b(catalogue->Get(ItemNames::GearArrow)),
      c(catalogue->Get(ItemNames::GearBone));
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a == c);
  EXPECT_EQ(std::hash<Items::Item>{}(a), std::hash<Items::Item>{}(b));
  EXPECT_EQ(a.Id(), ItemNames::GearArrow);
  EXPECT_EQ(a.Rarity(), catalogue->GetRarity(0));
  EXPECT_EQ(a.Icon(), "");
}

}  // namespace
