/*
 * Makes sure the folder exists, opens its ".lock" file and tries once, without waiting, to lock
 * it. The first step that fails sets the reason and returns, leaving the outcome at its initial
 * Unusable unless the lock itself is taken.
 */
#include "engine/io/FolderLock.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "engine/io/File.h"

namespace engine {

FolderLock::FolderLock(const std::string& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (!std::filesystem::is_directory(folder)) {
    _why = "the data folder " + folder + " is not a folder" + (error ? ": " + error.message() : "");
    return;
  }
  // Opening the lock file for writing is also the test that files can be made here.
  _fd = ::open(File::Combine(folder, ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (_fd < 0) {
    _why = "the data folder " + folder + " cannot be written: " + std::strerror(errno);
    return;
  }
  // The lock belongs to this open descriptor, so a second FolderLock on the folder gets Busy even
  // within one process.
  if (::flock(_fd, LOCK_EX | LOCK_NB) != 0) {
    _outcome = errno == EWOULDBLOCK ? Outcome::Busy : Outcome::Unusable;
    _why = _outcome == Outcome::Busy ? "another game is running on the data folder " + folder + "; quit it first"
                                     : "the data folder " + folder + " cannot be locked: " + std::strerror(errno);
    return;
  }
  _outcome = Outcome::Held;
}

// Closing the descriptor releases the lock; the ".lock" file itself stays.
FolderLock::~FolderLock() {
  if (_fd >= 0) ::close(_fd);
}

}  // namespace engine
