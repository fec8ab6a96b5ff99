/*
 * Answers from copies in memory. ServedShops::Current finds or creates the ServedFile of an id,
 * whose own Current compares the disk with what it last saw and calls Read only on a change.
 * Callers share ownership of the bytes, so an answer in progress survives their replacement.
 */
#include "gameserver/api/LiveOpsDocuments.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/log/Log.h"

namespace gameserver {

namespace fs = std::filesystem;

std::shared_ptr<const std::string> ServedFile::Current() {
  const auto now = now_();
  std::lock_guard lock(mutex_);
  if (checked_ && now - checkedAt_ < kRecheckInterval) return bytes_;
  checked_ = true;
  checkedAt_ = now;
  std::error_code ec;
  const auto status = fs::status(path_, ec);
  if (ec || !fs::is_regular_file(status)) {
    if (present_) engine::Log::Warning("live-ops document " + path_.string() + " is gone: answering 404");
    // Forgetting the file makes it be read again when it returns, even with its old time and size.
    present_ = false;
    bytes_.reset();
    return bytes_;
  }
  const auto modified = fs::last_write_time(path_, ec);
  const uintmax_t size = ec ? 0 : fs::file_size(path_, ec);
  // A failed look at the file keeps the last bytes until the next check.
  if (ec) return bytes_;
  if (present_ && modified == modified_ && size == size_) return bytes_;
  present_ = true;
  // Noted before reading, so a refused file is not read or logged again until it changes.
  modified_ = modified;
  size_ = size;
  bytes_ = Read(size);
  return bytes_;
}

std::shared_ptr<const std::string> ServedFile::Read(uintmax_t size) const {
  if (size > kMaxBytes) {
    engine::Log::Warning("live-ops document " + path_.string() + " is over 1 MiB: answering 404");
    return nullptr;
  }
  std::ifstream in(path_, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  if (!in) {
    engine::Log::Warning("live-ops document " + path_.string() + " cannot be read: answering 404");
    return nullptr;
  }
  auto bytes = std::make_shared<const std::string>(text.str());
  if (!nlohmann::json::parse(*bytes, nullptr, false).is_object())
    engine::Log::Warning("live-ops document " + path_.string() +
                         " is not one JSON object; it is served as it is, and the game falls back to its cache");
  return bytes;
}

std::shared_ptr<const std::string> ServedShops::Current(const std::string& shopId) {
  ServedFile* file = nullptr;
  {
    std::lock_guard lock(mutex_);
    auto it = files_.find(shopId);
    if (it == files_.end()) {
      // Only files that exist are followed, so ids from outside cannot grow the table.
      const fs::path path = folder_ / (shopId + ".json");
      std::error_code ec;
      if (!fs::is_regular_file(path, ec)) return nullptr;
      it = files_.emplace(shopId, std::make_unique<ServedFile>(path, now_)).first;
    }
    file = it->second.get();
  }
  // Called with the table unlocked, so one slow read does not hold up other shops. The pointer
  // stays valid because entries are never removed.
  return file->Current();
}

}  // namespace gameserver
