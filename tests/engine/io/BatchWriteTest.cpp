// Batch replacement of files: every file replaced, or, when one text cannot
// be written, none.
#include "engine/io/File.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/CrashPoint.h"

namespace {

namespace fs = std::filesystem;
using engine::File::FileText;

// Gives each test an empty folder of its own to write in, and removes it afterwards together with
// any crash point handler.
class BatchWriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time apart; removing the folder
    // first clears what an earlier run with the same id may have left.
    folder = fs::path(::testing::TempDir()) / ("brassmoor-file-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override {
    // The handler captures locals of the test by reference, so it must not stay installed once the
    // test is over.
    engine::CrashPoint::SetHandler(nullptr);
    fs::remove_all(folder);
  }
  std::string Path(const char* name) const { return (folder / name).string(); }
  // The marker tells a missing file from an empty one, which would read as "".
  std::string Read(const char* name) const { return engine::File::ReadAllText(Path(name)).value_or("<none>"); }

  fs::path folder;
};

TEST_F(BatchWriteTest, ABatchReplacesEveryFileInItsOrderAndLeavesNoTemporaryFile) {
  ASSERT_TRUE(engine::File::WriteAllText(Path("a.data"), "old a"));
  std::vector<std::string> renamed;
  // The handler runs in the middle of the batch and notes what both files hold at that moment,
  // which is the state a crash there would leave on disk.
  engine::CrashPoint::SetHandler([&](std::string_view point) {
    renamed.push_back(std::string(point) + ":" + Read("a.data") + "/" + Read("sub/b.data"));
  });
  const FileText files[] = {{Path("a.data"), "new a"}, {Path("sub/b.data"), "new b"}, {Path("c.data"), ""}};
  ASSERT_TRUE(engine::File::WriteAllFiles(files));
  EXPECT_EQ(Read("a.data"), "new a");
  EXPECT_EQ(Read("sub/b.data"), "new b") << "a missing folder is made";
  EXPECT_EQ(Read("c.data"), "");
  EXPECT_EQ(renamed, (std::vector<std::string>{"one-file-renamed:new a/<none>"})) << "between the renames the first file is new and the next not yet";
  for (const auto& entry : fs::recursive_directory_iterator(folder)) EXPECT_NE(entry.path().extension(), ".temp");
}

TEST_F(BatchWriteTest, ABatchWithATextThatCannotBeWrittenReplacesNothing) {
  ASSERT_TRUE(engine::File::WriteAllText(Path("a.data"), "old a"));
  // A folder that is not empty stands where the temporary file should go, so that text cannot be
  // written, whoever runs the test.
  fs::create_directories(engine::File::TempPath(Path("blocked.data")) + "/inside");  // its temporary path is a folder
  // The good file comes first: its text can be prepared before the failure shows, so the test
  // proves that no file is replaced until all texts are written.
  const FileText files[] = {{Path("a.data"), "new a"}, {Path("blocked.data"), "never"}};
  EXPECT_FALSE(engine::File::WriteAllFiles(files));
  EXPECT_EQ(Read("a.data"), "old a");
  EXPECT_FALSE(fs::exists(Path("blocked.data")));
  // The temporary file of the good entry must be gone too, not just left unused.
  EXPECT_FALSE(fs::exists(engine::File::TempPath(Path("a.data"))));
}

// An overwrite in place keeps the file's length (spaces after a shorter
// text), grows it for a longer one, and never creates the file.
TEST_F(BatchWriteTest, AnOverwriteInPlaceKeepsTheFilesLengthAndNeedsTheFile) {
  ASSERT_TRUE(engine::File::WriteAllText(Path("j"), "0123456789"));
  ASSERT_TRUE(engine::File::OverwriteInPlace(Path("j"), "{}"));
  // Two characters and eight spaces make up the old length of 10. Trailing spaces do not change
  // the meaning of JSON such as this.
  EXPECT_EQ(Read("j"), "{}        ");
  ASSERT_TRUE(engine::File::OverwriteInPlace(Path("j"), "a longer text"));
  EXPECT_EQ(Read("j"), "a longer text");
  EXPECT_FALSE(engine::File::OverwriteInPlace(Path("gone"), "{}"));
  EXPECT_FALSE(fs::exists(Path("gone")));
}

}  // namespace
