// The game program's command line, run as a process beside this test binary.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/io/File.h"
#include "engine/io/FolderLock.h"

namespace {

// What one run of the program left behind.
struct Outcome {
  // Stays -1 if the process could not be started or did not exit by itself, for instance when a
  // signal ended it, so it matches no expected exit code.
  int status = -1;
  std::string output;  // standard error and output together
};

// Runs the program through the shell and waits for it to end. args is inserted unquoted so that
// the shell splits it; callers quote a path with spaces or an empty argument themselves.
Outcome Brassmoor(const std::string& args) {
  // Taken from this process's own executable, so the program is found whatever the working
  // directory is.
  std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "brassmoor";
  // Its data folder of its own, so a run that starts leaves the user's alone.
  std::string data = ::testing::TempDir() + "brassmoor-cli-" + std::to_string(::getpid());
  Outcome run;
  FILE* pipe = ::popen(("BRASSMOOR_DATA='" + data + "' '" + binary.string() + "' " + args + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
  // Waits for the program to end, so its data folder is removed only after it has finished with
  // it. The pipe has been read to its end by now, so the program cannot be stuck writing to it.
  int status = ::pclose(pipe);
  std::filesystem::remove_all(data);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(CommandLine, FramesMustBeAPositiveWholeNumber) {
  // The twenty nines are above the largest 64-bit number, and the quoted pair reaches the program
  // as an empty argument.
  for (const char* value : {"-5", "0", "1.5", "x", "99999999999999999999", "''"}) {
    Outcome run = Brassmoor(std::string("--frames ") + value);
    EXPECT_EQ(run.status, 2) << value;
    // Compares the whole output: the refusal is the only thing printed.
    EXPECT_EQ(run.output, "brassmoor: --frames must be a positive whole number\n") << value;
  }
  EXPECT_EQ(Brassmoor("--frames 2").status, 0);
}

TEST(CommandLine, ADataFolderThatIsAFileOrInUseIsRefused) {
  const std::string scratch = ::testing::TempDir() + "brassmoor-cli-data-" + std::to_string(::getpid());
  std::filesystem::remove_all(scratch);
  const std::string file = scratch + "/a-file";
  ASSERT_TRUE(engine::File::WriteAllText(file, "x"));
  Outcome onFile = Brassmoor("--data '" + file + "' --frames 2");
  EXPECT_EQ(onFile.status, 2);
  // rfind with position 0 tests for a prefix, so the message may go on after these words.
  EXPECT_EQ(onFile.output.rfind("brassmoor: the data folder " + file + " is not a folder", 0), 0u) << onFile.output;

  const std::string folder = scratch + "/taken";
  // Held by this process until the test ends, so the second run meets a lock that is really taken.
  engine::FolderLock firstGame(folder);
  // Stops here if the lock failed, as the run below would then have no reason to be refused.
  ASSERT_EQ(firstGame.Result(), engine::FolderLock::Outcome::Held);
  Outcome second = Brassmoor("--data '" + folder + "' --frames 2");
  EXPECT_EQ(second.status, 2);
  EXPECT_EQ(second.output, "brassmoor: another game is running on the data folder " + folder + "; quit it first\n");
  std::filesystem::remove_all(scratch);
}

// Arguments that name nothing, or a run no one could wait for, are refused
// with the reason and exit 2 before anything runs.
TEST(CommandLine, UnusableBattleAndBoardArgumentsAreRefused) {
  struct Case {
    const char* args;
    const char* message;
  };
  // Both seeds fall outside an unsigned 64-bit number; -1 must not wrap round to its maximum. For
  // the board, zero and negative values get a message of their own, while 1e-9 is above 0 and
  // fails the lower bound of 1 instead. The loadout message names only the unknown troop, not the
  // valid one before it.
  const Case cases[] = {
      {"--simulate 1 --seed 99999999999999999999", "brassmoor: --seed must be a whole number from 0 to 18446744073709551615\n"},
      {"--simulate 1 --seed -1", "brassmoor: --seed must be a whole number from 0 to 18446744073709551615\n"},
      {"--simulate 1 --seed 1 --loadout Caveman,Nobody", "brassmoor: --loadout names no authored troop Nobody\n"},
      {"board --seconds 1e12 --fps 60", "brassmoor: board --seconds must be at most 86400, --fps from 1 to 1000\n"},
      {"board --seconds 10 --fps 1e-9", "brassmoor: board --seconds must be at most 86400, --fps from 1 to 1000\n"},
      {"board --grid Nope/Missing", "brassmoor: board --grid names no grid asset: Nope/Missing\n"},
      {"board --seconds 0", "brassmoor: board --seconds must be more than 0\n"},
      {"board --seconds -3", "brassmoor: board --seconds must be more than 0\n"},
      {"board --fps 0", "brassmoor: board --fps must be more than 0\n"},
      {"--screenshot /no-such-folder/shots/shot.png --frames 2",
       "brassmoor: --screenshot's folder does not exist: /no-such-folder/shots\n"},
  };
  for (const Case& c : cases) {
    Outcome run = Brassmoor(c.args);
    EXPECT_EQ(run.status, 2) << c.args;
    // Looked for anywhere in the output, so other lines may surround the message.
    EXPECT_NE(run.output.find(c.message), std::string::npos) << c.args << "\n" << run.output;
  }
}

}  // namespace
