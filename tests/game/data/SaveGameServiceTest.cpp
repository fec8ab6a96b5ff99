/*
 * Checks how SaveGameService keeps the device's own records in one JSON file: first start, reading
 * back, missing or damaged content, and the moments that write it. Most tests change the records
 * through one service and read them through a second one on the same folder, so the result comes
 * from the file and not from memory. The first fixture uses the service alone. The second boots it
 * among the other services, for the daily count that depends on remote config and for the pause
 * step that is given no service.
 */
#include "game/data/SaveGameService.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/io/File.h"
#include "engine/json/Json.h"
#include "game/app/boot/GameSaveHelperService.h"
#include "game/core/CoreTestContext.h"
#include "game/core/config/RemoteConfigService.h"
#include "game/core/config/records/AdsRecords.h"
#include "support/EngineTest.h"

namespace {

class SaveGameServiceTest : public testing_support::EngineTest {
 protected:
  std::string Path() const { return engine::File::Combine(DataFolder(), "SaveFileV2.es3"); }
  // The folder may not exist yet, so it is created first. The text is written as given, which lets
  // a test store broken JSON.
  void WriteFile(const std::string& text) {
    std::filesystem::create_directories(DataFolder());
    ASSERT_TRUE(engine::File::WriteAllText(Path(), text));
  }
  // Reads the file with a new service and returns a copy of its records, since the service ends
  // with this function.
  LocalGameSave Loaded() {
    SaveGameService service(DataFolder());
    service.LoadLocalData();
    return service.Records();
  }
};

TEST_F(SaveGameServiceTest, AFirstStartHasFreshRecordsAndASaveReadsBack) {
  SaveGameService service(DataFolder());
  service.LoadLocalData();
  // -1 stands for "not set" in fresh records, both for the reward time and for the slot.
  EXPECT_EQ(service.Records().RvValues.LastMultiplyRewardTimeDateTime, -1);
  EXPECT_EQ(service.Records().localTransientSave.SlotToUnlock, -1);

  service.Records().RvValues.IncrementRVEngagement("gear_7_RV");
  service.Records().CharacterData.SetCharacterBoolToTrue("met_the_smith");
  // The call returns a reference into the records, so setting Completed changes what the next save
  // writes.
  service.Records().ScriptableLevelData.GetOrCreateLevelData("level_3").Completed = true;
  service.Records().localTransientSave.SummonBlacklistedGears = {ItemNames::GearRock};
  ASSERT_TRUE(service.SaveLocalData());

  LocalGameSave back = Loaded();
  EXPECT_EQ(back.RvValues.GetRVEngagement("gear_7_RV"), 1);
  EXPECT_TRUE(back.CharacterData.GetCharacterBool("met_the_smith"));
  EXPECT_TRUE(back.ScriptableLevelData.LevelsData.at("level_3").Completed);
  EXPECT_EQ(back.localTransientSave.SummonBlacklistedGears, std::vector<ItemNames>{ItemNames::GearRock});
  auto document = engine::json::Parse(*engine::File::ReadAllText(Path()));
  ASSERT_TRUE(document && document->contains("LocalGameSave"));
  // No temporary file may be left beside the save once it has succeeded.
  EXPECT_FALSE(engine::File::Exists(engine::File::TempPath(Path())));
}

TEST_F(SaveGameServiceTest, AMissingMemberGetsAFreshRecordOfItsKindOnly) {
  // No "RvValues" at all: the six records stored beside it stay.
  WriteFile(R"({"LocalGameSave":{"CharacterData":{"CharacterBools":["a"]},
                "GameVersionSave":{"FlexibleVersionsSkipped":["5.1.0"]},
                "MigrationHelperSave":{"InMigrationTutorial":true,"PortalUnlockIndex":4}}})");
  LocalGameSave save = Loaded();
  EXPECT_EQ(save.RvValues.LastMultiplyRewardTimeDateTime, -1);
  EXPECT_TRUE(save.CharacterData.GetCharacterBool("a"));
  EXPECT_EQ(save.GameVersionSave.FlexibleVersionsSkipped, std::vector<std::string>{"5.1.0"});
  EXPECT_TRUE(save.MigrationHelperSave.InMigrationTutorial);
  EXPECT_EQ(save.MigrationHelperSave.PortalUnlockIndex, 4);
  // localTransientSave is absent from the text too, and gets its fresh value in the same way as
  // RvValues.
  EXPECT_EQ(save.localTransientSave.SlotToUnlock, -1);
}

TEST_F(SaveGameServiceTest, ACorruptFileIsMovedAsideAndFreshRecordsAreUsed) {
  // JSON that breaks off in the middle, as after an unfinished write. Nothing in it can be used,
  // so all the records start fresh.
  WriteFile(R"({"LocalGameSave":{"CharacterData":)");
  LocalGameSave save = Loaded();
  EXPECT_TRUE(save.CharacterData.CharacterBools.empty());
  EXPECT_FALSE(engine::File::Exists(Path()));
  // The damaged text is kept unchanged under the new name, and the normal path is free for the
  // next save.
  EXPECT_EQ(engine::File::ReadAllText(Path() + ".corrupt"), R"({"LocalGameSave":{"CharacterData":)");

  // A member of the wrong kind spoils only itself.
  WriteFile(R"({"LocalGameSave":{"RvValues":"nonsense","CharacterData":{"CharacterBools":["b"]}}})");
  // This file parses, so the damage is judged member by member: a string where RvValues should be
  // an object gives a fresh record, and CharacterData keeps its entry.
  save = Loaded();
  EXPECT_EQ(save.RvValues.LastMultiplyRewardTimeDateTime, -1);
  EXPECT_TRUE(save.CharacterData.GetCharacterBool("b"));
}

TEST_F(SaveGameServiceTest, ASkippedVersionIsRememberedInMemoryUntilTheNextSave) {
  SaveGameService service(DataFolder());
  service.LoadLocalData();
  ASSERT_TRUE(service.SaveLocalData());
  // Taken after a save, so an unchanged file at the end shows that the question itself wrote
  // nothing.
  std::string before = *engine::File::ReadAllText(Path());
  // The question also changes the record: the first call answers false and remembers the version,
  // so the same call then answers true. Do not call it just to look.
  EXPECT_FALSE(service.Records().GameVersionSave.HasBeenAlreadySkipped("6.1.0"));
  EXPECT_TRUE(service.Records().GameVersionSave.HasBeenAlreadySkipped("6.1.0"));
  EXPECT_EQ(*engine::File::ReadAllText(Path()), before);
}

class SaveGameServiceInContext : public testing_support::CoreServicesTest {
 protected:
  // Hides the base class's Boot, which is why that one is called by its full name below. The raw
  // pointer is taken before ownership moves to the locator, and the locator then keeps the service
  // alive for the test.
  SaveGameService* Boot() {
    SaveGameService* service = nullptr;
    CreateContext([&](Services::ServiceLocator& services) {
      services.Add(std::make_unique<RemoteConfigService>());
      auto owned = std::make_unique<SaveGameService>(DataFolder());
      service = owned.get();
      services.Add(std::move(owned));
    });
    EXPECT_TRUE(CoreServicesTest::Boot());
    return service;
  }
};

TEST_F(SaveGameServiceInContext, TheMultiplyRewardCountResetsOnANewCalendarDayAndKeepsOnTheSameDay) {
  using engine::DateTime;
  using engine::DateTimeKind;
  SaveGameService* service = Boot();
  // The configuration is returned by reference and switched on in place, after the boot has set up
  // the remote config service.
  RemoteConfigServiceExtension::GetRemoteConfiguration<ABTestingMultiplyRewardRVDaily>().Enable = true;
  RVValues& rv = service->Records().RvValues;
  rv.SetLastMultiplyRewardTime(DateTime(2026, 3, 1, 23, 59, 0, DateTimeKind::Utc));
  rv.SetMultiplyRewardRVDailyCount(3);

  // Half a second before midnight is still the same day.
  service->ResetMultiplyRewardRVDailyCount(DateTime(2026, 3, 1, 23, 59, 59, DateTimeKind::Utc).AddMilliseconds(500));
  EXPECT_EQ(rv.ABTestingMultiplyRewardRVDailyCount, 3);

  // Only 90 seconds after the stored time, yet the count resets. The calendar date decides, not
  // the hours that have passed.
  service->ResetMultiplyRewardRVDailyCount(DateTime(2026, 3, 2, 0, 0, 30, DateTimeKind::Utc));
  EXPECT_EQ(rv.ABTestingMultiplyRewardRVDailyCount, 0);
  rv.IncrementMultiplyRewardRVDailyCount();
  // The reset also stored 2 March as the last day, so a later call on that date keeps the 1
  // counted in between.
  service->ResetMultiplyRewardRVDailyCount(DateTime(2026, 3, 2, 18, 0, 0, DateTimeKind::Utc));
  EXPECT_EQ(rv.ABTestingMultiplyRewardRVDailyCount, 1);

  // Each change went to the file.
  SaveGameService reread(DataFolder());
  reread.LoadLocalData();
  EXPECT_EQ(reread.Records().RvValues.ABTestingMultiplyRewardRVDailyCount, 1);
  EXPECT_EQ(reread.Records().RvValues.LastMultiplyRewardTime()->Day(), 2);
}

TEST_F(SaveGameServiceInContext, PausingTheApplicationWritesTheDeviceFile) {
  SaveGameService* service = Boot();
  service->Records().CharacterData.SetCharacterBoolToTrue("paused_once");
  // The test never saves by itself, so the flag can reach the file only through the pause step.
  auto pause = GameSaveHelperService().Pause();
  SaveGameService reread(DataFolder());
  reread.LoadLocalData();
  EXPECT_TRUE(reread.Records().CharacterData.GetCharacterBool("paused_once"));
}

}  // namespace
