#pragma once
// One process at a time on a data folder. Two games writing the same records
// would each replace the other's files (and share the temporary files the
// atomic writes go through), so the second one is refused.
//
// The lock is an advisory `flock` on "<folder>/.lock", held while the object
// lives; the kernel drops it when the process ends, however it ends, so a
// crashed game never leaves the folder locked.
#include <string>

namespace engine {

class FolderLock {
 public:
  enum class Outcome { Held, Busy, Unusable };

  // Creates the folder when it is missing, checks that it can hold files and
  // takes the lock; `Why()` says what stood in the way otherwise.
  explicit FolderLock(const std::string& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  Outcome Result() const { return _outcome; }
  const std::string& Why() const { return _why; }

 private:
  int _fd = -1;
  Outcome _outcome = Outcome::Unusable;
  std::string _why;
};

}  // namespace engine
