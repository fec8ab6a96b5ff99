// The data patches against the game's catalogue: the 6.0 conversion of a
// player from before 6.0.0, applied once and atomically, and the compensation
// that follows it.
#include <gtest/gtest.h>

#include <regex>

#include "engine/io/Resources.h"
#include "engine/io/SecureStore.h"
#include "engine/loop/Application.h"
#include "game/core/CoreTestContext.h"
#include "game/core/config/RemoteConfigService.h"
#include "game/data/CairnManager.h"
#include "game/data/IDTable.h"
#include "game/data/SaveGameService.h"
#include "game/meta/patches/CompensationPopup.h"
#include "game/meta/patches/CompensationService.h"
#include "game/meta/patches/Converter600.h"
#include "game/meta/patches/PatchService.h"
#include "game/data/records/CollectionRecords.h"
#include "game/data/records/EconomyRecords.h"
#include "game/data/records/KeptRecords.h"
#include "game/data/records/ProgressRecords.h"
#include "game/items/ItemService.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/items/rewards/RewardSystem.h"
#include "game/meta/collection/GearService.h"
#include "game/meta/collection/ItemCatalogueSetup.h"

namespace {

// The 21 columns of the conversion table. In the rows below, the last three numbers multiply blue
// coins, green coins and gems, in that order.
constexpr const char* kHeader = "Chapter;Mission;TreeUpgrades;CommonAmount;UncommonAmount;RareAmount;EpicAmount;"
                                "LegendaryAmount;CommonRank;CommonLevel;UncommonRank;UncommonLevel;RareRank;RareLevel;"
                                "EpicRank;EpicLevel;LegendaryRank;LegendaryLevel;BlueCoinsMultiplier;"
                                "GreenCoinsMultiplier;GemsMultiplier\n";

// Boot builds the game's services around a given conversion table, ChapterTwoPlayer fills in an
// old player, and the tests then call Patch. The pointers are borrowed: the context owns the
// services, so they are valid only after Boot and while the context lives.
class PatchTest : public testing_support::CoreServicesTest {
 protected:
  void Boot(std::string table) {
    engine::SecureStore::Set(&secure);
    engine::Application::SetVersion("6.0.0");
    cairn = engine::GameObject::Create("CairnManager")->AddComponent<CairnManager>();
    CreateContext([this, table](Services::ServiceLocator& services) {
      auto owned = PatchService::WithGamePatches(table);
      // Taken before `owned` is moved into the locator; the move hands over ownership but leaves
      // the service at the same address.
      patches = owned.get();
      ItemCatalogueSetup::Register();
      auto catalogue = std::make_unique<ItemService>(ItemServiceSO::LoadAsset());
      // Needs the catalogue, so it has to be built before `catalogue` is moved from in the chain
      // below.
      auto collection = std::make_unique<GearService>(GearSystemSO::Load(*catalogue));
      services.Add(*cairn)
          .Add(std::make_unique<RemoteConfigService>())
          .Add(std::make_unique<SaveGameService>(DataFolder()))
          .Add(std::move(owned))
          .Add(std::move(catalogue))
          .Add(std::make_unique<Items::CurrencyService>())
          .Add(std::move(collection));
    });
    ASSERT_TRUE(CoreServicesTest::Boot());
    items = BaseGameContext::Get<ItemService>();
    currencies = BaseGameContext::Get<Items::CurrencyService>();
    gears = BaseGameContext::Get<GearService>();
    items->Reward().RegisterClaimProcessor(*currencies);
    items->Reward().RegisterClaimProcessor(*gears);
  }
  // A player of chapter 2, mission 4, with balances, four old skill purchases
  // and four copies of one legacy gear.
  void ChapterTwoPlayer() {
    // Both counters start at zero: SceneOn 1 is chapter 2, and Level 3 is mission 4.
    cairn->GetData<GameParams>()->SceneOn = 1;
    cairn->GetData<GameVariables>()->Level = 3;
    currencies->Add(ItemNames::Diamonds, 10);
    currencies->Add(ItemNames::BlueCoins, 100);
    currencies->Add(ItemNames::GreenCoins, 50);
    IDTable ids;
    auto& unlocks = cairn->GetData<UIUnlockSave>()->UIAsset;
    // Takes the first catalogue gear that has a rarity and is listed in the ID table, so the test
    // does not depend on a fixed gear.
    for (const ScriptableGear* gear : items->GetAll<ScriptableGear>())
      if (gear->Rarity && ids.Contains(IDTable::Kind::Gear, gear->ID) && !legacyGear) legacyGear = gear;
    ASSERT_NE(legacyGear, nullptr);
    cairn->GetData<GearData>()->GearInts[legacyGear->ID + "_TotalGears"] = 4;
    // The loop stops on the size of the whole map, so it adds four purchases only if the map is
    // empty at the start. The menu tab is added afterwards for the same reason.
    for (const std::string& button : ids.Ids(IDTable::Kind::SkillButton)) {
      unlocks[button] = true;
      if (unlocks.size() == 4) break;
    }
    unlocks["SkillsUnlocked"] = true;  // a menu tab, not a purchase
  }
  // The state a second run must leave as it found it; a gear's Guid is new at every load.
  std::string Snapshot() const {
    std::string text;
    for (ServerBaseData* record : cairn->Data()->InstalledRecords()) text += record->ToJsonText();
    return std::regex_replace(text, std::regex(R"("Guid":"[^"]*")"), "");
  }

  // Boot hands out its address, so it has to outlive everything that reads the secure store.
  engine::MemorySecureStore secure;
  CairnManager* cairn = nullptr;
  PatchService* patches = nullptr;
  ItemService* items = nullptr;
  Items::CurrencyService* currencies = nullptr;
  GearService* gears = nullptr;
  const ScriptableGear* legacyGear = nullptr;
};

TEST_F(PatchTest, TheConversionOfAChapterTwoPlayerAppliesOnce) {
  Boot(std::string(kHeader) + "1;5;1;0;0;0;0;0;1;1;1;1;1;1;1;1;1;1;7;7;7\n"
                              "2;2;1;0;0;0;0;0;1;1;1;1;1;1;1;1;1;1;8;8;8\n"
                              "2;6;1;0;0;0;0;0;1;1;1;1;1;1;1;1;1;1;12;6;3\n"
                              "3;1;1;0;0;0;0;0;1;1;1;1;1;1;1;1;1;1;9;9;9\n");
  ChapterTwoPlayer();
  patches->Patch();

  // The first row of chapter 2 whose mission is at least 4.
  EXPECT_EQ(currencies->GetAmount(ItemNames::Diamonds), 30);
  // Each balance is multiplied by the chosen row 2;6: 100 x 12 = 1200 blue coins, 50 x 6 = 300
  // green coins and 10 x 3 = 30 Diamonds. The other rows carry 7, 8 and 9, so a wrong pick shows
  // in the amounts.
  EXPECT_EQ(currencies->GetAmount(ItemNames::BlueCoins), 1200);
  EXPECT_EQ(currencies->GetAmount(ItemNames::GreenCoins), 300);
  // The rollback record keeps the balances from before the multiplication.
  const RollbackSave& rollback = *cairn->GetData<RollbackSave>();
  EXPECT_EQ(rollback.BlueCoins, 100);
  EXPECT_EQ(rollback.GreenCoins, 50);
  EXPECT_TRUE(rollback.UserMigrated);
  EXPECT_FALSE(rollback.UserCompensated) << "the compensation is still due";
  // The entries add up to four, the number of old purchases; counting the menu tab would make
  // five.
  EXPECT_EQ(cairn->GetData<SkillTreeSave>()->UpgradeBought, (std::vector<int32_t>{2, 1, 1}));
  EXPECT_EQ(cairn->GetData<PatchSave>()->LastPatchedVersion, "6.0.0");
  const std::vector<GearRecord>& saved = cairn->GetData<GearData>()->Gears;
  auto old = std::find_if(saved.begin(), saved.end(),
                          [&](const GearRecord& g) { return g->Id == static_cast<int32_t>(legacyGear->Id); });
  ASSERT_NE(old, saved.end()) << "the old collection's gear was granted";
  // The row gives level 1 and rank 1 for every rarity, so this holds whichever gear was picked as
  // the legacy one.
  EXPECT_EQ((*old)->Level, 1);
  EXPECT_EQ((*old)->Rank, 1);
  for (ItemNames starter : {ItemNames::GearCaveman, ItemNames::GearRock, ItemNames::GearFire})
    EXPECT_TRUE(gears->Holds(starter));

  // A second run, and a second start on the records read back from the files, change nothing.
  std::string after = Snapshot();
  patches->Patch();
  EXPECT_EQ(Snapshot(), after);
  // The files must be complete before the reload below, or it could read records from before the
  // patch.
  cairn->SavePendingData();
  CairnStorage::WaitForLocalWrites();
  engine::Task<> restart = cairn->OnBeforeSceneLoadAsync("MainScene");
  ASSERT_TRUE(PumpUntil([&] { return restart.IsCompleted(); }));
  // The collection reads the saved gears, so it reloads only after the records are back.
  engine::Task<> gearsReload = gears->OnBeforeSceneLoadAsync("MainScene");
  ASSERT_TRUE(gearsReload.IsCompleted());
  // The new table multiplies by 99, so a conversion that wrongly ran again would turn 1200 blue
  // coins into 118800.
  PatchService::WithGamePatches(std::string(kHeader) + "2;6;1;0;0;0;0;0;1;1;1;1;1;1;1;1;1;1;99;99;99\n")->Patch();
  EXPECT_EQ(Snapshot(), after);
  EXPECT_EQ(currencies->GetAmount(ItemNames::BlueCoins), 1200);
  EXPECT_TRUE(CompensationService::CanCompensate()) << "a patch that no longer applies keeps the compensation due";
}

TEST_F(PatchTest, ARowWithANonIntegerAppliesNothing) {
  Boot(std::string(kHeader) + "2;6;1;0;0;0;0;0;1;1;1;1;1;1;1;1;1;1;12;six;3\n");
  ChapterTwoPlayer();
  std::string before = Snapshot();
  // The 12 before "six" is valid. The whole row has to be read before the first balance changes,
  // or blue coins would be converted and green coins not.
  patches->Patch();
  EXPECT_EQ(Snapshot(), before) << "no balance, gear, counter or flag changed";
  EXPECT_EQ(currencies->GetAmount(ItemNames::Diamonds), 10);
  // The version stays unset, so the failed patch is not recorded as done.
  EXPECT_FALSE(cairn->GetData<PatchSave>()->LastPatchedVersion.has_value());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Cannot convert six to int"));
}

// A conversion table row, and the player's blue coins before the patch.
struct BadMultiplier {
  const char* row;
  double blueCoins;
};
class PatchMultiplierTest : public PatchTest, public testing::WithParamInterface<BadMultiplier> {};

TEST_P(PatchMultiplierTest, AMultiplierThatGivesNoBalanceAppliesNothing) {
  Boot(std::string(kHeader) + GetParam().row);
  ChapterTwoPlayer();
  // ChapterTwoPlayer has already given 100 coins, so only the difference is added. For 1e308 the
  // 100 is lost in rounding and the total is still exactly 1e308.
  currencies->Add(ItemNames::BlueCoins, GetParam().blueCoins - 100);
  const std::string before = Snapshot();
  patches->Patch();
  EXPECT_EQ(Snapshot(), before) << "no balance, gear, counter or flag changed";
  EXPECT_EQ(currencies->GetAmount(ItemNames::BlueCoins), GetParam().blueCoins);
  EXPECT_FALSE(cairn->GetData<RollbackSave>()->UserMigrated);
  EXPECT_FALSE(cairn->GetData<PatchSave>()->LastPatchedVersion.has_value());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "for BlueCoins gives no balance"));
}

// The first row gives 100 x -2 = -200, below zero. The second gives 1e308 x 12, past the largest
// double (about 1.8e308), which becomes infinity.
INSTANTIATE_TEST_SUITE_P(NegativeOrPastTheDoubles, PatchMultiplierTest,
                         testing::Values(BadMultiplier{"2;6;1;0;0;0;0;0;1;1;1;1;1;1;1;1;1;1;-2;6;3\n", 100},
                                         BadMultiplier{"2;6;1;0;0;0;0;0;1;1;1;1;1;1;1;1;1;1;12;6;3\n", 1e308}));

TEST_F(PatchTest, ChapterAndMissionPast32BitsSelectTheLastRowInsteadOfWrapping) {
  Boot(std::string(kHeader) + "1;5;1;0;0;0;0;0;1;1;1;1;1;1;1;1;1;1;7;7;7\n"
                              "3;1;1;0;0;0;0;0;1;1;1;1;1;1;1;1;1;1;9;9;9\n");
  ChapterTwoPlayer();
  // Adding one to these counters in 32 bits would wrap to a negative number. A negative chapter
  // would match the first row and give 700 coins; the true value lies past every row, so the last
  // one applies and gives 100 x 9 = 900.
  cairn->GetData<GameParams>()->SceneOn = INT32_MAX;
  cairn->GetData<GameParams>()->OverScene = 1;
  cairn->GetData<GameVariables>()->Level = INT32_MAX;
  patches->Patch();
  EXPECT_EQ(currencies->GetAmount(ItemNames::BlueCoins), 900) << "a played chapter, converted by the last row";
  EXPECT_EQ(cairn->GetData<GameParams>()->SceneOn, INT32_MAX) << "never taken for a new player";
  EXPECT_TRUE(cairn->GetData<RollbackSave>()->UserMigrated);
}

TEST_F(PatchTest, OlderGamesAndNewPlayers) {
  Boot(std::string(kHeader) + "1;5;1;0;0;0;0;0;1;1;1;1;1;1;1;1;1;1;7;7;7\n");
  // A game older than 6.0.0 must not convert: it records 0.0.0 as the patched version, which
  // leaves the conversion due once the game is updated.
  engine::Application::SetVersion("5.9.9");
  patches->Patch();
  EXPECT_EQ(cairn->GetData<PatchSave>()->LastPatchedVersion, "0.0.0");
  EXPECT_TRUE(cairn->GetData<RollbackSave>()->UserCompensated) << "for this run, in memory";
  EXPECT_FALSE(cairn->GetData<RollbackSave>()->UserMigrated);

  // A player who never played gets fresh records and no compensation.
  cairn->GetData<RollbackSave>()->UserCompensated = false;
  engine::Application::SetVersion("6.0.0");
  // SceneOn and Level are untouched, so this counts as a player who never played. The 3 is there
  // to show that the record is reset.
  cairn->GetData<GameParams>()->NumFails = 3;
  patches->Patch();
  EXPECT_EQ(cairn->GetData<GameParams>()->NumFails, 0);
  EXPECT_TRUE(cairn->GetData<RollbackSave>()->UserMigrated);
  EXPECT_FALSE(CompensationService::CanCompensate());

  // A version that cannot be parsed is logged as an error, and Patch returns without throwing.
  engine::Application::SetVersion("six");
  patches->Patch();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed to parse game version from Application.version: six"));
}

TEST_F(PatchTest, TheCompensationCountsPacksAndGearsAndIsGivenOnce) {
  Boot(kHeader);
  auto& packs = cairn->GetData<PacksSave>()->Packs;
  // An entry that exists but is locked adds nothing: 300 is also the amount the popup test gets
  // with no packs at all.
  packs[std::string(CompensationService::undeadPackId)].IsUnlocked = false;
  EXPECT_EQ(CompensationService::GetCompensationAmount(), 300.0);
  packs[std::string(CompensationService::undeadPackId)].IsUnlocked = true;
  packs[std::string(CompensationService::plantPackId)].IsUnlocked = true;
  // The key is a gear's ID followed by "_TotalGears", and the value is the number of copies.
  // Together with the two unlocked packs it raises the amount from 300 to 1808.
  cairn->GetData<GearData>()->GearInts["68ecb9ed9bf07394596c3d4886df65cd_TotalGears"] = 4;
  EXPECT_EQ(CompensationService::GetCompensationAmount(), 1808.0);

  ASSERT_TRUE(CompensationService::CanCompensate());
  CompensationService::Compensate(nullptr);
  EXPECT_EQ(currencies->GetAmount(ItemNames::Diamonds), 1808.0);
  EXPECT_FALSE(CompensationService::CanCompensate());
}

TEST_F(PatchTest, ThePopupShowsTheAmountAndItsClaimGrantsItOnce) {
  Boot(kHeader);
  auto* popup = engine::Instantiate<CompensationPopup>(CompensationPopup::Template().prefab);
  ASSERT_NE(popup, nullptr);
  popup->Open(std::make_shared<TypedPopupData<CompensationPopup>>());
  EXPECT_EQ(popup->_amountText->GetText(), "300");
  // The second press comes after the claim has gone through; if it granted again, the balance
  // would be 600.
  popup->_claimButton->Press();
  popup->_claimButton->Press();
  EXPECT_EQ(currencies->GetAmount(ItemNames::Diamonds), 300.0) << "granted once";
  EXPECT_FALSE(CompensationService::CanCompensate());
  EXPECT_FALSE(popup->IsOpen());

  // The menu's step: nothing due, nothing shown.
  CompensationPopUpSequenceItem step("Compensation");
  // The compensation has just been claimed, so the step must finish at once and not wait for a
  // popup to close.
  engine::Task<> run = step.StartAsync();
  EXPECT_TRUE(run.IsCompleted());
}

TEST(Converter600, SelectsTheFirstRowAtTheChapterFromTheMissionOnElseALaterChapterElseTheLast) {
  // The blank line after the first row must be skipped, not read as a row.
  const std::string table = std::string(kHeader) + "1;5;10;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0\n\n"
                                                   "1;10;11;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0\n"
                                                   "3;1;30;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0\n"
                                                   "4;1;40;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0;0\n";
  struct Case {
    int32_t chapter, mission, treeUpgrades;
  };
  // Mission 6 is past row 1;5, so 1;10 applies and gives 11. Mission 11 is past both rows of
  // chapter 1, so the next chapter in the table, 3, gives 30. Chapter 9 is past the whole table
  // and gets the last row's 40.
  for (Case c : {Case{1, 1, 10}, Case{1, 5, 10}, Case{1, 6, 11}, Case{1, 11, 30}, Case{2, 1, 30}, Case{9, 1, 40}})
    EXPECT_EQ(Converter600(table, c.chapter, c.mission).TreeUpgrades, c.treeUpgrades)
        << "chapter " << c.chapter << ", mission " << c.mission;
  EXPECT_EQ(Converter600(kHeader, 2, 1).TreeUpgrades, 0) << "no rows: all zeros";
  EXPECT_THROW(Converter600(std::string(kHeader) + "1; x;0\n", 1, 1), engine::FormatException);
}

TEST(GameVersion, ComparesComponentByComponentWithAMissingOneBelowZero) {
  // Dereferences the result unchecked, so it is only for texts that parse; the bad ones below call
  // Parse directly.
  auto v = [](const char* text) { return *GameVersion::Parse(text); };
  EXPECT_LT(v("5.9.9"), v("6.0.0"));
  EXPECT_LT(v("6.0"), v("6.0.0"));
  EXPECT_EQ(v("6.0.0").ToString(), "6.0.0");
  EXPECT_GT(v("6.0.0.1"), v("6.0.0"));
  // Refused are an empty text, an empty component, a letter, a fifth component and a negative
  // number.
  for (const char* bad : {"", "6..0", "6.0.x", "1.2.3.4.5", "-1.0"}) EXPECT_FALSE(GameVersion::Parse(bad)) << bad;
}

TEST(IDTable, HoldsEveryKindAndItsGearIdsAreTheCataloguesGearIds) {
  IDTable ids;
  struct Count {
    IDTable::Kind kind;
    size_t count;
  };
  for (Count c : {Count{IDTable::Kind::Gear, 113}, Count{IDTable::Kind::Currency, 6}, Count{IDTable::Kind::Skill, 11},
                  Count{IDTable::Kind::UnlockableUpgradable, 71}, Count{IDTable::Kind::MenuTab, 9},
                  Count{IDTable::Kind::SkillButton, 110}, Count{IDTable::Kind::Chapter, 11}})
    EXPECT_EQ(ids.Ids(c.kind).size(), c.count) << static_cast<int>(c.kind);
  ItemCatalogueSetup::Register();
  auto catalogue = ItemServiceSO::LoadAsset();
  // Counts the catalogue gears whose ID is in the table. With no ID used twice, reaching the
  // table's own 113 means that every listed gear still exists.
  size_t found = 0;
  for (const auto& item : catalogue.Items)
    if (auto* gear = dynamic_cast<const ScriptableGear*>(item.get()); gear && ids.Contains(IDTable::Kind::Gear, gear->ID))
      ++found;
  EXPECT_EQ(found, 113u);
}

}  // namespace
