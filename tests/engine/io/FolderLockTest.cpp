/*
 * Checks the lock that keeps two games off one data folder. Constructing a lock tries to take the
 * folder at once, and the outcome and its reason are then read from the object; destroying it
 * frees the folder.
 */
#include "engine/io/FolderLock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/io/File.h"

namespace {

using engine::FolderLock;

// Returns a path where nothing exists yet. The folder is not made here, because making it is part
// of what the lock is tested for.
std::string Scratch(const char* name) {
  std::string path = ::testing::TempDir() + "folder-lock-" + std::to_string(::getpid()) + "-" + name;
  std::filesystem::remove_all(path);
  return path;
}

TEST(FolderLock, OneHolderAtATimeAndTheFolderIsFreeAgainWhenItGoes) {
  const std::string folder = Scratch("shared") + "/nested";
  {
    FolderLock first(folder);
    ASSERT_EQ(first.Result(), FolderLock::Outcome::Held) << first.Why();
    EXPECT_TRUE(std::filesystem::is_directory(folder)) << "a missing folder is made";
    // The second lock is taken in the same process, so the lock must belong to the object: one
    // that belonged to the process would let this through.
    FolderLock second(folder);
    EXPECT_EQ(second.Result(), FolderLock::Outcome::Busy);
    EXPECT_EQ(second.Why(), "another game is running on the data folder " + folder + "; quit it first");
  }
  EXPECT_EQ(FolderLock(folder).Result(), FolderLock::Outcome::Held);
}

TEST(FolderLock, AFolderThatCannotHoldFilesIsUnusable) {
  const std::string file = Scratch("file");
  ASSERT_TRUE(engine::File::WriteAllText(file, "x"));
  FolderLock onFile(file);
  EXPECT_EQ(onFile.Result(), FolderLock::Outcome::Unusable);
  // A search that may match only at position 0 is a prefix test, so the message may go on after
  // these words.
  EXPECT_EQ(onFile.Why().rfind("the data folder " + file + " is not a folder", 0), 0u) << onFile.Why();

  const std::string readOnly = Scratch("read-only");
  std::filesystem::create_directories(readOnly);
  std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  FolderLock onReadOnly(readOnly);
  // The mode is restored right after the attempt and before any check can end the test, so that a
  // later run can delete the folder. The outcome was already fixed by the constructor.
  std::filesystem::permissions(readOnly, std::filesystem::perms::owner_all);
  // The skip returns from the test, so the checks below do not run for root; those on the plain
  // file above have run by then.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes whatever the folder's mode";
  EXPECT_EQ(onReadOnly.Result(), FolderLock::Outcome::Unusable);
  EXPECT_EQ(onReadOnly.Why(), "the data folder " + readOnly + " cannot be written: Permission denied");
}

}  // namespace
