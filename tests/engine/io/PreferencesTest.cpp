/*
 * Checks typed preferences in memory, their file, and saves made by the shared background writer.
 * The tests set values, save, reset the engine to empty the memory, and reload, so that what they
 * read back can only come from the file. Those about background saves hold the writer inside a job
 * of another file to decide which requests wait together. The last test covers the plain file
 * writes beneath.
 */
#include "engine/io/Preferences.h"

#include <gtest/gtest.h>

#include <future>

#include "engine/io/BackgroundWriter.h"
#include "engine/io/File.h"
#include "engine/loop/Application.h"
#include "support/EngineTest.h"

namespace {

using namespace engine;

class PreferencesTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Removes the file of an earlier test, which a reload would otherwise bring back. A missing
    // file is no problem, so the result is ignored.
    std::remove(Preferences::FilePath().c_str());
  }
};

TEST_F(PreferencesTest, KeysAreTypedAndAWrongTypeReadsTheDefault) {
  EXPECT_FALSE(Preferences::HasKey("a"));
  EXPECT_EQ(Preferences::GetInt("a", 7), 7);
  Preferences::SetInt("a", 1);
  Preferences::SetFloat("b", 0.5f);
  Preferences::SetString("c", "text");
  EXPECT_EQ(Preferences::GetInt("a"), 1);
  EXPECT_EQ(Preferences::GetFloat("b"), 0.5f);
  EXPECT_EQ(Preferences::GetString("c"), "text");
  // The key exists but holds an integer. It is not converted: the caller gets the default, just as
  // for a missing key.
  EXPECT_EQ(Preferences::GetFloat("a", 2.0f), 2.0f);
  EXPECT_EQ(Preferences::GetString("a", "none"), "none");
  Preferences::DeleteKey("a");
  EXPECT_FALSE(Preferences::HasKey("a"));
}

TEST_F(PreferencesTest, SavedValuesSurviveARestartAndAnEngineResetStartsEmpty) {
  Preferences::SetInt("whole", 2);
  Preferences::SetFloat("whole float", 3.0f);  // stays a float, though whole
  Preferences::SetString("name", "Ada");
  ASSERT_TRUE(Preferences::Save());
  // The reset clears the values in memory and leaves the file alone, so nothing is there until the
  // reload.
  ResetEngine();
  EXPECT_FALSE(Preferences::HasKey("whole"));
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("whole"), 2);
  EXPECT_EQ(Preferences::GetFloat("whole float"), 3.0f);
  EXPECT_EQ(Preferences::GetInt("whole float", -1), -1);
  EXPECT_EQ(Preferences::GetString("name"), "Ada");
}

TEST_F(PreferencesTest, AnUnreadableFileGivesDefaultsAndAnError) {
  // The first text is not JSON, the second is JSON but not an object, and the third is an object
  // with one good entry and two bad ones.
  for (const char* text : {"{not json", "[1,2]", R"({"ok": {"int": 4}, "bad": {"int": "x"}, "odd": 3})"}) {
    SCOPED_TRACE(text);
    log.Clear();
    ASSERT_TRUE(File::WriteAllText(Preferences::FilePath(), text));
    Preferences::Reload();
    EXPECT_FALSE(Preferences::HasKey("bad"));
    EXPECT_FALSE(Preferences::HasKey("odd"));
  }
  // Still holds the values of the last text: a bad entry is dropped by itself and does not take
  // its good neighbour with it.
  EXPECT_EQ(Preferences::GetInt("ok"), 4);
  ASSERT_TRUE(File::WriteAllText(Preferences::FilePath(), "{not json"));
  Preferences::Reload();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Preferences file is unreadable"));
}

// Holds the shared writer inside a job of another file until released, so
// that the saves asked meanwhile wait in its queue; `started` is set once the
// writer is held (every job queued before this one is written by then).
void HoldWriter(std::shared_future<void> release, std::promise<void>& started) {
  // The future is shared and captured by value, so the job can be copied. The promise is captured
  // by reference and must outlive the job, so callers wait for the writer to go idle before they
  // return.
  BackgroundWriter::Shared().Write(File::Combine(Application::persistentDataPath(), "gate"), [release, &started] {
    started.set_value();
    release.wait();
    return std::optional<std::string>("gate");
  });
}

TEST_F(PreferencesTest, ABurstOfSavesIsOneWriteOfTheLastValuesAndEveryCompletionRuns) {
  std::promise<void> release, held;
  // There is no need to wait until the writer is held: the gate job is queued first, so the saves
  // stay behind it whether or not it has started.
  HoldWriter(release.get_future().share(), held);
  std::vector<bool> done;
  for (int32_t i = 0; i < 100; ++i) {
    Preferences::SetInt("counter", i);
    Preferences::SaveInBackground([&done](bool written) { done.push_back(written); });
  }
  // Set after the last request, before the write runs: the one text is built
  // when the write runs, so it holds this too.
  Preferences::SetString("late", "kept");
  // Nothing is on disk yet, as the request for a save only queues it.
  EXPECT_FALSE(File::Exists(Preferences::FilePath()));
  release.set_value();
  BackgroundWriter::Shared().WaitIdle();
  // One write serves all 100 requests, yet each completion runs and reports success.
  EXPECT_EQ(done, std::vector<bool>(100, true));
  ResetEngine();
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("counter"), 99);
  EXPECT_EQ(Preferences::GetString("late"), "kept");
}

TEST_F(PreferencesTest, ASaveAskedWhileTheWriteRunsGetsAWriteOfItsOwn) {
  Preferences::SetInt("v", 1);
  std::promise<void> release, held;
  Preferences::SaveInBackground();  // written before the writer is held below
  HoldWriter(release.get_future().share(), held);
  // Once the gate job has started, the save queued before it is finished, so the next request
  // cannot join it and must cause a second write.
  held.get_future().wait();
  Preferences::SetInt("v", 2);
  bool written = false;
  Preferences::SaveInBackground([&written](bool ok) { written = ok; });
  release.set_value();
  BackgroundWriter::Shared().WaitIdle();
  EXPECT_TRUE(written);
  // The file must match the values now in memory, so the second write took place and held v = 2.
  EXPECT_EQ(File::ReadAllText(Preferences::FilePath()), Preferences::Text());
  ResetEngine();
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("v"), 2);
}

TEST(FileTest, AWriteReplacesTheFileWhole) {
  // The folders on this path need not exist; the write makes them.
  std::string path = ::testing::TempDir() + "file_test/nested/out.txt";
  ASSERT_TRUE(File::WriteAllText(path, "first"));
  ASSERT_TRUE(File::WriteAllText(path, "second"));
  EXPECT_EQ(File::ReadAllText(path), "second");
  EXPECT_FALSE(File::Exists(File::TempPath(path)));
  EXPECT_FALSE(File::ReadAllText(path + ".missing"));
  // Folders cannot be made under /proc, even by root, so this write fails on any Linux user and
  // must return false rather than throw.
  EXPECT_FALSE(File::WriteAllText("/proc/forbidden/x", "y"));
}

}  // namespace
