// The commit of several records: their files written in one batch behind a
// journal, and a journal left by a crash replayed whole at the next load.
#include <gtest/gtest.h>

#include <filesystem>
#include <future>

#include "engine/core/CrashPoint.h"
#include "engine/io/BackgroundWriter.h"
#include "engine/io/File.h"
#include "engine/io/Preferences.h"
#include "engine/json/Json.h"
#include "game/data/DataTestSupport.h"
#include "game/data/records/ProgressRecords.h"
#include "game/server/transport/Base64.h"

namespace data_testing {
namespace {

TEST_F(DataTest, ACommitWritesEveryQueuedRecordAndLeavesNoJournal) {
  StartAndLoad();
  manager->GetData<GameParams>()->AnalyticsTracking = 4;
  manager->GetData<GameParams>()->Save();
  manager->GetData<GameVariables>()->Level = 6;
  manager->GetData<GameVariables>()->Save();
  ASSERT_TRUE(manager->CommitNow());
  EXPECT_FALSE(manager->HasQueuedRecords());
  // The files are flushed on the background writer, and then the journal goes.
  CairnStorage::WaitForLocalWrites();
  EXPECT_FALSE(std::filesystem::exists(manager->Storage().GetJournalPath()));
  for (const char* key : {"GameParams", "GameVariables"}) EXPECT_TRUE(manager->Storage().IsUnacknowledged(key)) << key;
  std::vector<std::string> temps;
  for (const auto& entry : std::filesystem::directory_iterator(manager->Storage().GetFolderPath()))
    if (entry.path().extension() == ".temp") temps.push_back(entry.path().filename().string());
  EXPECT_TRUE(temps.empty()) << "no temporary file is left behind";

  engine::Preferences::Reload();
  StartAndLoad();
  EXPECT_EQ(manager->GetData<GameParams>()->AnalyticsTracking, 4);
  EXPECT_EQ(manager->GetData<GameVariables>()->Level, 6);
}

// A kill after the journal and one record file: the load writes both records
// from the journal, marks them unsent and removes the journal.
TEST_F(DataTest, AJournalLeftByAKillIsReplayedWholeAtTheNextLoad) {
  StartAndLoad();
  const std::string folder = manager->Storage().GetFolderPath();
  const std::string journal = manager->Storage().GetJournalPath();
  manager.reset();
  server.reset();
  ASSERT_TRUE(engine::File::WriteAllText(
      journal, R"({"GameParams":"{\"AnalyticsTracking\":9}","GameVariables":"{\"Level\":3}"})"));
  ASSERT_TRUE(engine::File::WriteAllText(folder + "/GameParams.data",
                                         Cairn::Base64::Encode(R"({"AnalyticsTracking":9})")));

  StartAndLoad();
  EXPECT_EQ(manager->GetData<GameParams>()->AnalyticsTracking, 9);
  EXPECT_EQ(manager->GetData<GameVariables>()->Level, 3) << "the record the kill never wrote";
  EXPECT_FALSE(std::filesystem::exists(journal));
  EXPECT_TRUE(manager->Storage().IsUnacknowledged("GameVariables"));
  EXPECT_EQ(Cairn::Base64::Decode(engine::File::ReadAllText(manager->Storage().GetFilePath("GameVariables")).value_or("")),
            R"({"Level":3})");
}

// A quest claim's flag lives in the preferences and its reward in a record:
// the commit writes both, and a kill after its journal loses neither.
TEST_F(DataTest, TheCommitCarriesThePreferencesAndAKilledOneReplaysThemWithItsRecords) {
  StartAndLoad();
  engine::Preferences::SetInt("Claimed_daily_1", 1);
  manager->GetData<GameVariables>()->Level = 5;
  manager->GetData<GameVariables>()->Save();
  ASSERT_TRUE(manager->CommitNow());
  engine::Preferences::Reload();
  EXPECT_EQ(engine::Preferences::GetInt("Claimed_daily_1"), 1) << "on disk with the record";

  // The same commit killed after its journal: neither file was written.
  const std::string journal = manager->Storage().GetJournalPath();
  const int32_t number = engine::Preferences::GetInt("CairnCommitNumber");
  engine::Preferences::SetInt("Claimed_daily_2", 1);
  engine::Preferences::SetInt("CairnCommitNumber", number + 1);
  const std::string preferences = engine::Preferences::Text();
  engine::Preferences::Reload();  // the killed process's memory is gone
  manager.reset();
  server.reset();
  engine::Preferences::Reload();
  ASSERT_FALSE(engine::Preferences::HasKey("Claimed_daily_2"));
  engine::json::Json text = {{"GameVariables", R"({"Level":6})"}, {"$preferences", preferences}, {"$commit", number + 1}};
  ASSERT_TRUE(engine::File::WriteAllText(journal, text.dump()));

  StartAndLoad();
  EXPECT_EQ(manager->GetData<GameVariables>()->Level, 6);
  EXPECT_EQ(engine::Preferences::GetInt("Claimed_daily_2"), 1) << "the claim came back with its reward";
  EXPECT_TRUE(manager->Storage().IsUnacknowledged("GameVariables"));
  engine::Preferences::Reload();
  EXPECT_EQ(engine::Preferences::GetInt("Claimed_daily_2"), 1) << "and is on disk again";
  EXPECT_FALSE(std::filesystem::exists(journal));
}

// A journal whose removal a power cut undid, found after later preferences
// were written: its records' texts are written again, but the newer
// preferences stay.
TEST_F(DataTest, AJournalOlderThanThePreferencesLeavesThemAsTheyAre) {
  StartAndLoad();
  engine::Preferences::SetInt("Claimed_daily_1", 1);
  manager->GetData<GameVariables>()->Level = 5;
  manager->GetData<GameVariables>()->Save();
  ASSERT_TRUE(manager->CommitNow());
  const std::string journal = manager->Storage().GetJournalPath();
  const int32_t number = engine::Preferences::GetInt("CairnCommitNumber");
  ASSERT_GT(number, 0);
  engine::json::Json text = {
      {"GameVariables", R"({"Level":5})"}, {"$preferences", R"({"Claimed_daily_1":{"int":0}})"}, {"$commit", number}};
  engine::Preferences::SetInt("Claimed_daily_3", 1);
  ASSERT_TRUE(engine::Preferences::Save());
  manager.reset();
  server.reset();
  ASSERT_TRUE(engine::File::WriteAllText(journal, text.dump()));
  engine::Preferences::Reload();

  StartAndLoad();
  EXPECT_EQ(manager->GetData<GameVariables>()->Level, 5);
  EXPECT_EQ(engine::Preferences::GetInt("Claimed_daily_1"), 1);
  EXPECT_EQ(engine::Preferences::GetInt("Claimed_daily_3"), 1);
  EXPECT_FALSE(std::filesystem::exists(journal));
}

// The journal goes only once the commit's files are flushed, before any later
// write: a save after the commit is never undone by its journal. A file that
// cannot be flushed is written again from the commit's text; when even that
// fails, the journal stays for the next load.
TEST_F(DataTest, TheJournalGoesOnceTheFilesAreFlushedAndALaterSaveOutlivesIt) {
  StartAndLoad();
  const std::string journal = manager->Storage().GetJournalPath();
  manager->GetData<GameVariables>()->Level = 5;
  manager->GetData<GameVariables>()->Save();
  ASSERT_TRUE(manager->CommitNow());
  manager->GetData<GameVariables>()->Level = 7;
  manager->GetData<GameVariables>()->Save();
  Flush();
  EXPECT_FALSE(std::filesystem::exists(journal));
  StartAndLoad();
  EXPECT_EQ(manager->GetData<GameVariables>()->Level, 7) << "the save after the commit";

  const std::string file = manager->Storage().GetFilePath("GameVariables");
  struct Case {
    const char* name;
    bool rewriteFails;
  } cases[] = {{"the file is gone when the flush comes", false}, {"and cannot be written again", true}};
  int32_t level = 7;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The writer is held from the journal's write until the file is gone, so
    // that the commit's flush always comes after.
    std::promise<void> release;
    std::shared_future<void> held = release.get_future().share();
    engine::CrashPoint::SetHandler([&](std::string_view point) {
      if (point == "journal-written")
        engine::BackgroundWriter::Shared().Enqueue([held] {
          held.wait();
          return true;
        });
      if (point != "all-written") return;
      std::filesystem::remove(file);
      if (c.rewriteFails) std::filesystem::create_directories(engine::File::TempPath(file) + "/blocked");
      release.set_value();
    });
    manager->GetData<GameVariables>()->Level = ++level;
    manager->GetData<GameVariables>()->Save();
    ASSERT_TRUE(manager->CommitNow());
    engine::CrashPoint::SetHandler(nullptr);
    CairnStorage::WaitForLocalWrites();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The files of the last commit could not be flushed"));
    EXPECT_EQ(std::filesystem::exists(journal), c.rewriteFails);
    EXPECT_EQ(engine::File::Exists(file), !c.rewriteFails);
    std::filesystem::remove_all(engine::File::TempPath(file));
    StartAndLoad();
    EXPECT_EQ(manager->GetData<GameVariables>()->Level, level);
    EXPECT_FALSE(std::filesystem::exists(journal));
  }
}

}  // namespace
}  // namespace data_testing
