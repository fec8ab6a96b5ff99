// The commit of several records: their files written in one batch behind a
// journal, and a journal left by a crash replayed whole at the next load.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/io/File.h"
#include "engine/io/Preferences.h"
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

}  // namespace
}  // namespace data_testing
