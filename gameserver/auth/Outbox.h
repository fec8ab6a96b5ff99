#pragma once
// Where the server's e-mails go: one JSON line per message appended to
// "outbox.jsonl" in the data folder, for whatever sends mail to pick up. The
// file is created readable by its owner only, since login codes are in it.
#include <mutex>
#include <string>

namespace gameserver {

class Outbox {
 public:
  explicit Outbox(std::string path) : path_(std::move(path)) {}
  void Send(const std::string& to, const std::string& subject, const std::string& text);
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  std::mutex mutex_;
};

}  // namespace gameserver
