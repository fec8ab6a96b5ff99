#pragma once
// The live-ops documents as the server serves them: files the operator
// provides, kept in memory and read again when they change on disk.
// Thread-safe: the request workers share them.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace gameserver {

using SteadyNow = std::function<std::chrono::steady_clock::time_point()>;

// One document file, read again when its modification time or size moves; it
// is looked at again at most once a second.
class ServedFile {
 public:
  static constexpr uintmax_t kMaxBytes = uintmax_t{1} << 20;  // the game refuses bodies past it too
  static constexpr std::chrono::seconds kRecheckInterval{1};

  explicit ServedFile(std::filesystem::path path, SteadyNow now = std::chrono::steady_clock::now)
      : path_(std::move(path)), now_(std::move(now)) {}

  // The file's bytes; null while it is missing, unreadable or too large (each
  // said once in the log). A text that is not one JSON object is served as it
  // is, with a warning once per change: the game falls back to its cache.
  std::shared_ptr<const std::string> Current();

 private:
  std::shared_ptr<const std::string> Read(uintmax_t size) const;

  const std::filesystem::path path_;
  const SteadyNow now_;
  std::mutex mutex_;
  bool checked_ = false;
  std::chrono::steady_clock::time_point checkedAt_;
  bool present_ = false;
  std::filesystem::file_time_type modified_;
  uintmax_t size_ = 0;
  std::shared_ptr<const std::string> bytes_;
};

// The shop catalogues of one folder, "<shop id>.json", each followed once it
// has been asked for.
class ServedShops {
 public:
  explicit ServedShops(std::filesystem::path folder, SteadyNow now = std::chrono::steady_clock::now)
      : folder_(std::move(folder)), now_(std::move(now)) {}

  // The catalogue of that id, or null. The id must be a plain name
  // (engine::IsPlainName), which names no other place.
  std::shared_ptr<const std::string> Current(const std::string& shopId);

 private:
  const std::filesystem::path folder_;
  const SteadyNow now_;
  std::mutex mutex_;
  std::map<std::string, std::unique_ptr<ServedFile>> files_;
};

}  // namespace gameserver
