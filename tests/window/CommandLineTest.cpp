// The game program's window options, run as a process beside this test
// binary: what it does without a display, and a screenshot run with one.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/io/File.h"
#include "engine/window/Window.h"

namespace {

// Starts the game binary through a shell and judges it from outside, by its exit status and
// printed text. A test gives Brassmoor changes to the environment and the arguments, and gets an
// Outcome back once the process has ended. Most runs remove the display variables, so they go the
// same way on a desktop as on a machine with no screen. The status stays -1 when the pipe could
// not be opened or the shell did not exit normally.
struct Outcome {
  int status = -1;
  std::string output;  // standard error and output together
};

// Runs brassmoor with `environment` (options of `env`) and its own data folder; `seconds` > 0 interrupts it then, as Ctrl-C would.
Outcome Brassmoor(const std::string& environment, const std::string& args, int seconds = 0) {
  // The link names the running test binary, so the game is found beside it whatever the working
  // directory is.
  std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "brassmoor";
  // The process id keeps test processes running at once out of each other's folder. Runs within
  // one process share the path, one after the other, and each removes it at its end.
  std::string data = ::testing::TempDir() + "brassmoor-window-cli-" + std::to_string(::getpid());
  std::string command = "env " + environment + " BRASSMOOR_DATA='" + data + "' ";
  // With --preserve-status the result is the game's own exit status, not the 124 that timeout
  // gives when the time runs out.
  if (seconds > 0) command += "timeout --preserve-status -s INT " + std::to_string(seconds) + " ";
  // The arguments stay unquoted so that the shell splits them into words; a caller must quote a
  // path that may hold spaces.
  command += "'" + binary.string() + "' " + args + " 2>&1";
  Outcome run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
  // Closing the pipe waits for the process to end, so the data folder is not removed under a
  // running game. The value is a wait status, not the exit code: an exit with 2 arrives as 512 and
  // is unpacked below.
  int status = ::pclose(pipe);
  std::filesystem::remove_all(data);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

constexpr const char* kNoDisplay = "-u DISPLAY -u WAYLAND_DISPLAY -u BRASSMOOR_TEST";

// The search resumes one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(WindowCommandLine, WithoutADisplayAForcedWindowFailsAndThePlainGameRunsHeadlessSayingSoOnce) {
  Outcome forced = Brassmoor(kNoDisplay, "--window --frames 2");
  EXPECT_EQ(forced.status, 2);
  EXPECT_EQ(forced.output, "brassmoor: no display\n");
  Outcome screenshot = Brassmoor(kNoDisplay, "--screenshot shot.png --frames 2");
  EXPECT_EQ(screenshot.status, 2);
  EXPECT_EQ(screenshot.output, "brassmoor: no display\n");

  Outcome plain = Brassmoor(kNoDisplay, "", 3);
  EXPECT_EQ(plain.status, 0) << plain.output;
  EXPECT_EQ(Count(plain.output, "no display"), 1u) << plain.output;
  EXPECT_NE(plain.output.find("brassmoor: no display; running headless\n"), std::string::npos);
  // Counted runs and tests are headless without a word.
  EXPECT_EQ(Count(Brassmoor(kNoDisplay, "--frames 2").output, "display"), 0u);
}

// A display named but no server behind it: no other driver stands in for it.
TEST(WindowCommandLine, ADisplayWithNoServerBehindItIsNoDisplay) {
  for (const char* args : {"--window --frames 2", "--screenshot shot.png --frames 2"}) {
    // SDL_VIDEODRIVER is removed so that a driver chosen for the test process is not inherited.
    // The assignment to DISPLAY must follow the -u options, as env reads its options first.
    Outcome run = Brassmoor("-u WAYLAND_DISPLAY -u BRASSMOOR_TEST -u SDL_VIDEODRIVER DISPLAY=:9999", args);
    EXPECT_EQ(run.status, 2) << args << ": " << run.output;
    EXPECT_EQ(run.output.rfind("brassmoor: no display", 0), 0u) << args << ": " << run.output;
  }
}

TEST(WindowCommandLine, BadWindowOptionsAreRefused) {
  // There is no display in these runs either, so the exact output below also shows that the size
  // is refused before a missing display is reported.
  for (const char* size : {"720", "0x100", "720x", "x1280", "-5x10", "99999x10", "7a0x1280"}) {
    Outcome run = Brassmoor(kNoDisplay, std::string("--window --size ") + size);
    EXPECT_EQ(run.status, 2) << size;
    EXPECT_EQ(run.output, "brassmoor: --size must be WIDTHxHEIGHT in pixels, such as 720x1280\n") << size;
  }
  Outcome noFrames = Brassmoor(kNoDisplay, "--screenshot shot.png");
  EXPECT_EQ(noFrames.status, 2);
  EXPECT_EQ(noFrames.output, "brassmoor: --screenshot needs --frames\n");
  EXPECT_EQ(Brassmoor(kNoDisplay, "--window --headless").status, 2);
}

TEST(WindowCommandLine, AScreenshotRunWritesThePngAfterItsFramesAndQuits) {
  if (!engine::Window::DisplayAvailable()) GTEST_SKIP() << "no display: the window tests run under xvfb-run";
  std::string shot = ::testing::TempDir() + "brassmoor-shot-" + std::to_string(::getpid()) + ".png";
  Outcome run = Brassmoor("", "--screenshot '" + shot + "' --frames 30 --size 360x640");
  EXPECT_EQ(run.status, 0) << run.output;
  std::string png = engine::File::ReadAllText(shot).value_or("");
  std::filesystem::remove(shot);
  // The signature, the header chunk's length and type, and the width and height take 24 bytes. On
  // a shorter text substr(16, 8) could throw, so the test stops here.
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  // Width and height are big-endian: 0x168 is 360 and 0x280 is 640. The length of 8 is needed
  // because the literal starts with a zero byte, where a plain C string would end.
  EXPECT_EQ(png.substr(16, 8), std::string("\0\0\x01\x68\0\0\x02\x80", 8)) << "360 x 640";
}

}  // namespace
