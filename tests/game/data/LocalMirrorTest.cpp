// The local mirror through the registry, offline: first start, flush, restart,
// and files that are missing, corrupt or unwritable.
#include <gtest/gtest.h>

#include "game/data/DataTestSupport.h"
#include "engine/io/File.h"
#include "engine/io/Preferences.h"
#include "game/data/records/ProgressRecords.h"
#include "game/server/transport/Base64.h"

namespace data_testing {
namespace {

TEST_F(DataTest, AFirstStartOfflineWritesEveryRecordAtTheFirstFlush) {
  StartAndLoad();
  ASSERT_TRUE(manager->IsInitialized());
  // One record object and, after the flush, one file for each installed type: a new record type
  // changes this count and the file count below.
  EXPECT_EQ(manager->DataByTypes().size(), 32u);
  ASSERT_NE(manager->GetData<GameParams>(), nullptr);
  EXPECT_EQ(manager->GetData<ServerBaseData>(), nullptr) << "look-up is by exact type";
  EXPECT_TRUE(manager->HasQueuedRecords()) << "records created from defaults queue themselves";
  Flush();
  std::vector<std::string> files = FilesInFolder();
  ASSERT_EQ(files.size(), 32u);
  for (ServerBaseData* record : manager->InstalledRecords()) {
    std::string path = manager->Storage().GetFilePath(record->Key());
    auto text = engine::File::ReadAllText(path);
    ASSERT_TRUE(text) << path;
    // A file is one unbroken line of Base64, and decoding it gives exactly the record's JSON text.
    EXPECT_EQ(text->find('\n'), std::string::npos);
    EXPECT_EQ(Cairn::Base64::Decode(*text), record->ToJsonText()) << record->Key();
  }
  for (const std::string& name : files) EXPECT_TRUE(name.ends_with(".data")) << name;
}

TEST_F(DataTest, ARestartReadsBackWhatWasSaved) {
  StartAndLoad();
  auto* params = manager->GetData<GameParams>();
  params->AnalyticsTracking = 7;
  // Zero has to come back as a saved value, both here and in LastCombatState, and not be treated
  // as a field that was left out.
  params->RunningLevelClock = 0;
  params->Save();
  manager->GetData<GameVariables>()->LastCombatState = 0;
  manager->GetData<GameVariables>()->Save();
  Flush();
  engine::Preferences::Reload();

  // The restart destroys the old registry with its records, so `params` dangles from here on and
  // the checks fetch each record again.
  StartAndLoad();
  EXPECT_EQ(manager->GetData<GameParams>()->AnalyticsTracking, 7);
  EXPECT_EQ(manager->GetData<GameParams>()->RunningLevelClock, 0.0f);
  EXPECT_EQ(manager->GetData<GameVariables>()->LastCombatState, 0);
  EXPECT_FALSE(manager->HasQueuedRecords()) << "records read from their files are not written again";
}

TEST_F(DataTest, SavingQueuesOnceAndReplacingUnbindsTheOldObject) {
  StartAndLoad();
  Flush();
  EXPECT_FALSE(manager->HasQueuedRecords());
  auto* params = manager->GetData<GameParams>();
  params->Save();
  params->Save();
  EXPECT_TRUE(manager->HasQueuedRecords());

  auto replacement = std::make_unique<GameParams>();
  replacement->NumFails = 3;
  // The old pointer is still read after the swap, so this test needs ReplaceData to keep the
  // replaced object alive.
  manager->ReplaceData(std::move(replacement));
  EXPECT_EQ(manager->GetData<GameParams>()->NumFails, 3);
  EXPECT_FALSE(static_cast<bool>(params->OnSave)) << "the replaced object is unbound";
  // Nobody calls Save on the replacement. The 3 must still reach the disk, so the flush has to
  // write the object now held by the registry, not the one that asked to be saved.
  Flush();
  engine::Preferences::Reload();
  StartAndLoad();
  EXPECT_EQ(manager->GetData<GameParams>()->NumFails, 3);
}

TEST_F(DataTest, ACorruptFileIsKeptAsideAndTheRecordStartsFromDefaults) {
  StartAndLoad();
  manager->GetData<GameParams>()->AnalyticsTracking = 4;
  manager->GetData<GameParams>()->Save();
  Flush();
  const std::string path = manager->Storage().GetFilePath("GameParams");
  struct Case {
    const char* name;
    std::string content;
  };
  // Each corruption is kept beside the earlier ones, under the next free name.
  for (const Case& c : {Case{".corrupt", "@@@"}, Case{".corrupt.2", ""},
                        Case{".corrupt.3", Cairn::Base64::Encode("{broken")},
                        Case{".corrupt.4", Cairn::Base64::Encode("{" + std::string(5000, 'x'))},
                        Case{".corrupt.5", Cairn::Base64::Encode(R"({"AnalyticsTracking":4,"NumFails":"lots"})")}}) {
    SCOPED_TRACE(c.name);
    manager.reset();  // its last flush would overwrite the file
    // Written while no registry exists; the start that follows finds the bad content, moves it to
    // the name in `c.name` and leaves the path free for the next round.
    ASSERT_TRUE(engine::File::WriteAllText(path, c.content));
    StartAndLoad();
    EXPECT_EQ(manager->GetData<GameParams>()->AnalyticsTracking, 0) << "nothing of a half-read file is kept";
    EXPECT_TRUE(manager->GetData<GameParams>()->HasBeenInitializedFromDefault());
    EXPECT_EQ(engine::File::ReadAllText(path + c.name), c.content) << "the bad file is kept";
    EXPECT_TRUE(manager->Writer().IsHeldBack("GameParams")) << "defaults wait for the server's copy";
  }
  EXPECT_EQ(engine::File::ReadAllText(path + ".corrupt"), "@@@") << "a later corruption never overwrites an earlier one";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Data GameParams json {xxx"));
  // The broken text holds 5,000 x's, so a run of 100 in the log would mean that the message grows
  // with the file.
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, std::string(100, 'x'))) << "the log quotes the start only";
}

TEST_F(DataTest, AWriteThatFailsKeepsTheQueueAndThePreviousFile) {
  StartAndLoad();
  Flush();
  const std::string folder = manager->Storage().GetFolderPath();
  auto before = engine::File::ReadAllText(manager->Storage().GetFilePath("GameParams"));
  manager->GetData<GameParams>()->NumFails = 9;
  manager->GetData<GameParams>()->Save();
  // Without write permission on the folder no entry can be created or renamed, but an existing
  // file could still be overwritten in place. The unchanged content therefore shows that a save
  // goes through a new file that replaces the old one.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  Flush();
  // Restored before the checks, so that the second flush can write and the folder can be cleaned
  // up even when a check fails.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
  if (::geteuid() != 0) {  // root writes regardless of the folder's mode
    EXPECT_TRUE(manager->HasQueuedRecords());
    EXPECT_EQ(engine::File::ReadAllText(manager->Storage().GetFilePath("GameParams")), before);
  }
  // No new Save comes before this flush: the 9 reaches the disk only because the failed write left
  // the record queued.
  Flush();
  EXPECT_FALSE(manager->HasQueuedRecords());
  auto stored = engine::File::ReadAllText(manager->Storage().GetFilePath("GameParams"));
  EXPECT_NE(Cairn::Base64::Decode(*stored)->find("\"NumFails\":9"), std::string::npos);
}

// A disk that refuses every write (full, or the files taken by folders here)
// fails every record at every flush: said once, and again only after a write
// got through.
TEST_F(DataTest, FailingWritesAreLoggedOnceUntilAWriteSucceeds) {
  StartAndLoad();
  Flush();
  auto failures = [&] {
    size_t count = 0;
    for (const std::string& text : log.Texts(engine::LogLevel::Error))
      count += text.find("Failed to save to local") != std::string::npos;
    return count;
  };
  const std::vector<std::string> blocked = {manager->Storage().GetFilePath("GameParams"),
                                            manager->Storage().GetFilePath("GameVariables")};
  auto block = [&] {
    for (const std::string& path : blocked) {
      // A folder with something in it takes the place of the record's file, so neither a rename
      // nor a plain remove gets past it. Unlike a change of permissions, this also stops root.
      std::filesystem::remove(path);
      std::filesystem::create_directories(path + "/in-the-way");
    }
    // Only queued records are written, so both must be saved again or the next flush would have
    // nothing to fail on.
    manager->GetData<GameParams>()->Save();
    manager->GetData<GameVariables>()->Save();
  };
  block();
  Flush();
  Flush();
  Flush();
  // Six failed writes give one line: the log state is shared by all records and lasts from one
  // flush to the next.
  EXPECT_EQ(failures(), 1u) << "two records, three flushes, one line";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the records stay in memory and are written again"));
  EXPECT_TRUE(manager->HasQueuedRecords());
  for (const std::string& path : blocked) std::filesystem::remove_all(path);
  // This flush succeeds and so rearms the message; without it the second block would stay silent
  // and the count would remain 1.
  Flush();
  EXPECT_FALSE(manager->HasQueuedRecords());
  block();
  Flush();
  EXPECT_EQ(failures(), 2u) << "a new failure after a success is said again";
  for (const std::string& path : blocked) std::filesystem::remove_all(path);
}

TEST_F(DataTest, TwoDevicesKeepTheirOwnFilesAndSaveTimes) {
  StartAndLoad();
  Flush();
  std::string firstFolder = manager->Storage().GetFolderPath();
  EXPECT_TRUE(manager->Storage().GetLastSavedUnixTime("GameParams").has_value());
  // The files go first, while the registry still points at this device's folder; the identity is
  // cleared after that, and the next start makes a new one.
  manager->ClearData();
  EXPECT_FALSE(std::filesystem::exists(firstFolder));
  server->ClearUserData();
  StartAndLoad();
  EXPECT_NE(manager->Storage().GetFolderPath(), firstFolder) << "a new device id after the identity is cleared";
  // Nothing has been flushed since this start, so a time found here could only have come from the
  // first device.
  EXPECT_FALSE(manager->Storage().GetLastSavedUnixTime("GameParams").has_value());
  manager->ClearData();
  manager->ClearData();  // the folder is gone: only logged
}

}  // namespace
}  // namespace data_testing
