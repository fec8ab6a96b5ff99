/*
 * Checks how the flat legacy save file is converted into the current records, and how the version
 * steps then run on them. A test writes the legacy text or sets records directly, calls Migrate(),
 * and looks at the records, the error log and two marks of completion: the version in
 * MigrationData and the MigrationDone preference. The records are split between the data manager
 * and the device file of SaveGameService, so a conversion has to reach both. Bad entries are
 * expected to be logged and skipped without stopping the rest.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/io/File.h"
#include "engine/io/Preferences.h"
#include "game/core/time/TimerSave.h"
#include "game/data/GameSaveConverter.h"
#include "game/data/SaveGameService.h"
#include "game/data/records/CollectionRecords.h"
#include "game/data/records/EconomyRecords.h"
#include "game/data/records/KeptRecords.h"
#include "game/data/records/ProgressRecords.h"
#include "game/data/DataTestSupport.h"

namespace {

// The id under which the legacy file stores this currency. The version step copies its value into
// the balance named BlueCoins.
constexpr const char* kBlueCoinsAsset = "a38f35ed8ca675d49910db202b5895a1";
// Used in the same way for the balance named Diamonds.
constexpr const char* kDiamondsAsset = "5faeed92cf85e4c4198773250fb2c2c7";

class SaveMigrationTest : public data_testing::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    StartAndLoad();
  }
  // The legacy file has its own name, SaveFile.es3, beside the current SaveFileV2.es3, so both can
  // lie in the same folder.
  void WriteLegacy(const std::string& json) {
    std::filesystem::create_directories(DataFolder());
    ASSERT_TRUE(engine::File::WriteAllText(engine::File::Combine(DataFolder(), "SaveFile.es3"), json));
  }
  template <class T>
  T& Get() {
    return *manager->GetData<T>();
  }
  // The device records are loaded first because the conversion writes into them. Loading
  // afterwards would replace the converted values with those from the file.
  void Migrate() {
    service.LoadLocalData();
    service.Migrate(*manager);
  }
  SaveGameService service{DataFolder()};
};

TEST_F(SaveMigrationTest, ALegacyFileConvertsToTheCurrentRecordsOnce) {
  // The shape of a key decides where its value goes. BlessingsData_1_Level becomes the Level of
  // blessing 1, MetaSave_5 is stored under "5", and forest_3_Completed loses only its last part
  // and marks level forest_3. Others, such as troll_Engagement and intro_Shown, keep their whole
  // name.
  WriteLegacy(std::string(R"({
    "DoubleSpeedActive": 1, "NumFails": 4, "SceneOn": 12, "FirstOpen": "03/14/2021 17:05:09",
    "LastConfirmedTime": "2021-03-15T08:00:00Z", "RunningLevelClock": 12.5, "BonusBlueCoins": 40.25,
    "PendingGears": "a|b", "Level": 9,
    "BlessingsData_1_Level": 3, "BlessingsData_0_SubLevel": 2,
    "HasGot)") + kBlueCoinsAsset + R"(": 1, ")" + kBlueCoinsAsset + R"(": "250.5",
    "troll_Engagement": 2, "forest_3_Completed": 1, "intro_Shown": 1, "BossUnlock": 1,
    "gear7_TotalGears": 4, "MetaSave_5": "seen", "starter_XPPending": 30, "starter_XP": 10
  })");
  Migrate();

  auto& params = Get<GameParams>();
  // The legacy file holds flags as numbers, and 1 is read as true.
  EXPECT_TRUE(params.DoubleSpeedActive);
  EXPECT_EQ(params.NumFails, 4);
  EXPECT_EQ(params.SceneOn, 12);
  EXPECT_EQ(params.FirstOpen, engine::DateTime(2021, 3, 14, 17, 5, 9));  // month first, whatever the device's culture
  // The ISO form of a date is accepted beside the month-first form used for FirstOpen.
  EXPECT_EQ(Get<TimerSaveData>().LastConfirmedTime.Day(), 15);
  EXPECT_FLOAT_EQ(params.RunningLevelClock, 12.5f);
  EXPECT_EQ(Get<CurrencySave>().GetCurrencyValue("BonusBlueCoins"), 40.25);
  EXPECT_EQ(Get<GearData>().GearStrings.at("PendingGears"), "a|b");
  // The legacy file has no seed, so the -1 must stay. A 0 here would look like a real seed.
  EXPECT_EQ(Get<GearData>().GemGearSeed, -1);
  EXPECT_EQ(Get<MiniBossSave>().MiniBossSeed, -1);
  EXPECT_EQ(Get<GearData>().GearInts.at("gear7_TotalGears"), 4);
  EXPECT_EQ(Get<SaveData::BlessingsData>().Blessings[1].Level, 3);
  EXPECT_EQ(Get<SaveData::BlessingsData>().Blessings[0].SubLevel, 2);
  EXPECT_EQ(Get<MetaSave>().GetString("5"), "seen");
  // One key is the beginning of the other, starter_XP and starter_XPPending, so the two must be
  // told apart by their full endings.
  EXPECT_EQ(Get<PacksSave>().Packs.at("starter").XP, 10);
  EXPECT_EQ(Get<PacksSave>().Packs.at("starter").XPPending, 30);
  EXPECT_TRUE(Get<UIUnlockSave>().UIAsset.contains("BossUnlock"));
  EXPECT_EQ(service.Records().RvValues.GetRVEngagement("troll_Engagement"), 2);
  EXPECT_TRUE(service.Records().ScriptableLevelData.LevelsData.at("forest_3").Completed);
  EXPECT_TRUE(service.Records().CharacterData.GetCharacterBool("intro_Shown"));

  // The legacy entry, then the 4.0.0 step copied it into the balances.
  EXPECT_EQ(Get<CurrencySave>().ScriptableCurrency.at(kBlueCoinsAsset).Value, 250.5);
  EXPECT_EQ(Get<CurrencySave>().Currencies.at("BlueCoins").Amount, 250.5);
  // Comes from the separate HasGot entry, which is the same id with a prefix.
  EXPECT_TRUE(Get<CurrencySave>().Currencies.at("BlueCoins").HasBeenCollected);
  EXPECT_EQ(Get<MigrationData>().Migration, "4.0.2");
  EXPECT_EQ(engine::Preferences::GetString("MigrationDone"), "4.0.2");

  // The device records went to the device file; a second run converts nothing again.
  SaveGameService reread(DataFolder());
  reread.LoadLocalData();
  EXPECT_EQ(reread.Records().RvValues.GetRVEngagement("troll_Engagement"), 2);
  // Changed by hand so that a second conversion would show: it would bring back the 4 from the
  // legacy file, which is still there.
  Get<GameParams>().NumFails = 0;
  Migrate();
  EXPECT_EQ(Get<GameParams>().NumFails, 0);
}

TEST_F(SaveMigrationTest, BadLegacyValuesAreLoggedAndSkippedAndTheRestConverts) {
  // Each entry is bad in its own way, apart from SceneOn, which must still convert although it
  // comes after a bad one.
  WriteLegacy(std::string(R"({"NumFails": "many", "SceneOn": 3, "MetaSave_x": "v", "BlessingsData_7_Level": 2,
    "BlessingsData_1": 1, ")") + kDiamondsAsset + R"(": "lots", "nobody_Purchased": 1, "mystery": 5, "odd": "x",
    "FirstOpen": "14.03.2021", "HasGotffff": 1})");
  Migrate();
  EXPECT_EQ(Get<GameParams>().NumFails, 0);
  EXPECT_EQ(Get<GameParams>().SceneOn, 3);
  EXPECT_EQ(Get<GameParams>().FirstOpen, engine::DateTime::MinValue());
  // An amount that is not a number must not leave an entry behind, not even one with 0.
  EXPECT_FALSE(Get<CurrencySave>().ScriptableCurrency.contains(kDiamondsAsset));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "#N1 | Key: NumFails"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "#E1 | Key: MetaSave_x"));
  // The index 7 lies outside the three blessings. The next check covers a key that has an index
  // but no member name.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "#B1 | Key: BlessingsData_7_Level"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Blessings key BlessingsData_1 is not formatted correctly"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("#E1 | Key: ") + kDiamondsAsset));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "#I1 | Key: nobody_Purchased not found in IDTable"));
  // The HasGot prefix is cut off before the lookup, so the message names only the rest of the key.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "#I2 | Key: ffff not found in IDTable"));
  // Unknown keys are reported by the kind of their value: a number gives #I3, a text gives #S1.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "#I3 | Key: mystery not found in IDTable"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "#S1 | Key: odd not found in IDTable"));
  // Finished and marked done all the same.
  EXPECT_EQ(engine::Preferences::GetString("MigrationDone"), "4.0.2");
  EXPECT_EQ(Get<MigrationData>().Migration, "4.0.2");
}

TEST_F(SaveMigrationTest, ImpossibleDatesAndIntegersPast32BitsAreLoggedAndSkippedAndTheRestConverts) {
  // Remembered before the conversion, so the check below does not depend on what the default level
  // is.
  const int32_t level = Get<SaveData::BlessingsData>().Blessings[1].Level;
  // 4294967297 is 2^32 + 1, whose low 32 bits are 1, so a plain cast would store a believable 1.
  // 9223372036854775808 is 2^63, one more than a signed 64-bit integer can hold. The dates have
  // the right form, but 31 February and hour -1 do not exist.
  WriteLegacy(R"({"FirstOpen": "02/31/2021 10:00:00", "LastConfirmedTime": "03/14/2021 -1:00:00", "NumFails": 4,
    "SceneOn": 4294967297, "BlessingsData_1_Level": 4294967297, "troll_Engagement": 9223372036854775808,
    "forest_3_Completed": 1})");
  Migrate();
  EXPECT_EQ(Get<GameParams>().FirstOpen, engine::DateTime::MinValue());
  EXPECT_EQ(Get<TimerSaveData>().LastConfirmedTime, engine::DateTime::MinValue());
  EXPECT_EQ(Get<GameParams>().NumFails, 4);
  EXPECT_EQ(Get<GameParams>().SceneOn, 0) << "never cut to 1";
  EXPECT_EQ(Get<SaveData::BlessingsData>().Blessings[1].Level, level) << "never cut to 1";
  EXPECT_EQ(service.Records().RvValues.GetRVEngagement("troll_Engagement"), 0);
  EXPECT_TRUE(service.Records().ScriptableLevelData.LevelsData.at("forest_3").Completed);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "#D1 | Date 02/31/2021 10:00:00 is not a date"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "#D1 | Date 03/14/2021 -1:00:00 is not a date"));
  for (const char* key : {"SceneOn", "BlessingsData_1_Level", "troll_Engagement"})
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("#N1 | Key: ") + key)) << key;
  EXPECT_EQ(engine::Preferences::GetString("MigrationDone"), "4.0.2");
  EXPECT_EQ(Get<MigrationData>().Migration, "4.0.2");
}

TEST_F(SaveMigrationTest, AStoredMigrationVersionIsNeverLoweredAndSkipsTheLegacyFile) {
  WriteLegacy(R"({"NumFails": 7})");
  // The record already carries the last version, so the 7 in the legacy file must not replace the
  // 2 set below.
  Get<MigrationData>().Migration = "4.0.2";
  Get<GameParams>().NumFails = 2;
  Migrate();
  EXPECT_EQ(Get<MigrationData>().Migration, "4.0.2");
  EXPECT_EQ(Get<GameParams>().NumFails, 2);
  // The preference is still set when the legacy file is skipped. With no legacy file at all it
  // stays empty, as the next test shows.
  EXPECT_EQ(engine::Preferences::GetString("MigrationDone"), "4.0.2");
}

TEST_F(SaveMigrationTest, ANewPlayerTakesTheStepOnceAndACurrentBalanceWins) {
  // The older entry holds 99 and the balance below already holds 12. The step copies only where no
  // balance exists, so 12 stays.
  Get<CurrencySave>().GetOrCreateScriptableCurrency(kDiamondsAsset).Value = 99;
  // An id that belongs to no known currency. It must not create a balance, which is why one is
  // counted at the end.
  Get<CurrencySave>().GetOrCreateScriptableCurrency("0000000000000000000000000000dead").Value = 5;
  Get<CurrencySave>().GetOrCreateData("Diamonds").Amount = 12;
  Migrate();
  EXPECT_EQ(Get<MigrationData>().Migration, "4.0.2");
  EXPECT_EQ(Get<CurrencySave>().Currencies.at("Diamonds").Amount, 12);
  EXPECT_EQ(Get<CurrencySave>().Currencies.size(), 1u);
  EXPECT_TRUE(engine::Preferences::GetString("MigrationDone").empty());  // no legacy file: untouched
}

}  // namespace
