// The gear service: claims and their badges, removals that keep the saved
// list and the decks in step, loading saved collections (also with records
// this build does not know), the remote upgrade table, the first-time rules
// and the deck's total power.
#include <gtest/gtest.h>

#include <limits>

#include "engine/json/Json.h"
#include "game/meta/menu/MainMenuService.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/core/events/NotificationEvents.h"
#include "game/meta/collection/GearSlotUnlocker.h"
#include "game/meta/collection/CollectionTestSupport.h"

namespace {

using namespace collection_test;

// Changes gears through the service in a started context and compares three views of them: the
// inventory, the saved gear list and the deck slots. A gear shares its data object with the saved
// list, so changing it changes what will be saved. Saved decks hold positions in the saved list,
// which can differ from inventory positions when a record is unknown. This fixture boots in SetUp;
// the remote-table tests boot on their own, once their tables are in place.
class GearServiceTest : public CollectionTest {
 protected:
  void SetUp() override {
    CollectionTest::SetUp();
    Boot();
  }
  // Goes straight to the gear service and collects what the callback grants, so a refused claim
  // shows as an empty list.
  std::vector<RewardData> Claim(ItemNames id, double amount, RewardOptionList options = {}) {
    std::vector<RewardData> granted;
    gears->Claim(Definition(id), amount, options, [&](RewardData reward) { granted.push_back(std::move(reward)); });
    return granted;
  }
  SummonSave& Summons() { return *cairn->GetData<SummonSave>(); }
  // Saved records of these ids (in this order), then a fresh load.
  void Saved(const std::vector<int32_t>& ids, std::vector<int32_t> deck) {
    Record().Gears.clear();
    for (int32_t id : ids) Record().Add(std::make_shared<GearSerializer>(GearSerializer{.Id = id, .Level = 1, .Rank = 1}));
    Record().Decks.clear();
    Record().Add().Slots = std::move(deck);
    gears->LoadGears();
  }
  // Empty slots are kept as UNDEFINED, so a position in the result is the slot number.
  std::vector<ItemNames> DeckIds() {
    std::vector<ItemNames> ids;
    for (const Slot<Gear>& slot : gears->Deckbuilding().CurrentDeck()->Slots)
      ids.push_back(slot.Content() ? slot.Content()->Id() : ItemNames::UNDEFINED);
    return ids;
  }
};

TEST_F(GearServiceTest, AClaimAddsSavedGearsAtItsRank) {
  auto granted = Claim(ItemNames::GearArrow, 1, {RankOption{3}});
  ASSERT_EQ(granted.size(), 1u);
  auto gear = std::dynamic_pointer_cast<Gear>(granted[0].Item);
  ASSERT_TRUE(gear);
  EXPECT_EQ(gear->Rank(), 3);
  EXPECT_EQ(gear->Level(), 1);
  // Each rank has 10 levels, so rank 3 level 1 is 2 x 10 + 1 = 21, which is 20 of the 29 steps up
  // the power curve.
  EXPECT_EQ(gear->ELevel, 21);
  EXPECT_EQ(gear->Power, 489) << "floor(100 x 10^(20/29)) on the 100-to-1000 curve of 30 levels";
  EXPECT_EQ(gears->Inventory().IndexOf(gear), 0);
  ASSERT_EQ(Record().Gears.size(), 1u);
  EXPECT_EQ(Record().Gears[0].Shared(), gear->Data) << "the gear writes into what is saved";
  EXPECT_TRUE(cairn->Data()->HasQueuedRecords());

  const RaritySO* epic = items->GetRarity(3);
  auto rare = Claim(ItemNames::GearArrow, 1, {RarityOption{epic}});
  EXPECT_EQ(rare[0].Item->Rarity(), epic);
  // The rarity is saved as its order, not as a pointer or an id.
  EXPECT_EQ(Record().Gears[1]->Rarity, 3);
}

TEST_F(GearServiceTest, AmountsRoundUpAndBadAmountsAreRefused) {
  int notices = 0;
  auto onNotif = gears->onNotifUpdate.Subscribe([&] { ++notices; });
  EXPECT_EQ(Claim(ItemNames::GearArrow, 2.5).size(), 3u);
  EXPECT_EQ(Claim(ItemNames::GearArrow, 0).size(), 0u);
  // One notice per accepted claim, not per gear: the first brought three gears and counts once.
  EXPECT_EQ(notices, 2) << "a claim of none still announces";
  for (double bad : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(), -1.0, 1e9})
    EXPECT_EQ(Claim(ItemNames::GearArrow, bad).size(), 0u) << bad;
  EXPECT_EQ(gears->Inventory().Count(), 3);
  // Unlike Claim, which ignores a negative amount, this throws. It also yields 2 gears for 2.5
  // where Claim yields 3.
  EXPECT_THROW(gears->ClaimWithoutAdd(Definition(ItemNames::GearArrow), -2, nullptr), engine::ArgumentException);
  EXPECT_EQ(gears->ClaimWithoutAdd(Definition(ItemNames::GearArrow), 2.5, nullptr).size(), 2u);
  EXPECT_EQ(gears->Inventory().Count(), 3) << "neither owned nor saved";
}

TEST_F(GearServiceTest, TheFirstClaimOfAGearIsNewAndRemovingTheLastCopyRearmsIt) {
  // Recording starts here and holds only later posts, so it must come before the first claim.
  auto& unlocked = Record(NotificationMeta::NewGearUnlocked);
  auto first = std::dynamic_pointer_cast<Gear>(Claim(ItemNames::GearTheCount, 1)[0].Item);
  EXPECT_EQ(first->NotifTag, GearNotifTag::New);
  ASSERT_EQ(unlocked.size(), 1u);
  EXPECT_EQ(unlocked[0].GetValue<int32_t>("gearId"), static_cast<int32_t>(ItemNames::GearTheCount));
  auto second = std::dynamic_pointer_cast<Gear>(Claim(ItemNames::GearTheCount, 1)[0].Item);
  EXPECT_EQ(second->NotifTag, GearNotifTag::None);
  EXPECT_EQ(unlocked.size(), 1u);

  gears->Remove(first);
  EXPECT_FALSE(Summons().IsFirstClaim(static_cast<int32_t>(ItemNames::GearTheCount))) << "a copy is left";
  gears->Remove(second);
  // The flag depends on the copies left, not on the number of claims. The posts therefore go 1, 1
  // for the second copy, and 2 once the gear is claimed again after its last copy has gone.
  EXPECT_TRUE(Summons().IsFirstClaim(static_cast<int32_t>(ItemNames::GearTheCount)));
  Claim(ItemNames::GearTheCount, 1);
  EXPECT_EQ(unlocked.size(), 2u);
}

TEST_F(GearServiceTest, RemovalsKeepTheSavedListAndTheDeckInStep) {
  // The four gears get the indices 0 to 3, so equipping d, b and a stores {3, 1, 0}.
  auto a = Own(ItemNames::GearArrow), b = Own(ItemNames::GearBone), c = Own(ItemNames::GearKnife),
       d = Own(ItemNames::GearTorch);
  gears->Deckbuilding().Equip(d);
  gears->Deckbuilding().Equip(b);
  gears->Deckbuilding().Equip(a);
  EXPECT_EQ(std::vector<int32_t>(Record().Decks[0].Slots.begin(), Record().Decks[0].Slots.begin() + 3),
            (std::vector<int32_t>{3, 1, 0}));
  // Indices 1 and 2 leave together: d moves from 3 to 1, the slot of b is emptied, and a stays at
  // 0.
  gears->Remove(std::vector<GearService::GearPtr>{b, c});
  EXPECT_EQ(std::vector<int32_t>(Record().Decks[0].Slots.begin(), Record().Decks[0].Slots.begin() + 3),
            (std::vector<int32_t>{1, -1, 0}));
  ASSERT_EQ(Record().Gears.size(), 2u);
  EXPECT_EQ(Record().Gears[1]->Id, static_cast<int32_t>(ItemNames::GearTorch));
  EXPECT_FALSE(b->IsEquipped());
  EXPECT_EQ(gears->GetTotalPower(), a->Power + d->Power);
}

TEST_F(GearServiceTest, ARecordOfAnUnknownGearStaysSavedAndTheDeckStillShowsTheRightGears) {
  constexpr int32_t kUnknown = 500;  // a gear of a newer build
  // If the catalogue knew this id, the rest of the test would prove nothing.
  ASSERT_EQ(gears->TryGetValue(static_cast<ItemNames>(kUnknown)), nullptr);
  const auto arrow = static_cast<int32_t>(ItemNames::GearArrow), bone = static_cast<int32_t>(ItemNames::GearBone),
             knife = static_cast<int32_t>(ItemNames::GearKnife);
  // The saved deck names saved records 3 (knife) and 0 (arrow).
  Saved({arrow, kUnknown, bone, knife}, {3, 0, -1, -1, -1, -1, -1, -1});
  // Saved positions are arrow 0, unknown 1, bone 2, knife 3; inventory positions are arrow 0, bone
  // 1, knife 2. Deck entry 3 must therefore lead to inventory position 2.
  EXPECT_EQ(gears->Inventory().Count(), 3);
  EXPECT_EQ(Record().Gears.size(), 4u);
  EXPECT_EQ(DeckIds()[0], ItemNames::GearKnife);
  EXPECT_EQ(DeckIds()[1], ItemNames::GearArrow);

  // Equipping the bone stores its saved index, removing the arrow shifts the saved entries.
  gears->Deckbuilding().Equip(gears->Inventory()[1]);
  // The bone is at 1 in the inventory but at 2 in the saved list, and the deck stores the latter.
  EXPECT_EQ(Record().Decks[0].Slots[2], 2);
  // Saved position 0 goes away: the knife's 3 becomes 2, the arrow's slot becomes -1 and the
  // bone's 2 becomes 1. The unknown record moves up too and is not dropped.
  gears->Remove(gears->Inventory()[0]);
  EXPECT_EQ(std::vector<int32_t>(Record().Decks[0].Slots.begin(), Record().Decks[0].Slots.begin() + 3),
            (std::vector<int32_t>{2, -1, 1}));
  EXPECT_EQ(Record().Gears[0]->Id, kUnknown);

  // What is saved reads back to the same deck.
  const std::string saved = engine::json::Serialize(Record());
  GearData reread;
  ASSERT_TRUE(engine::json::Populate(*engine::json::Parse(saved), reread));
  // The lists are assigned into the live record, since LoadGears reads from there.
  Record().Gears = reread.Gears;
  Record().Decks = reread.Decks;
  gears->LoadGears();
  EXPECT_EQ(DeckIds()[0], ItemNames::GearKnife);
  EXPECT_EQ(DeckIds()[1], ItemNames::UNDEFINED);
  EXPECT_EQ(DeckIds()[2], ItemNames::GearBone);
}

TEST_F(GearServiceTest, ASnapshotOfTheRecordDoesNotFollowLaterChanges) {
  auto gear = Own(ItemNames::GearArrow);
  // Live gears write into shared data objects, so the clone needs its own copies; sharing the
  // pointers would let the level-up from 1 to 3 show in it.
  std::unique_ptr<ServerBaseData> snapshot = Record().Clone();
  gears->UpgradeSystem().LevelUpGear(gear, 2);
  EXPECT_EQ(static_cast<GearData&>(*snapshot).Gears[0]->Level, 1);
  EXPECT_EQ(Record().Gears[0]->Level, 3);
}

TEST_F(GearServiceTest, SavedValuesOutsideTheTableAreReadClampedAndKept) {
  Saved({static_cast<int32_t>(ItemNames::GearArrow)}, {});
  // Rank 0 and level 0 are below the table and are read as the first of each, which gives level 1
  // overall and the start power of 100.
  Record().Gears[0]->Rank = 0;
  Record().Gears[0]->Level = 0;
  gears->LoadGears();
  const Gear& gear = *gears->Inventory()[0];
  EXPECT_EQ(gear.ELevel, 1);
  EXPECT_EQ(gear.Power, 100);
  EXPECT_EQ(Record().Gears[0]->Rank, 0) << "rewritten only when the gear changes";
}

TEST_F(GearServiceTest, TheFirstTimeRulesLetAnIncompleteDeckPlay) {
  struct Case {
    bool ftue;
    int32_t level;
    bool ignored;
  };
  // With the first-time test active the leniency still holds at level 2 and has ended at 3;
  // without it, it holds at 1 and has ended at 2.
  for (const Case& c : std::vector<Case>{{true, 2, true}, {false, 2, false}, {false, 1, true}, {true, 3, false}}) {
    RemoteConfigOrDefaults<ABTestingFTUE>().Activate = c.ftue;
    SetLevelCounter(c.level);
    EXPECT_EQ(gears->IgnoreDeckSlotRestrictions(), c.ignored) << c.ftue << " " << c.level;
  }
  // The last case above left the rules strict, so the explicit switch alone makes this true.
  gears->SetIgnoreDeckSlotRestrictions(true);
  EXPECT_TRUE(gears->IgnoreDeckSlotRestrictions());
}

TEST_F(GearServiceTest, ADeckWithItsUsableSlotsFilledCanPlayAndTheReminderCountsSpareGears) {
  SetLevelCounter(0);
  // The slot locks do not follow the level counter by themselves; they are recomputed only on a
  // refresh.
  gears->Deckbuilding().RefreshLockedSlots();  // three slots usable at the start
  GearDeckbuilding& deck = gears->Deckbuilding();
  EXPECT_FALSE(deck.CanPlay());
  for (int i = 0; i < 3; ++i) deck.Equip(Own(ItemNames::GearArrow));
  EXPECT_TRUE(deck.CanPlay());
  EXPECT_FALSE(deck.IsDeckNotCompleted()) << "never before the first level";

  SetLevelCounter(1);
  deck.RefreshLockedSlots();  // a fourth slot opens
  Own(ItemNames::GearBone);
  Own(ItemNames::GearDummy);  // dummies are never spare
  EXPECT_FALSE(deck.IsDeckNotCompleted()) << "3 in the deck, 1 spare";
  // The spare gears go from the one bone to 4 with these knives, and to 9 with the next five.
  for (int i = 0; i < 3; ++i) Own(ItemNames::GearKnife);
  EXPECT_TRUE(deck.IsDeckNotCompleted()) << "3 in the deck, 4 spare";
  for (int i = 0; i < 5; ++i) Own(ItemNames::GearKnife);
  EXPECT_FALSE(deck.IsDeckNotCompleted()) << "9 spare: the remainder modulo 9 is 0";
}

TEST_F(GearServiceTest, TheMenuRemindsOfAnIncompleteDeckUnlessTheFirstTimeRulesLetItPlay) {
  SetLevelCounter(2);  // four usable slots, no first-time leniency
  gears->Deckbuilding().RefreshLockedSlots();
  for (int i = 0; i < 3; ++i) gears->Deckbuilding().Equip(Own(ItemNames::GearArrow));
  // Without the leniency an unfilled usable slot is enough, even with nothing to put in it. With
  // the leniency, spare gears are needed too.
  EXPECT_TRUE(MainMenuService::HasIncompletedDeck());
  gears->SetIgnoreDeckSlotRestrictions(true);
  EXPECT_FALSE(MainMenuService::HasIncompletedDeck()) << "no spare gear to add";
  for (int i = 0; i < 4; ++i) Own(ItemNames::GearBone);
  EXPECT_TRUE(MainMenuService::HasIncompletedDeck()) << "3 in the deck, 4 spare";
  // The arrows take positions 0 to 2, so 3 is the first bone, and it fills the fourth usable slot.
  gears->Deckbuilding().Equip(gears->Inventory()[3]);
  EXPECT_FALSE(MainMenuService::HasIncompletedDeck()) << "every usable slot filled";
}

// Neither of these fixtures boots in SetUp, because the upgrade table in force is settled when the
// service starts.
class RemoteTableTest : public CollectionTest {};
class BadRemoteTableTest : public CollectionTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BadRemoteTableTest, FallsBackToTheSettingsTable) {
  RemoteConfigOrDefaults<DeckbuildingConfig>().Upgrade = GetParam();
  Boot();
  // The whole table is compared: a refused remote table leaves no part of itself behind.
  EXPECT_EQ(gears->Infos(), settings.Infos);
  EXPECT_EQ(Own(ItemNames::GearArrow)->Power, 100);
}

// The first three have broken text, the wrong outer shape or no rarity. The last two parse but are
// refused for their values: a rank with only 2 levels, and a start power of 0.
INSTANTIATE_TEST_SUITE_P(
    MalformedOrUnusable, BadRemoteTableTest,
    ::testing::Values("{not json", "[1, 2]", R"({"RarityUpgradeInfos": []})",
                      R"({"RarityUpgradeInfos": [{"RankInfos": [{"MaxLevel": 2}], "StartPower": 1, "FinalPower": 2,
                          "StartUpgradeXPCost": 1, "FinalUpgradeXPCost": 2}]})",
                      R"({"RarityUpgradeInfos": [{"RankInfos": [{"MaxLevel": 5}], "StartPower": 0, "FinalPower": 2,
                          "StartUpgradeXPCost": 1, "FinalUpgradeXPCost": 2}]})"));

TEST_F(RemoteTableTest, AUsableRemoteTableIsTheOneInForce) {
  // The unknown key is ignored and does not spoil the table, and a single entry serves all
  // rarities.
  RemoteConfigOrDefaults<DeckbuildingConfig>().Upgrade =
      R"({"RarityUpgradeInfos": [{"RankInfos": [{"MaxLevel": 5}], "StartPower": 300, "FinalPower": 900,
          "StartUpgradeXPCost": 10, "FinalUpgradeXPCost": 90, "Unknown": 1}], "SameFactionXPBonus": 2})";
  Boot();
  EXPECT_EQ(gears->Infos().SameFactionXPBonus, 2);
  EXPECT_EQ(Definition(ItemNames::GearTheCount).AsGear(1, 1).Power, 300) << "every rarity reads the one entry";
}

TEST_F(RemoteTableTest, AGearOfNoOneHasTheRaritysStartPowerRoundedDown) {
  // Changed between SetUp and Boot, since Boot builds the service from these settings. The start
  // power 100.7 shows as 100.
  settings.Infos = Table(Rarity({10, 10}, 100.7f));
  Boot();
  Gear offered = Definition(ItemNames::GearArrow).AsGear(1, 1);
  EXPECT_EQ(offered.ELevel, 1);
  EXPECT_EQ(offered.Power, 100);
  EXPECT_EQ(gears->Inventory().Count(), 0);
}

}  // namespace

namespace {

TEST_F(GearServiceTest, ALevelSwitchOpensItsSlotsAtItsLevelAfterAWonFight) {
  SetLevelCounter(1);
  auto* states = engine::GameObject::Create("States")->AddComponent<GameStateManager>();
  GearSlotLevelBaseUnlocker unlocker({4, 5}, 2);
  unlocker.Initialize();
  std::vector<bool> heard;
  // Registering calls the listener at once with the present state, here closed, so a new listener
  // need not wait for the next change.
  engine::Subscription listening = unlocker.Register([&](bool open, const std::vector<int32_t>& slots) {
    heard.push_back(open);
    EXPECT_EQ(slots, (std::vector<int32_t>{4, 5}));
  });
  EXPECT_EQ(heard, std::vector<bool>{false});
  // Raising the counter alone announces nothing. The switch looks at it when the game state turns
  // to a won fight, and then reports slots 4 and 5 as open.
  SetLevelCounter(2);
  states->SetGameState(GameStateManager::GameState::Combat);
  EXPECT_EQ(heard, std::vector<bool>{false}) << "only a won fight checks";
  states->SetGameState(GameStateManager::GameState::WinGame);
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
  unlocker.Dispose();
}

}  // namespace
