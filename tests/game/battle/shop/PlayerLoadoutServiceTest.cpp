/*
 * Checks how the shop fills its three-entry offers from the player's deck and from the core gears.
 * Deck gears are drawn from a pool that refills when it runs out, while core gears are filtered by
 * shop kind and tier and split into production gears and the rest. The fixture replaces each input
 * of the service, from gear source to random generators and rates, so a test sets up the gears,
 * asks for offers by fight number and looks at what they hold.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>

#include "game/battle/shop/PlayerLoadoutService.h"
#include "game/data/records/ItemNames.h"

namespace {

using Definition = ScriptableGear;

struct FakeGears : ILoadoutGearSource {
  std::vector<Gear> deck;
  std::vector<Gear> core;
  Definition productionOne;
  // Refers to productionOne, which therefore has to be declared before it. Copying a FakeGears
  // would leave the copy's gear pointing at the original's definition.
  Gear productionOneGear{productionOne, nullptr};
  std::vector<Gear> DeckGears() const override { return deck; }
  std::vector<Gear> CoreGears() const override { return core; }
  std::optional<Gear> GearOfItem(int32_t itemId) const override {
    if (itemId != static_cast<int32_t>(ItemNames::GearProductionOne)) return std::nullopt;
    return productionOneGear;
  }
};

class PlayerLoadoutServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A rarity's order equals its index, so the rarity number given to Make also ranks the gear, 4
    // being the highest.
    for (size_t order = 0; order < rarities.size(); ++order) rarities[order].SetOrder(static_cast<int32_t>(order));
    int32_t seed = 0;
    // Each generator the service asks for gets the next seed, 1, 2, 3 and so on, so the draws
    // differ from each other but repeat on every run.
    loadout.SetGeneratorFactory([seed]() mutable { return PlayerLoadoutService::Generator(++seed); });
    // Each pair is a weight and a number of core gears in the offer: 85 in 100 offers take two and
    // 15 take one, leaving the other entries to the deck.
    loadout.SetCoreQuantityRates({{85, 2}, {15, 1}, {0, 0}, {0, 3}});
    loadout.SetGearSource(&gears);
    // Read through a callback, so a test can change producerRates between two offers.
    loadout.SetProducerRates([this] { return producerRates; });
  }

  Definition* Define(Definition::GearType type, Definition::SpawningType spawning = Definition::SpawningType::Both,
                     int32_t tier = 0) {
    // Gears are matched to their definition by address, so each definition is allocated on its own
    // and stays put when the vector grows.
    auto& definition = *definitions.emplace_back(std::make_unique<Definition>());
    definition.TemplateGearType = type;
    definition.ThisSpawningType = spawning;
    definition.SpawningTierRegular = definition.SpawningTierPremium = tier;
    return &definition;
  }
  Gear Make(const Definition* definition, int32_t cost, int32_t rarity = 0) {
    Gear gear(*definition, &rarities[static_cast<size_t>(rarity)]);
    gear.GearData.Cost = cost;
    return gear;
  }
  static int32_t Count(const PlayerLoadoutService::Offer& offer) {
    return static_cast<int32_t>(std::count_if(offer.begin(), offer.end(), [](const auto& e) { return e.has_value(); }));
  }
  static bool Holds(const PlayerLoadoutService::Offer& offer, const Gear& gear) {
    return std::any_of(offer.begin(), offer.end(), [&](const auto& e) { return e && *e == gear; });
  }

  std::array<RaritySO, 5> rarities;
  std::vector<std::unique_ptr<Definition>> definitions;
  // Declared before loadout, which is given a pointer to it, and so destroyed after it.
  FakeGears gears;
  PlayerLoadoutService loadout;
  float producerRates = 80;
};

TEST_F(PlayerLoadoutServiceTest, FirstOfferHoldsTheTwoCheapestDeckGearsAndProductionOne) {
  const auto* troop = Define(Definition::GearType::Troop);
  gears.deck = {Make(troop, 9), Make(troop, 3), Make(troop, 5), Make(troop, 4)};
  PlayerLoadoutService::Offer offer = loadout.ABGachaGenerateGears(0, 0, false, {});
  EXPECT_EQ(Count(offer), 3);
  EXPECT_TRUE(Holds(offer, gears.deck[1]));
  EXPECT_TRUE(Holds(offer, gears.deck[3]));
  EXPECT_TRUE(std::any_of(offer.begin(), offer.end(),
                          [&](const auto& e) { return e && e->GearSettings == &gears.productionOne; }));
  // The costs 3 and 4 were taken, which leaves the gears costing 9 and 5 in the pool.
  EXPECT_EQ(loadout.PoolSize(), 2u);
}

TEST_F(PlayerLoadoutServiceTest, EmptyDeckLeavesTheDeckEntriesToTheCoreDraws) {
  gears.core = {Make(Define(Definition::GearType::Spell), 1)};
  EXPECT_EQ(Count(loadout.ABGachaGenerateGears(0, 0, false, {})), 1);  // only GearProductionOne
  EXPECT_EQ(Count(loadout.ABGachaGenerateGears(1, 0, false, {})), 1);  // the one core gear, taken once
  gears.core.push_back(Make(Define(Definition::GearType::Producer), 1));
  EXPECT_EQ(Count(loadout.ABGachaGenerateGears(1, 0, false, {})), 3);  // production gears may repeat
}

// A tier includes the ones below it, and None is never offered. The regular shop gets nothing at
// tier 0, the Both gear at tier 1, and the Regular one as well at tier 2; the premium shop at tier
// 1 gets the Premium and the Both gear.
TEST_F(PlayerLoadoutServiceTest, CoreGearsFollowTheShopKindAndTier) {
  using S = Definition::SpawningType;
  gears.core = {Make(Define(Definition::GearType::Spell, S::Regular, 2), 1),
                Make(Define(Definition::GearType::Spell, S::Premium, 0), 1),
                Make(Define(Definition::GearType::Spell, S::None, 0), 1),
                Make(Define(Definition::GearType::Spell, S::Both, 1), 1)};
  EXPECT_EQ(loadout.GetCoreGearsByTier(0, false).size(), 0u);
  EXPECT_EQ(loadout.GetCoreGearsByTier(1, false).size(), 1u);
  EXPECT_EQ(loadout.GetCoreGearsByTier(2, false).size(), 2u);
  EXPECT_EQ(loadout.GetCoreGearsByTier(1, true).size(), 2u);
  EXPECT_EQ(Count(loadout.ABGachaGenerateGears(1, -1, false, {})), 0);  // nothing eligible: entries stay empty
}

// The rate is a percentage: at 100 every core draw is a production gear, at 0 none is. The deck is
// empty, so all three entries are core draws, and the three other gears are just enough to fill an
// offer without repeating. Fight numbers start at 1 because the offer of fight 0 is put together
// differently.
TEST_F(PlayerLoadoutServiceTest, ProducerRatesChooseBetweenTheTwoCoreLists) {
  const auto* producer = Define(Definition::GearType::Producer);
  gears.core = {Make(producer, 1), Make(Define(Definition::GearType::Spell), 1),
                Make(Define(Definition::GearType::Boost), 1), Make(Define(Definition::GearType::Troop), 1)};
  for (int round = 0; round < 20; ++round) {
    producerRates = 100;
    for (const auto& entry : loadout.ABGachaGenerateGears(1 + round, 0, false, {}))
      EXPECT_EQ(entry->GearSettings, producer);
    producerRates = 0;
    for (const auto& entry : loadout.ABGachaGenerateGears(1 + round, 0, false, {}))
      EXPECT_NE(entry->GearSettings, producer);
  }
}

TEST_F(PlayerLoadoutServiceTest, ProductionWeightFallsWithEachCopyOnTheBoard) {
  const auto* producer = Define(Definition::GearType::Producer);
  const Gear gear = Make(producer, 1);
  EXPECT_FLOAT_EQ(PlayerLoadoutService::CalculateProductionGearDropWeight(gear, {}), 1.0f);
  // Three copies of the same definition bring the weight from 1 down to 0.1; the fourth gear has
  // another definition and does not count.
  std::vector<Gear> board{Make(producer, 1), Make(producer, 1), Make(producer, 1), Make(Define({}), 1)};
  EXPECT_FLOAT_EQ(PlayerLoadoutService::CalculateProductionGearDropWeight(gear, board), 0.1f);
}

TEST_F(PlayerLoadoutServiceTest, WeightedDrawNeverPicksNonPositiveWeightsAndNeverEndsOnNothing) {
  const auto* kind = Define(Definition::GearType::Troop);
  const Gear zero = Make(kind, 1), positive = Make(kind, 1), negative = Make(kind, 1);
  PlayerLoadoutService::Generator generator(7);
  // The only positive weight is 0.3, so a draw that took the weights to add up to 1 would often
  // end on nothing; 200 draws make that show.
  for (int draw = 0; draw < 200; ++draw) {
    auto picked = PlayerLoadoutService::GetRandomWeightedGear({{zero, 0}, {positive, 0.3f}, {negative, -1}}, generator);
    ASSERT_TRUE(picked);
    EXPECT_EQ(*picked, positive);
  }
  // With no positive weight to draw from, the result is empty rather than an arbitrary gear.
  EXPECT_FALSE(PlayerLoadoutService::GetRandomWeightedGear({{zero, 0}}, generator));
  EXPECT_FALSE(PlayerLoadoutService::GetRandomWeightedGear({}, generator));
}

TEST_F(PlayerLoadoutServiceTest, WeightedDeckDrawsSurviveFreeGears) {
  const auto* troop = Define(Definition::GearType::Troop);
  gears.deck = {Make(troop, 0), Make(troop, 0), Make(troop, 0)};
  loadout.SetCoreQuantityRates({{100, 0}});  // every entry from the deck
  loadout.ABGachaGenerateGears(0, 0, false, {});  // fills the pool, shuffle count 1
  for (int fight = 1; fight < 6; ++fight)
    for (const auto& entry : loadout.ABGachaGenerateGears(fight, 0, false, {})) EXPECT_TRUE(entry);
}

TEST_F(PlayerLoadoutServiceTest, TheDeckIsUsedUpBeforeAGearRepeats) {
  const auto* troop = Define(Definition::GearType::Troop);
  gears.deck = {Make(troop, 1), Make(troop, 2), Make(troop, 3)};
  // One entry goes to the core gears, of which there are none here, so each offer draws two deck
  // gears.
  loadout.SetCoreQuantityRates({{100, 1}});
  PlayerLoadoutService::Offer first = loadout.ABGachaGenerateGears(1, 0, false, {});
  PlayerLoadoutService::Offer second = loadout.ABGachaGenerateGears(2, 0, false, {});
  int32_t deckGearsOffered = 0;
  // Counts a gear once per offer, so the total of 4 also requires the two deck gears within each
  // offer to differ.
  for (const Gear& gear : gears.deck) deckGearsOffered += Holds(first, gear) + Holds(second, gear);
  EXPECT_EQ(deckGearsOffered, 4);  // all three once, then a fresh pool
  // The first filling of the pool counts as a shuffle too; the second comes when the second offer
  // finds just one gear left.
  EXPECT_EQ(loadout.ShuffleCount(), 2);
  loadout.ResetGearShopPool();
  EXPECT_EQ(loadout.PoolSize(), 0u);
  EXPECT_EQ(loadout.ShuffleCount(), 0);
}

TEST_F(PlayerLoadoutServiceTest, PremiumOffersReplaceRepeatedDefinitionsWithTheRarestUnseenDeckGear) {
  const auto* common = Define(Definition::GearType::Troop);
  const auto* rare = Define(Definition::GearType::Troop);
  const auto* epic = Define(Definition::GearType::Troop);
  gears.deck = {Make(common, 1, 0), Make(rare, 1, 2), Make(epic, 1, 3)};
  // The first common gear stays and the second is replaced. Epic has order 3 and rare order 2, so
  // epic is chosen; the empty entry is not filled.
  PlayerLoadoutService::Offer offer{Make(common, 1), Make(common, 1), std::nullopt};
  loadout.RemoveDuplicate(offer);
  EXPECT_EQ(offer[0]->GearSettings, common);
  EXPECT_EQ(offer[1]->GearSettings, epic);
  EXPECT_FALSE(offer[2]);
}

}  // namespace
