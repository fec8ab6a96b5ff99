// The commit of several records: their files written in one batch behind a
// journal, and a journal left by a crash replayed whole at the next load.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <future>

#include <sys/stat.h>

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

// Nothing for a load to replay: the journal holds an empty object, or is gone.
bool Spent(const std::string& journal) {
  std::optional<std::string> text = engine::File::ReadAllText(journal);
  if (!text) return true;
  std::optional<engine::json::Json> parsed = engine::json::Parse(*text);
  return parsed && parsed->is_object() && parsed->empty();
}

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
  EXPECT_TRUE(Spent(manager->Storage().GetJournalPath()));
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
  EXPECT_TRUE(Spent(journal));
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
  // The journal holds them at once; their file follows on the background writer.
  CairnStorage::WaitForLocalWrites();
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
  EXPECT_TRUE(Spent(journal));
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
  EXPECT_TRUE(Spent(journal));
}

// The journal goes only once the commit's files are written and flushed,
// before any later write: a save after the commit is never undone by its
// journal. The files are written on the background writer after the commit
// returns, from the commit's texts (a file removed meanwhile comes back);
// when they cannot be written, the journal stays for the next load.
TEST_F(DataTest, TheJournalGoesOnceTheFilesAreFlushedAndALaterSaveOutlivesIt) {
  StartAndLoad();
  const std::string journal = manager->Storage().GetJournalPath();
  manager->GetData<GameVariables>()->Level = 5;
  manager->GetData<GameVariables>()->Save();
  ASSERT_TRUE(manager->CommitNow());
  manager->GetData<GameVariables>()->Level = 7;
  manager->GetData<GameVariables>()->Save();
  Flush();
  EXPECT_TRUE(Spent(journal));
  StartAndLoad();
  EXPECT_EQ(manager->GetData<GameVariables>()->Level, 7) << "the save after the commit";

  const std::string file = manager->Storage().GetFilePath("GameVariables");
  struct Case {
    const char* name;
    bool rewriteFails;
  } cases[] = {{"the file is gone when the writer comes", false}, {"and cannot be written", true}};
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
    EXPECT_EQ(log.Contains(engine::LogLevel::Error, "The files of the last commit could not be written"),
              c.rewriteFails);
    EXPECT_EQ(!Spent(journal), c.rewriteFails);
    EXPECT_EQ(engine::File::Exists(file), !c.rewriteFails);
    std::filesystem::remove_all(engine::File::TempPath(file));
    StartAndLoad();
    EXPECT_EQ(manager->GetData<GameVariables>()->Level, level);
    EXPECT_TRUE(Spent(journal));
  }
}

// The commits after the first write their journal over the spent one in
// place: the same file, and no rename on the tap that commits. A crash during
// that write may leave the new text mixed with the spent one's; the load then
// refuses it (sets it aside) and keeps the records as the last whole commit
// left them. The whole text, for contrast, is replayed.
TEST_F(DataTest, AJournalWrittenInPlaceAndLeftMixedByACrashIsNotReplayed) {
  StartAndLoad();
  const std::string journal = manager->Storage().GetJournalPath();
  const auto inode = [&journal] {
    struct stat status {};
    return ::stat(journal.c_str(), &status) == 0 ? status.st_ino : 0;
  };
  const auto commitLevel = [this](int32_t level) {
    manager->GetData<GameVariables>()->Level = level;
    manager->GetData<GameVariables>()->Save();
    ASSERT_TRUE(manager->CommitNow());
    CairnStorage::WaitForLocalWrites();
  };
  commitLevel(5);
  const ino_t first = inode();
  ASSERT_NE(first, 0u);
  std::string written;
  engine::CrashPoint::SetHandler([&](std::string_view point) {
    if (point == "journal-written") written = engine::File::ReadAllText(journal).value_or("");
  });
  commitLevel(6);
  engine::CrashPoint::SetHandler(nullptr);
  EXPECT_EQ(inode(), first) << "written in place";
  EXPECT_TRUE(Spent(journal));
  const size_t level = written.find(R"(Level\":6)");
  ASSERT_NE(level, std::string::npos) << written;

  struct Case {
    const char* name;
    std::function<std::string(std::string)> mix;
    int32_t loaded;
  } cases[] = {
      {"whole", [](std::string text) { return text; }, 6},
      {"its end still spent", [](std::string text) { return text.replace(text.size() / 2, std::string::npos, text.size() - text.size() / 2, ' '); }, 5},
      {"its start still spent", [](std::string text) { return text.replace(0, 12, "{}          "); }, 5},
      {"a block amid it still spent", [level](std::string text) { return text.replace(level + 8, 1, " "); }, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartAndLoad();
    commitLevel(5);
    manager.reset();
    server.reset();
    ASSERT_TRUE(engine::File::OverwriteInPlace(journal, c.mix(written)));
    log.Clear();
    StartAndLoad();
    EXPECT_EQ(manager->GetData<GameVariables>()->Level, c.loaded);
    const bool refused = c.loaded == 5;
    EXPECT_EQ(log.Contains(engine::LogLevel::Error, "is unreadable; it is set aside"), refused);
    EXPECT_EQ(std::filesystem::exists(journal + ".corrupt"), refused);
    EXPECT_TRUE(Spent(journal));
    std::filesystem::remove(journal + ".corrupt");
  }
}

}  // namespace
}  // namespace data_testing
