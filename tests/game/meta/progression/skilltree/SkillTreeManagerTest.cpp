/*
 * Exercises the skill tree manager without its screen: progress, purchases, bundles, migration and
 * the skills badge. The fixture hands the manager its own save record, skill registry, item
 * catalogue and dummy drop table, and recording processors stand in for the currency and gear
 * claims. Start() writes the progress into the save first, then initializes and migrates, since
 * node states and skill values follow from the saved counts. A test then buys or queries through
 * the manager and compares the save, the registry and the recorded grants.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "game/core/CoreTestContext.h"
#include "game/data/records/CollectionRecords.h"
#include "game/items/ItemsTestSupport.h"
#include "game/meta/progression/skilltree/SkillRegistry.h"
#include "game/meta/progression/skilltree/SkillTreeManager.h"

namespace {

using namespace items_test;
using engine::LogCapture;
using engine::LogLevel;
using Status = SkillTreeManager::Status;
using RowType = SkillTreeManager::RowType;
using Id = ScriptableSkill::SkillID;

// Holds just the items these tests grant or roll. Rarities are addressed by their position, so
// their order matters: the bundle test compares with GetRarity(2), and index 9 is out of range.
constexpr const char* kTreeCatalogue = R"({
  "Rarities": [{"Id": "common"}, {"Id": "uncommon"}, {"Id": "rare"}, {"Id": "epic"}, {"Id": "legendary"}],
  "Items": [
    {"$type": "CurrencySO", "Id": "SpecialSummonToken", "SubType": "consumable", "SpriteIndex": 0},
    {"$type": "ScriptableGear", "Id": "GearCannon", "Multiplayable": false},
    {"$type": "ScriptableGear", "Id": "GearViking", "Multiplayable": false},
    {"$type": "ScriptableGear", "Id": "GearArrow", "Multiplayable": false}
  ]})";

class SkillTreeManagerTest : public testing_support::CoreServicesTest {
 protected:
  void SetUp() override {
    CoreServicesTest::SetUp();
    (void)registry.InitializeAsync(nullptr);
    // The processors record what is handed out, so a test can read items, order and options
    // without real currency or gear services.
    catalogue->Reward().RegisterClaimProcessor(currencies);
    catalogue->Reward().RegisterClaimProcessor(gears);
    catalogue->Reward().SetRandom(random);
    bundles.Generate(tree);
    // The table's only drop is one GearArrow, so each dummy gear a bundle rolls shows up as an
    // arrow in the records.
    dummyTable = Table(DropStrategy::Weighted, false, Drops(Simple(catalogue->Get(ItemNames::GearArrow), 1, 1)));
    manager = engine::GameObject::Create("SkillTree")->AddComponent<SkillTreeManager>();
    manager->_skillMap = SkillTreeManager::DefaultSkillMap(registry);
    manager->_registry = &registry;
    manager->_items = catalogue.get();
    // Only rarity 0 has a dummy table here; another rarity gets null.
    manager->_dummyDrops = [this](int32_t rarity) { return rarity == 0 ? dummyTable.get() : nullptr; };
    // The manager reads and writes the fixture's record, so tests can preset progress and check it
    // directly.
    manager->_saveSource = [this] { return &save; };
  }
  // Progress is the number of entries bought in the left, middle and right column, a step counting
  // in all three. With migrated left true, the counts are taken as they stand; false makes
  // Migrate() treat them as legacy counts.
  void Start(std::vector<int32_t> progress, bool migrated = true) {
    save.UpgradeBought = std::move(progress);
    save.MigrationDone_6_1_1 = migrated;
    manager->Initialize(provider, bundles);
    manager->Migrate();
  }
  double Value(Id id) { return registry.Get(id)->Value(); }
  std::vector<Status> Row(int32_t row) {
    return {manager->NodeStatus(row, 0), manager->NodeStatus(row, 1), manager->NodeStatus(row, 2)};
  }

  SingleLoad::CurrencyService registry{ScriptableSkill::DefaultSkills()};
  std::unique_ptr<ItemService> catalogue = MakeCatalogue(kTreeCatalogue);
  RecordingProcessor currencies{Types::Currency};
  RecordingProcessor gears{Types::Gear};
  ScriptedRandom random;
  std::unique_ptr<RewardSO> dummyTable;
  ABSkillTree tree;
  // Built from the texts of tree, so tree has to stay declared above it: members are constructed
  // in order of declaration.
  CSVSkillTreeDataProvider provider{tree.EntriesCSV, tree.LayoutCSV};
  SkillTreeBundles bundles;
  SkillTreeSave save;
  SkillTreeManager* manager = nullptr;
};

TEST_F(SkillTreeManagerTest, SkillsRaiseTheirValueOnEveryChange) {
  ScriptableSkill& damage = *registry.Get(Id::Damage);
  std::vector<double> seen;
  auto sub = damage.ValueChanged.Subscribe([&](double value) { seen.push_back(value); });
  damage.SetValue(20);
  damage.IncrementValue(10);
  damage.ResetSkill();
  // A second reset leaves the value at 0 but still notifies, so listeners may hear the same value
  // twice.
  damage.ResetSkill();
  EXPECT_EQ(seen, (std::vector<double>{20, 30, 0, 0}));
}

TEST_F(SkillTreeManagerTest, ASecondDefinitionOfOneIdIsIgnoredAndTheFirstStays) {
  std::vector<std::unique_ptr<ScriptableSkill>> skills;
  skills.push_back(std::make_unique<ScriptableSkill>(Id::Luck, "Luck"));
  skills.push_back(std::make_unique<ScriptableSkill>(Id::Luck, "Luck again"));
  SingleLoad::CurrencyService twice(std::move(skills));
  // The capture has to exist before the registry is initialized, or the duplicate's error would be
  // missed.
  LogCapture log;
  (void)twice.InitializeAsync(nullptr);
  EXPECT_TRUE(twice.IsInitialized());
  EXPECT_EQ(twice.Get(Id::Luck)->ID(), "Luck");
  // An id without a definition is no error to the callers: Get() gives null and ValueOf() gives 0.
  EXPECT_EQ(twice.Get(Id::Damage), nullptr);
  EXPECT_EQ(twice.ValueOf(Id::Damage), 0);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(SkillTreeManagerTest, ANewPlayersMigrationRunsOnceAndGrantsNothing) {
  // A leftover value must not survive the start: with nothing bought, Damage has to come out as 0.
  registry.Get(Id::Damage)->SetValue(70);
  Start({0, 0, 0}, false);
  EXPECT_TRUE(save.MigrationDone_6_1_1);
  EXPECT_EQ(save.UpgradeBought, (std::vector<int32_t>{0, 0, 0}));
  EXPECT_EQ(Value(Id::Damage), 0);
  EXPECT_TRUE(gears.handed.empty());
  EXPECT_TRUE(currencies.handed.empty());
  EXPECT_TRUE(manager->MissingClaimedBundles.empty());
  // These are the counts that the next test turns into 4, 3, 3. With the flag already set, they
  // must stay.
  save.UpgradeBought = {3, 3, 2};
  manager->Migrate();
  EXPECT_EQ(save.UpgradeBought, (std::vector<int32_t>{3, 3, 2}));  // never again
}

TEST_F(SkillTreeManagerTest, LegacyCountsBecomeTheNewProgressAndTheirBundleIsGranted) {
  Start({3, 3, 2}, false);
  // The step is included in each of the new counts, so 4 + 3 + 3 = 10 stands for eight different
  // entries, as many as the old 3 + 3 + 2.
  EXPECT_EQ(save.UpgradeBought, (std::vector<int32_t>{4, 3, 3}));
  EXPECT_EQ(manager->GetCurrentProgressionY(), 5);
  ASSERT_EQ(manager->MissingClaimedBundles.size(), 1u);
  EXPECT_EQ(manager->MissingClaimedBundles[0].Name, "Bundle 1");
  EXPECT_EQ(save.BundlesClaimed, std::vector<std::string>{"Bundle 1"});
  // Bundle 1 names two gears and three dummies, and each dummy rolled the arrow from the fixture's
  // table.
  EXPECT_EQ(gears.Ids(), (std::vector{ItemNames::GearCannon, ItemNames::GearViking, ItemNames::GearArrow,
                                      ItemNames::GearArrow, ItemNames::GearArrow}));
  // Bought: entries 1, 2, 3, 4, 5, 6, 7 (Damage 1, 3, 5; Character Health 2, 4, 6, 7) and the step.
  EXPECT_EQ(Value(Id::Damage), 30);
  // Four entries of 10 each; Damage reaches 30 the same way with three.
  EXPECT_EQ(Value(Id::CharacterHealth), 40);
}

TEST_F(SkillTreeManagerTest, TheStepRowWaitsForAllThreeColumns) {
  Start({0, 0, 0});
  EXPECT_EQ(Row(3), (std::vector{Status::Locked, Status::Locked, Status::Locked}));
  EXPECT_EQ(Row(0), (std::vector{Status::Current, Status::Current, Status::Current}));
  // Below the step the left column has three nodes and the other two have two each, because row 1
  // is filled only on the left. The right column is still one short here, so the step stays locked
  // for all.
  Start({3, 2, 1});
  EXPECT_EQ(Row(3), (std::vector{Status::Locked, Status::Locked, Status::Locked}));
  EXPECT_EQ(Row(2)[2], Status::Current);
  Start({3, 2, 2});
  EXPECT_EQ(Row(3), (std::vector{Status::Current, Status::Current, Status::Current}));
  // Buying the step adds one to each column, which takes 3, 2, 2 to 4, 3, 3.
  Start({4, 3, 3});
  EXPECT_EQ(Row(3), (std::vector{Status::Obtained, Status::Obtained, Status::Obtained}));
  EXPECT_EQ(Row(4)[0], Status::Current);
}

TEST_F(SkillTreeManagerTest, BuyingTheStepGrantsItsBundleOnceAndAdvancesEveryColumn) {
  Start({3, 2, 2});
  // The step is bought through the middle column, but it belongs to all three, so each count moves
  // on.
  std::optional<SkillTreeManager::SkillTreeEntry> bought = manager->PurchaseLastSkillInColumn(1, RowType::Step);
  ASSERT_TRUE(bought && bought->Bundle);
  EXPECT_EQ(bought->Bundle->Name, "Bundle 1");
  EXPECT_EQ(save.UpgradeBought, (std::vector<int32_t>{4, 3, 3}));
  EXPECT_EQ(save.BundlesClaimed, std::vector<std::string>{"Bundle 1"});
  ASSERT_EQ(gears.handed.size(), 5u);
  EXPECT_EQ(gears.Ids()[0], ItemNames::GearCannon);
  ASSERT_EQ(gears.handed[0].options.size(), 1u);
  // A gear from a bundle carries the rarity its content asks for as a claim option.
  EXPECT_EQ(std::get<RarityOption>(gears.handed[0].options[0]).Rarity, catalogue->GetRarity(2));
  EXPECT_EQ(Row(3)[1], Status::Obtained);
  EXPECT_EQ(Row(4)[0], Status::Current);
}

TEST_F(SkillTreeManagerTest, ANormalNodeRaisesItsSkillAndOnlyItsColumn) {
  Start({0, 0, 0});
  EXPECT_EQ(manager->GetLastUpgradeCost(1), 20);
  // No coin balance is set up here and the purchase still succeeds: the manager's call records the
  // upgrade, while payment belongs to the node's button.
  std::optional<SkillTreeManager::SkillTreeEntry> bought = manager->PurchaseLastSkillInColumn(1, RowType::Normal);
  ASSERT_TRUE(bought);
  EXPECT_EQ(bought->Skill, registry.Get(Id::CharacterHealth));
  EXPECT_EQ(Value(Id::CharacterHealth), 10);
  EXPECT_EQ(save.UpgradeBought, (std::vector<int32_t>{0, 1, 0}));
  EXPECT_EQ(Row(0)[1], Status::Obtained);
  EXPECT_EQ(Row(2)[1], Status::Current);  // row 1 of the middle column is empty
}

TEST_F(SkillTreeManagerTest, AFinishedColumnSellsNothingAndAnUndefinedRowTypeChangesNothing) {
  // 111 is the full length of the left column, so there is no next entry: its cost is kNone and a
  // purchase returns an empty result.
  Start({111, 0, 0});
  EXPECT_EQ(manager->GetLastUpgradeCost(0), SkillTreeManager::kNone);
  EXPECT_EQ(Row(147)[0], Status::Obtained);
  LogCapture log;
  EXPECT_FALSE(manager->PurchaseLastSkillInColumn(0, RowType::Normal));
  EXPECT_EQ(save.UpgradeBought, (std::vector<int32_t>{111, 0, 0}));

  const double health = Value(Id::CharacterHealth);
  // The row type is refused before anything is written, so neither the skill nor the progress may
  // have moved.
  EXPECT_THROW(manager->PurchaseLastSkillInColumn(1, static_cast<RowType>(7)), engine::ArgumentOutOfRange);
  EXPECT_EQ(Value(Id::CharacterHealth), health);
  EXPECT_EQ(save.UpgradeBought, (std::vector<int32_t>{111, 0, 0}));
}

TEST_F(SkillTreeManagerTest, MaximaCountEntriesNoCellReferences) {
  Start({0, 0, 0});
  // Entry 320 adds its 6 although no layout cell places it, so the maximum is the sum over the
  // entries, not over the cells.
  EXPECT_EQ(manager->MaxLevelPerSkills[registry.Get(Id::PlayerHealth)], 12);  // 1 + 2 + 3 + 6 (entry 320)
  // Steps carry a bundle instead of a skill and must not make an entry under a null key. count()
  // is used because operator[] would insert one.
  EXPECT_EQ(manager->MaxLevelPerSkills.count(nullptr), 0u);
}

TEST_F(SkillTreeManagerTest, UnknownBundleContentsAreSkippedAndTheRestGranted) {
  Start({0, 0, 0});
  LogCapture log;
  manager->ClaimBundle({"NoSuchItem", 0, 1}, TransactionLocation::SkillTreeStep);
  // An unknown rarity is logged but does not cost the player the gear, which is handed over with a
  // null rarity. An unknown item gives nothing.
  manager->ClaimBundle({"GearCannon", 9, 1}, TransactionLocation::SkillTreeStep);
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
  ASSERT_EQ(gears.handed.size(), 1u);
  EXPECT_EQ(std::get<RarityOption>(gears.handed[0].options[0]).Rarity, nullptr);
}

TEST_F(SkillTreeManagerTest, BundleRowsAreFoundByTheirStep) {
  Start({0, 0, 0});
  std::vector<int32_t> entries;
  // The two lists run in parallel: the step that is entry 8 stands in row 3, entry 20 in row 9,
  // and so on.
  EXPECT_EQ(manager->GetAllBundlesPositionY(entries), (std::vector<int32_t>{3, 9, 18, 28, 57, 70, 89, 139}));
  EXPECT_EQ(entries, (std::vector<int32_t>{8, 20, 40, 60, 120, 150, 190, 300}));
  LogCapture log;
  EXPECT_EQ(manager->GetBundleRow({"Bundle 9", 999, {}}), -1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not find the row of the bundle with id: 999"));
}

TEST_F(SkillTreeManagerTest, LockedSkillsCountEachRemainingStepOnceAndNeverGoBelowZero) {
  // The next node of a column is current and not locked, so a column counts its length less what
  // is bought less one: 111 - 0 - 1 = 110 on the left. The other columns also leave out the
  // remaining steps. A finished column would give -1, and three of them -3, which is raised to 0.
  const std::pair<std::vector<int32_t>, int32_t> cases[] = {
      {{0, 0, 0}, 314},      // 110 + (113 - 8) + (107 - 8): the eight steps counted in the left column only
      {{4, 3, 3}, 306},      // past the first step: 106 + (110 - 7) + (104 - 7)
      {{111, 114, 108}, 0},  // every column finished (-1 each)
  };
  for (const auto& [progress, locked] : cases) {
    Start(progress);
    EXPECT_EQ(manager->GetLockedSkillsCount(), locked) << progress[0] << "," << progress[1] << "," << progress[2];
  }
}

TEST_F(SkillTreeManagerTest, AnUpgradeIsAvailableOnlyForABuyableNodeTheCoinsCover) {
  // A step in row 1 that the right column has yet to reach, and costs below the right column's next node.
  ABSkillTree small;
  small.EntriesCSV = "Content,Amount,Cost\nDamage,10,20\nBundle 1,0,10\nDamage,10,50";
  // An underscore is an empty cell. The columns thus hold entries 1 and 2, entry 2 alone, and
  // entries 3 and 2, with entry 2 as the shared step.
  small.LayoutCSV = "Left,Middle,Right\n1,_,3\n2,2,2";
  small.SkillTreeBundlesJson = R"([{"Name": "Bundle 1", "UpgradeIndex": 2, "Contents": []}])";
  CSVSkillTreeDataProvider smallProvider(small.EntriesCSV, small.LayoutCSV);
  SkillTreeBundles smallBundles;
  smallBundles.Generate(small);
  double balance = 0;
  // The manager asks for the balance through this function, so changing the variable is enough to
  // change what the player can afford.
  manager->_greenCoins = [&balance] { return balance; };
  save.UpgradeBought = {1, 0, 0};
  save.MigrationDone_6_1_1 = true;
  manager->Initialize(smallProvider, smallBundles);
  ASSERT_EQ(manager->NodeStatus(1, 0), Status::Locked);
  // 9 coins cover nothing. 20 cover the step's 10, but the step is locked and the right column's
  // node costs 50, so nothing is on offer until 50.
  for (auto [coins, available] : {std::pair{9.0, false}, std::pair{20.0, false}, std::pair{50.0, true}}) {
    balance = coins;
    EXPECT_EQ(manager->HasAvailableUpgrade(), available) << coins;
  }
  // Now each column has the step as its next entry, and exactly its price of 10 is enough.
  save.UpgradeBought = {1, 0, 1};
  manager->Initialize(smallProvider, smallBundles);
  balance = 10;
  EXPECT_TRUE(manager->HasAvailableUpgrade()) << "the step is buyable once every column reached it";
  save.UpgradeBought = {2, 1, 2};
  manager->Initialize(smallProvider, smallBundles);
  balance = 1e9;
  EXPECT_FALSE(manager->HasAvailableUpgrade()) << "a finished tree sells nothing";
}

TEST_F(SkillTreeManagerTest, TheTreeAnswersTheSkillsBadgeWhileItLives) {
  // The manager is the badge's source as soon as it exists, before it has been initialized.
  ASSERT_EQ(ITabBadgeSource::Get(TabBadge::Skills), manager);
  double balance = 0;
  manager->_greenCoins = [&balance] { return balance; };
  Start({0, 0, 0});
  EXPECT_FALSE(ITabBadgeSource::Get(TabBadge::Skills)->HasSomethingWaiting());
  balance = 1e9;
  EXPECT_TRUE(ITabBadgeSource::Get(TabBadge::Skills)->HasSomethingWaiting());
  engine::Object::Destroy(&manager->GetGameObject());
  // The check follows a frame later, when the destroyed manager has withdrawn as the badge's
  // source.
  Frame();
  EXPECT_EQ(ITabBadgeSource::Get(TabBadge::Skills), nullptr);
}

}  // namespace
