#include "engine/io/File.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/CrashPoint.h"

namespace engine::File {

std::optional<std::string> ReadAllText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

namespace {
// A rename is atomic at once but durable only once the folder's entry is on disk.
bool SyncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

// The text in the temporary file of `path`, written but not yet flushed: the
// open descriptor, or -1 (and no temporary file left) when it fails.
int WriteTemp(const std::string& path, std::string_view text, Access access) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path target(path);
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), error);
  const std::string temp = TempPath(path);
  const mode_t mode = access == Access::OwnerOnly ? 0600 : 0644;
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
  if (fd < 0) return -1;
  // A temporary file left by an earlier run keeps its old mode: set it again.
  bool written = ::fchmod(fd, mode) == 0;
  for (size_t done = 0; written && done < text.size();) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    written = n > 0;
    if (written) done += static_cast<size_t>(n);
  }
  if (written) return fd;
  ::close(fd);
  fs::remove(temp, error);
  return -1;
}

// Flushes every descriptor (data and size) and closes it; true when all were
// flushed and closed. The flushes of a batch are issued together, each on a
// thread of its own: the file system then writes them in one or two commits
// of its own journal instead of one commit each.
bool FlushAndClose(const std::vector<int>& fds) {
  std::vector<char> flushed(fds.size(), 0);
  const auto flushOne = [&](size_t i) { flushed[i] = ::fdatasync(fds[i]) == 0; };
  {
    std::vector<std::jthread> threads;
    for (size_t i = 1; i < fds.size(); ++i) threads.emplace_back(flushOne, i);
    if (!fds.empty()) flushOne(0);
  }
  bool all = true;
  for (size_t i = 0; i < fds.size(); ++i) all = ::close(fds[i]) == 0 && flushed[i] && all;
  return all;
}

// One flush of each folder makes every rename in it durable.
bool SyncFolders(const std::vector<std::filesystem::path>& folders) {
  bool synced = true;
  for (const std::filesystem::path& folder : folders) synced = SyncFolder(folder) && synced;
  return synced;
}

void AddFolder(std::vector<std::filesystem::path>& folders, const std::filesystem::path& file) {
  if (std::find(folders.begin(), folders.end(), file.parent_path()) == folders.end())
    folders.push_back(file.parent_path());
}
}  // namespace

bool WriteAllFiles(std::span<const FileText> files, Access access) {
  namespace fs = std::filesystem;
  std::error_code error;
  const auto removeTemps = [&](size_t from) {
    for (size_t i = from; i < files.size(); ++i) fs::remove(TempPath(files[i].path), error);
  };
  // Every text is on disk under its temporary name before any name points at
  // it: a crash then leaves each file old or new, never empty or half written.
  std::vector<int> fds;
  for (const FileText& file : files) {
    const int fd = WriteTemp(file.path, file.text, access);
    if (fd < 0) {
      FlushAndClose(fds);
      removeTemps(0);
      return false;
    }
    fds.push_back(fd);
  }
  if (!FlushAndClose(fds)) {
    removeTemps(0);
    return false;
  }
  std::vector<fs::path> folders;
  for (size_t i = 0; i < files.size(); ++i) {
    const fs::path target(files[i].path);
    fs::rename(TempPath(files[i].path), target, error);
    if (error) {
      removeTemps(i);
      SyncFolders(folders);
      return false;
    }
    AddFolder(folders, target);
    if (i == 0 && files.size() > 1) CrashPoint::Reach("one-file-renamed");
  }
  return SyncFolders(folders);
}

bool OverwriteInPlace(const std::string& path, std::string_view text) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat status {};
  bool written = ::fstat(fd, &status) == 0;
  std::string padded(text);
  if (written && static_cast<size_t>(status.st_size) > padded.size())
    padded.resize(static_cast<size_t>(status.st_size), ' ');
  for (size_t done = 0; written && done < padded.size();) {
    const ssize_t n = ::pwrite(fd, padded.data() + done, padded.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    written = n > 0;
    if (written) done += static_cast<size_t>(n);
  }
  written = written && ::fdatasync(fd) == 0;
  return ::close(fd) == 0 && written;
}

bool WriteAllText(const std::string& path, std::string_view text, Access access) {
  const FileText file{path, text};
  return WriteAllFiles({&file, 1}, access);
}

std::string TempPath(const std::string& path) { return path + ".temp"; }

bool Exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

std::string Combine(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

}  // namespace engine::File
