/*
 * Appends each message as one JSON line under a lock, and returns only once fsync has succeeded.
 */
#include "gameserver/auth/Outbox.h"

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "gameserver/auth/TokenService.h"

namespace gameserver {

void Outbox::Send(const std::string& to, const std::string& subject, const std::string& text) {
  nlohmann::ordered_json line{{"to", to}, {"subject", subject}, {"text", text}, {"time", UnixNow()}};
  // Invalid UTF-8 is replaced instead of throwing, and line breaks inside the text are escaped, so
  // a message stays on one line.
  std::string bytes = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  std::lock_guard lock(mutex_);
  int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) throw std::runtime_error("cannot open the e-mail outbox");
  // A short write counts as failure.
  bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && ::fsync(fd) == 0;
  ::close(fd);
  if (!ok) throw std::runtime_error("cannot write the e-mail outbox");
}

}  // namespace gameserver
