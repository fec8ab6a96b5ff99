/*
 * Drives a PurchaseShopController with three slots over a 3 by 3 board and checks what it offers,
 * what it charges and what it gives away. A fixed deck, seeded generators and remote configs
 * changed in place let a test shift a few conditions and then open the shop. Control runs from
 * Open, which fills the slots, through rerolls or the answer of the collect-all video, to
 * StartFight or Close, after which the shop can open again. OpenShop and ForcedPremiumIndex are
 * static, so they are shared by all shops, while a second fixture adds the player's loaded records
 * for the premium income gear.
 */
#include <gtest/gtest.h>

#include <array>

#include <memory>

#include "game/battle/board/BoardTest.h"
#include "engine/io/Resources.h"
#include "engine/io/SecureStore.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "game/battle/flow/BattleFixtures.h"
#include "game/battle/flow/GameProgressManager.h"
#include "game/battle/flow/Gameplay.h"
#include "game/battle/flow/GameWorldStatsManager.h"
#include "game/battle/flow/ScriptableLevel.h"
#include "game/battle/shop/GearStoreSlot.h"
#include "game/battle/shop/PlayerLoadoutService.h"
#include "game/battle/shop/PurchaseShopController.h"
#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/BoardRecords.h"
#include "game/data/CairnManager.h"
#include "game/data/records/CollectionRecords.h"
#include "game/data/records/ItemNames.h"

namespace {

// Both the enum Id and the text ID come from the same value, so the two can't disagree in a test.
ScriptableGear Definition(ItemNames id) {
  ScriptableGear definition;
  definition.Id = id;
  definition.ID = std::string(engine::json::EnumToString(id));
  return definition;
}

// The rarities sit in a static array, so the returned pointer stays valid for the rest of the run
// and the same order gives the same pointer. The order indexes the array directly and must be 0 to
// 4.
const RaritySO* RarityAt(int32_t order) {
  static const std::array<RaritySO, 5> rarities = [] {
    std::array<RaritySO, 5> made;
    for (size_t i = 0; i < made.size(); ++i) made[i].SetOrder(static_cast<int32_t>(i));
    return made;
  }();
  return &rarities[static_cast<size_t>(order)];
}

// The cost is written to the gear's own GearData, so one definition can back several gears at
// different prices, as the troop does with 4, 6 and 8.
Gear Priced(const ScriptableGear& definition, int32_t cost, int32_t rarity = 0) {
  Gear gear(definition, RarityAt(rarity));
  gear.GearData.Cost = cost;
  return gear;
}

// A deck of three troop gears; every other definition is a free level-1 gear
// of its rarity. The same gears at every call, as a collection gives them.
struct DeckOfThree : ILoadoutGearSource {
  // The definitions are declared before the gears, because members are initialised in declaration
  // order and the gears are built from them. Tests recognise an offer by comparing its
  // GearSettings with the address of one of these.
  ScriptableGear troop = Definition(ItemNames::GearCaveman);
  ScriptableGear productionOne = Definition(ItemNames::GearProductionOne);
  ScriptableGear multiplier = Definition(ItemNames::GearMultiplierOne);
  ScriptableGear rvCore = Definition(ItemNames::GearCoin);
  ScriptableGear epic = Definition(ItemNames::GearSamurai);
  std::vector<Gear> deck{Priced(troop, 4), Priced(troop, 6), Priced(troop, 8)};
  // The epic gear alone has rarity 3 and the others have 0, which lets a rarity draw single it
  // out.
  std::vector<Gear> levelOne{Priced(productionOne, 0), Priced(multiplier, 0), Priced(rvCore, 0), Priced(epic, 0, 3)};
  std::vector<Gear> DeckGears() const override { return deck; }
  std::vector<Gear> CoreGears() const override { return {}; }
  // Searches levelOne alone, so an id that isn't there, such as the deck's GearCaveman, gives
  // nullopt.
  std::optional<Gear> GearOfItem(int32_t id) const override {
    for (const Gear& gear : levelOne)
      if (static_cast<int32_t>(gear.Id()) == id) return gear;
    return std::nullopt;
  }
};

class PurchaseShopControllerTest : public testing_support::BoardTest {
 protected:
  // Wires the loadout, the slots and the gear lists before a test calls Open. The board has nine
  // pegs, the number from which the free-space checks count down.
  void SetUp() override {
    BoardTest::SetUp();
    Build(3, 3);
    stats = engine::GameObject::Create("Stats")->AddComponent<GameWorldStatsManager>();
    stats->SetCoins(25);
    loadout.SetGearSource(&deck);
    loadout.SetCoreQuantityRates({{100, 1}});
    loadout.SetProducerRates([] { return 80.0f; });
    int32_t seed = 0;
    // The lambda keeps its own copy of seed and raises it at each call, so the generators get
    // seeds 1, 2, 3 and so on: they differ from one another but repeat from run to run.
    loadout.SetGeneratorFactory([seed]() mutable { return PlayerLoadoutService::Generator(++seed); });
    shop = engine::GameObject::Create("Shop")->AddComponent<PurchaseShopController>();
    shop->loadout = &loadout;
    // One free reroll: the reroll test expects the first press to cost 0 and the second to cost
    // coins.
    shop->freeRerollSkillValue = 1;
    shop->freeText = "Free";
    // Each offer is shown by the same production template whatever its gear is, and only the cost
    // is carried over. To learn which gear was offered, a test has to read Offers() and not the
    // displayed object.
    shop->instantiateGear = [](const Gear& gear) {
      auto* made = engine::Instantiate<GearController>(*engine::Templates::Find("Board/Gears/GearProductionOne"));
      made->GearData.Cost = gear.Cost();
      return made;
    };
    for (int i = 0; i < 3; ++i)
      shop->allSlots.push_back(engine::GameObject::Create("Slot")->AddComponent<GearStoreSlot>());
    progress = engine::GameObject::Create("Progress")->AddComponent<GameProgressManager>();
    // The lists point at the fixture's own definitions, so an offer drawn from them can be told by
    // its address.
    lists.RvCoreGear = {&deck.rvCore};
    lists.CollectAllNormalProductionGear = {&deck.productionOne};
    lists.CollectAllMultiplierProductionGear = {&deck.multiplier};
    lists.CollectAllCoreGear = {&deck.rvCore};
    lists.GearSettings = {&deck.productionOne, &deck.multiplier, &deck.rvCore, &deck.epic, &deck.troop};
    shop->gearSystem = &lists;
    // Fixes the engine-wide random sequence, which is separate from the loadout's seeded
    // generators.
    engine::Random::InitState(7);
    Settle();
  }
  // bestGear and collectAll are references to the configs and not copies, so what a test changed
  // is put back to defaults here. Otherwise an offer made due by one test could still be due in
  // the next.
  void TearDown() override {
    bestGear = {};
    collectAll = {};
    BoardTest::TearDown();
  }
  // Lets the rewarded offers show from the first fight at every level, always.
  static void AlwaysDue(RewardedShopOfferPacing& pacing) {
    pacing.minTurnToShow = pacing.minLevelToShow = 0;
    pacing.minFightsBetweenShowing = 0;
    pacing.baselinePercentChance = 100;
  }
  // Empty slots are skipped, so this is also true when nothing is offered. Check Offered() first
  // where that matters.
  bool AllFree() const {
    for (GearController* gear : shop->GetCurrentGearsInSlots())
      if (gear && gear->CurrentCost != 0) return false;
    return true;
  }
  // An empty slot shows up as a null entry, so this counts gears and not slots.
  int32_t Offered() const {
    int32_t count = 0;
    for (GearController* gear : shop->GetCurrentGearsInSlots()) count += gear != nullptr;
    return count;
  }

  // The loadout gets a pointer to deck, and the shop gets pointers to loadout and lists, so all
  // three are members and last for the whole test. As deck is declared before loadout, it is also
  // destroyed after it.
  DeckOfThree deck;
  GearSystemSO lists;
  GameProgressManager* progress = nullptr;
  ABTestingGetBestGearRVConfig& bestGear = RemoteConfigOrDefaults<ABTestingGetBestGearRVConfig>();
  ABTestingGetAllGearsRVConfig& collectAll = RemoteConfigOrDefaults<ABTestingGetAllGearsRVConfig>();
  PlayerLoadoutService loadout;
  GameWorldStatsManager* stats = nullptr;
  PurchaseShopController* shop = nullptr;
};

TEST_F(PurchaseShopControllerTest, FirstOfferFillsEverySlotWithoutARewardedSlot) {
  bool started = false;
  // The callback given to Open belongs to the end of the opening: it has run by the time
  // Close(true) returns.
  shop->Open([&] { started = true; });
  EXPECT_EQ(PurchaseShopController::OpenShop, shop);
  EXPECT_EQ(Offered(), 3);
  for (GearStoreSlot* slot : shop->allSlots) {
    EXPECT_TRUE(slot->HadGear);
    EXPECT_FALSE(slot->IsRVGear());
  }
  // Closing empties the slots, but just one gear reaches the board: nine pegs less one leaves
  // eight, so the other two offers were dropped.
  shop->Close(true);
  EXPECT_TRUE(started);
  EXPECT_EQ(PurchaseShopController::OpenShop, nullptr);
  EXPECT_EQ(Offered(), 0);
  EXPECT_EQ(board->GetFreeSpaceCount(), 8);  // the free GearProductionOne went onto the board
}

TEST_F(PurchaseShopControllerTest, AShopThatGoesWhileOpenLeavesNoOpenShop) {
  shop->Open({});
  ASSERT_EQ(PurchaseShopController::OpenShop, shop);
  engine::Object::Destroy(&shop->GetGameObject());
  // The destruction is given a frame to take effect. After it the static pointer must be null and
  // not refer to the shop that is gone.
  Frame();
  EXPECT_EQ(PurchaseShopController::OpenShop, nullptr) << "destroyed with its scene";
  auto* again = engine::GameObject::Create("Shop")->AddComponent<PurchaseShopController>();
  // The pointer is set by hand, so the second half tests the engine's reset alone, without an
  // opening.
  PurchaseShopController::OpenShop = again;
  engine::ResetEngine();
  EXPECT_EQ(PurchaseShopController::OpenShop, nullptr) << "gone with the engine's reset";
}

TEST_F(PurchaseShopControllerTest, RerollsAreFreeFirstThenCostCoins) {
  shop->Open({});
  EXPECT_EQ(shop->CurrentRerollCost(), 0);
  EXPECT_EQ(shop->RerollLabel(), "Free");
  // The free press leaves the 25 coins alone and raises the price from 0 to 10; the paid press
  // below then takes the coins from 25 to 15.
  shop->TryReroll();
  EXPECT_EQ(stats->Coins(), 25);
  EXPECT_EQ(shop->CurrentRerollCost(), 10);
  EXPECT_EQ(shop->RerollLabel(), "10<sprite=0>");
  EXPECT_EQ(Offered(), 3);
  shop->TryReroll();
  EXPECT_EQ(stats->Coins(), 15);
  // One coin less than the 10 that the last reroll cost.
  stats->SetCoins(9);
  // The gears are compared by pointer, so the check proves that the same objects stayed in the
  // slots and not just equal ones.
  const auto before = shop->GetCurrentGearsInSlots();
  shop->TryReroll();  // not enough coins: the offer stays
  EXPECT_EQ(shop->GetCurrentGearsInSlots(), before);
}

TEST_F(PurchaseShopControllerTest, ForcedRewardedSlotIsUsedOnceAndFightWaitsForProduction) {
  // The forced index is used up by the opening, which sets it back to -1, so it can't mark a slot
  // in the next one.
  PurchaseShopController::ForcedPremiumIndex = 0;
  shop->Open({});
  EXPECT_TRUE(shop->allSlots[0]->IsRVGear());
  EXPECT_EQ(PurchaseShopController::ForcedPremiumIndex, -1);
  int32_t warnings = 0;
  auto subscription = shop->OnNoProductionWarning.Subscribe([&] { ++warnings; });
  // No production gear is on the board yet. Unlike Close(true), Close(false) then raises the
  // warning once and leaves the shop open, so the player can still buy one.
  shop->Close(false);
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(PurchaseShopController::OpenShop, shop);
  shop->StartFight();
}

TEST_F(PurchaseShopControllerTest, TheShopTakesInputOnlyAfterItsFirstDelay) {
  shop->Open({});
  EXPECT_FALSE(shop->Interactable());
  // The shop is checked at once and again after half a second, so the test bounds the delay
  // without pinning its exact length.
  Seconds(0.5);
  EXPECT_TRUE(shop->Interactable());
}

TEST_F(PurchaseShopControllerTest, ABestGearSlotOffersARewardedCoreGearAtTheProgressPower) {
  AlwaysDue(bestGear);
  shop->Open({});
  int32_t rewarded = 0;
  // Which slot becomes the rewarded one is up to the shop, so the loop looks for it and the count
  // proves that it is just one of the three.
  for (size_t i = 0; i < shop->allSlots.size(); ++i) {
    if (!shop->allSlots[i]->IsRVGear()) continue;
    ++rewarded;
    EXPECT_EQ(shop->Offers()[i]->GearSettings, &deck.rvCore);
    EXPECT_EQ(shop->Offers()[i]->Power, progress->MaximumGearPower());
  }
  EXPECT_EQ(rewarded, 1);
  EXPECT_FALSE(shop->CollectAllRewardedShown());  // never with a best-gear slot
  EXPECT_EQ(bestGear.lastFight, 0);
  // Due again only after the spacing: the next fight shows none.
  bestGear.minFightsBetweenShowing = 3;
  // Fight 1 is one fight after lastFight, which is 0, and the spacing is 3. Nothing is due,
  // although the chance is still 100.
  progress->FightIndex = 1;
  shop->StartFight();
  shop->Open({});
  for (GearStoreSlot* slot : shop->allSlots) EXPECT_FALSE(slot->IsRVGear());
}

TEST_F(PurchaseShopControllerTest, TheRarityDrawOffersAGearOfTheDrawnRarityNotInTheDeck) {
  AlwaysDue(bestGear);
  bestGear.EnableNewSystem = true;
  bestGear.CoreGearRate = -1;  // never the core gear
  // The weights are indexed by rarity order. Only index 3 has a weight and only GearSamurai has
  // that rarity, so the draw has a single possible result.
  bestGear.RatesByGearRarity = {0, 0, 0, 1, 0};
  shop->Open({});
  bool offered = false;
  for (const auto& offer : shop->Offers()) offered |= offer && offer->GearSettings == &deck.epic;
  EXPECT_TRUE(offered);
}

TEST_F(PurchaseShopControllerTest, CollectAllNeedsThreeFreePegsNoBestGearAndNoReroll) {
  AlwaysDue(collectAll);
  // Seven of nine pegs taken: two free is too few.
  for (int32_t i = 0; i < 7; ++i) Place("Board/Gears/GearCaveman", i % 3, i / 3);
  shop->Open({});
  EXPECT_FALSE(shop->CollectAllRewardedShown());
  EXPECT_TRUE(shop->RerollButtonShown());
  shop->StartFight();
  // The walk that placed the gears finds them again: i = 5 gives column 2 and row 1. With these
  // seven sold there are pegs enough, so in the next opening it is the forced rewarded slot that
  // keeps the deal away.
  for (int32_t i = 0; i < 7; ++i) PegAt(i % 3, i / 3)->GearDisplay->SellThis();
  Settle();

  PurchaseShopController::ForcedPremiumIndex = 1;
  shop->Open({});
  EXPECT_FALSE(shop->CollectAllRewardedShown());
  bestGear.EnableNewSystem = true;
  shop->ForceReroll();  // a reroll may bring a best-gear slot, never the deal
  EXPECT_FALSE(shop->CollectAllRewardedShown());
  shop->StartFight();
}

TEST_F(PurchaseShopControllerTest, CollectAllGivesEveryOfferForOneVideo) {
  AlwaysDue(collectAll);
  // Without coins the player could not pay for priced gears, and the 0 at the end shows that the
  // deal neither charged nor paid out.
  stats->SetCoins(0);
  shop->Open({});
  ASSERT_TRUE(shop->CollectAllRewardedShown());
  EXPECT_FALSE(shop->RerollButtonShown());
  // Either of the two production gears may stand in the first slot of the deal, so both pass.
  const std::vector<const ScriptableGear*> production{&deck.productionOne, &deck.multiplier};
  EXPECT_NE(std::find(production.begin(), production.end(), shop->Offers()[0]->GearSettings), production.end());
  // An unfinished video gives nothing and keeps the three offers. The finished one puts all three
  // on the board: nine pegs less three leaves six.
  shop->OnCollectAllFinished(false);
  EXPECT_EQ(Offered(), 3);
  shop->OnCollectAllFinished(true);
  EXPECT_EQ(Offered(), 0);
  EXPECT_EQ(board->GetFreeSpaceCount(), 6);
  EXPECT_FALSE(shop->CollectAllRewardedShown());
  EXPECT_TRUE(shop->RerollButtonShown());
  EXPECT_EQ(stats->Coins(), 0);
}

TEST_F(PurchaseShopControllerTest, ACollectAllGearWithoutAPegStaysFreeAndIsSoldAtTheFight) {
  AlwaysDue(collectAll);
  // Six of nine pegs are taken, which leaves three, just enough for the deal to be shown.
  for (int32_t i = 0; i < 6; ++i) Place("Board/Gears/GearCaveman", i % 3, i / 3);
  shop->Open({});
  ASSERT_TRUE(shop->CollectAllRewardedShown());
  // The lock comes after Open on purpose of order: with two free pegs at the opening the deal
  // would not be shown at all.
  PegAt(2, 2)->AddPegLock(this);  // two pegs left for three gears
  shop->OnCollectAllFinished(true);
  ASSERT_EQ(Offered(), 1);
  EXPECT_TRUE(AllFree());
  GearController* leftover = nullptr;
  for (GearController* gear : shop->GetCurrentGearsInSlots())
    if (gear) leftover = gear;
  // The sale goes by Cost and not by the 0 that the player would have paid: with a Cost of 9 the
  // coins rise from 0 to 4.
  leftover->GearData.Cost = 9;
  stats->SetCoins(0);
  shop->StartFight();
  EXPECT_EQ(Offered(), 0);
  EXPECT_TRUE(leftover->Destroyed);
  EXPECT_EQ(stats->Coins(), 4);  // sold, not lost
}

TEST_F(PurchaseShopControllerTest, ALevelsStoreCollectionReplacesTheLoadoutWhileItApplies) {
  using Collection = ScriptableLevel::ItemCollection;
  ScriptableLevel level;
  level.DoUseCustomGears = true;
  level.allGearStoreCollections = {Collection{{ItemNames::GearCoin, ItemNames::GearSamurai}}};
  progress->LevelOn = &level;
  struct Case {
    bool checkDeck;
    ItemNames mustBeInDeck;
    int32_t fight;
    bool collection;
  };
  // With the deck check off, the collection applies on fight 0. With it on, GearCaveman is in the
  // deck and lets it through, while GearSamurai is not and brings the loadout back. The single
  // collection covers fight 0, so fight 1 uses the loadout too.
  for (const Case& c : {Case{false, ItemNames::UNDEFINED, 0, true}, Case{true, ItemNames::GearCaveman, 0, true},
                        Case{true, ItemNames::GearSamurai, 0, false}, Case{false, ItemNames::UNDEFINED, 1, false}}) {
    level.addOnlyIfGearsAvailableInDeck = c.checkDeck;
    level.gearsToCheckInDeck = {Collection{{c.mustBeInDeck}}};
    progress->FightIndex = c.fight;
    shop->Open({});
    // The collection lists two gears and so gives two offers, where the loadout fills three slots.
    // The size is needed as well as the gears, because all_of is true for an empty list.
    const bool fromCollection = shop->Offers().size() == 2 &&
                                std::all_of(shop->Offers().begin(), shop->Offers().end(), [&](const auto& offer) {
                                  return offer->GearSettings == &deck.rvCore || offer->GearSettings == &deck.epic;
                                });
    EXPECT_EQ(fromCollection, c.collection) << c.fight << " " << c.checkDeck;
    shop->StartFight();
  }
}

TEST_F(PurchaseShopControllerTest, TheLevelsStoreCollectionFieldsAreReadFromItsJson) {
  engine::Log::SetConsoleEnabled(false);  // the levels' troops are not resolved here
  // Resolves no troop name at all. LoadLevel still has to succeed, since the test looks just at
  // the store fields.
  const auto noTroops = [](const std::string&) -> const ScriptableTroop* { return nullptr; };
  ScriptableLevel level;
  ASSERT_TRUE(LoadLevel(R"({"DoUseCustomGears": true, "addOnlyIfGearsAvailableInDeck": true,
                           "gearsToCheckInDeck": [{"AllItems": ["GearCaveman"]}],
                           "allGearStoreCollections": [{"AllItems": ["GearCoin", "GearSamurai"]}]})",
                        noTroops, level));
  progress->LevelOn = &level;
  // The JSON asks for GearCaveman, which the deck has, so its collection of two gears replaces the
  // loadout.
  shop->Open({});
  ASSERT_EQ(shop->Offers().size(), 2u);
  for (const auto& offer : shop->Offers())
    EXPECT_TRUE(offer->GearSettings == &deck.rvCore || offer->GearSettings == &deck.epic);
  shop->StartFight();

  // The second half reads the level file that the game loads. The vectors are compared in order,
  // so reordering that file's gears also fails the test.
  ScriptableLevel shipped;
  const std::optional<std::string> text = engine::Resources::ReadText("Battle/Levels/Authored/Level_One.json");
  ASSERT_TRUE(text && LoadLevel(*text, noTroops, shipped));
  EXPECT_TRUE(shipped.DoUseCustomGears);
  ASSERT_EQ(shipped.allGearStoreCollections.size(), 1u);
  EXPECT_EQ(shipped.allGearStoreCollections[0].AllItems,
            (std::vector<ItemNames>{ItemNames::GearProductionOne, ItemNames::GearCaveman, ItemNames::GearArrow}));
}

// A game mode that adds its own chance to the slots' discount.
struct DiscountingMode : battle_test::FakeMode {
  int32_t extraChance = 0;
  int32_t ComputeExtraDiscountChance() override { return extraChance; }
};

TEST_F(PurchaseShopControllerTest, TheGameModesExtraChanceAddsToTheSlotsLuck) {
  DiscountingMode mode;
  GameplayModes::SetCurrent(&mode);
  struct Case {
    float luck;
    int32_t extra;
    bool discounted;
  };
  // Luck and extra chance are summed, and each sum is 0 or 100, so no case hangs on a random draw.
  // 60 + 40 is the case that proves the addition, as neither part is certain alone.
  for (const Case& c : {Case{0, 0, false}, Case{0, 100, true}, Case{100, 0, true}, Case{60, 40, true}}) {
    mode.extraChance = c.extra;
    // Luck is set before Open, because the opening decides the discounts.
    for (GearStoreSlot* slot : shop->allSlots) slot->luckSkillValue = c.luck;
    shop->Open({});
    for (GearStoreSlot* slot : shop->allSlots) {
      ASSERT_NE(slot->GearDisplay, nullptr);
      EXPECT_EQ(slot->Discounted(), c.discounted) << c.luck << " + " << c.extra;
    }
    shop->StartFight();
  }
  // The mode is a local of this test, so the pointer to it must be cleared before it goes out of
  // scope.
  GameplayModes::SetCurrent(nullptr);
}

// The shop over a loaded player: the level counter and the premium income
// gear's cooldown live in the player's records.
class PremiumIncomeGearTest : public PurchaseShopControllerTest {
 protected:
  void SetUp() override {
    PurchaseShopControllerTest::SetUp();
    // The in-memory store is set before the manager starts to load, so that it is there when the
    // records are read.
    engine::SecureStore::Set(&secure);
    cairn = engine::GameObject::Create("CairnManager")->AddComponent<CairnManager>();
    engine::Task<> init = cairn->InitializeAsync(nullptr);
    // Loading is a task that needs frames to finish, and the tests use the records straight away.
    ASSERT_TRUE(PumpUntil([&] { return init.IsCompleted(); }));
    board->gemGearPrefab = "Board/Gears/GearProductionTwo";  // stands in for the gem gear
    shop->premiumIncomeGear = "GearCoin";
  }
  void TearDown() override {
    gems = {};
    PurchaseShopControllerTest::TearDown();
  }
  // The gears are first gathered into a separate vector, so selling them can't disturb the list
  // being walked.
  void ClearBoard() {
    std::vector<GearController*> gears;
    board->GetAllGearsOnBoard(gears);
    for (GearController* gear : gears) gear->SellThis();
    Settle();
  }

  engine::MemorySecureStore secure;
  CairnManager* cairn = nullptr;
  ABTestingGemGears& gems = RemoteConfigOrDefaults<ABTestingGemGears>();
};

TEST_F(PremiumIncomeGearTest, DropsOnlyWhenCooledDownPoorAndLuckyThenWaitsItsCooldown) {
  // The rows that fail on coins sit on both sides of the limit: 31 is one too many, while 30
  // passes that check but makes more than one offer affordable.
  struct Case {
    const char* what;
    int32_t level, cooldown, coins;
    float chance;
    bool drops;
    int32_t cooldownAfter;
  };
  // Defaults: from level 8, at most 30 coins, at most 1 affordable offer, 30 openings between drops.
  // With no coins only the free production gear of the first offer is affordable.
  const Case cases[] = {
      {"below the starting level", 7, 0, 0, 1, false, 0},
      {"cooling down", 8, 1, 0, 1, false, 0},
      {"more coins than the threshold", 8, 0, 31, 1, false, -1},
      {"every offer affordable", 8, 0, 30, 1, false, -1},
      {"a chance of 0", 8, 0, 0, 0, false, -1},
      {"due long since", 8, -5, 0, 1, true, 30},
      {"a custom gear already on the board", 8, 0, 0, 1, false, -1},
  };
  // From level 8 on, an opening without a drop lowers the cooldown by one: 1 becomes 0, and 0
  // becomes -1. The value before that step decides, so a cooldown of 1 still blocks the drop. At
  // level 7 it isn't touched, and a drop sets it to 30 even from -5.
  for (const Case& c : cases) {
    // The player's level is read from AnalyticsTracking, so that is the field to set here.
    cairn->GetData<GameParams>()->AnalyticsTracking = c.level;
    cairn->GetData<GearData>()->FightCooldownForPremiumIncomeGear = c.cooldown;
    stats->SetCoins(c.coins);
    gems.chanceOfPremiumGear = c.chance;
    // The last case starts with the gear dropped by the one before it, so the spawns are measured
    // as a difference and not as a total.
    const int32_t spawnedBefore = board->NumberOfCustomGearsSpawned();
    shop->Open({});
    EXPECT_EQ(board->NumberOfCustomGearsSpawned() - spawnedBefore, c.drops ? 1 : 0) << c.what;
    EXPECT_EQ(cairn->GetData<GearData>()->FightCooldownForPremiumIncomeGear, c.cooldownAfter) << c.what;
    shop->StartFight();
    if (!c.drops) ClearBoard();  // room for the drop; the dropped gear stays for the last case
  }
}

}  // namespace
