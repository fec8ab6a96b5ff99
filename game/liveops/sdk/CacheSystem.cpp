#include "game/liveops/sdk/CacheSystem.h"

#include <filesystem>

#include "engine/io/File.h"
#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/text/Charset.h"
#include "engine/text/Sha256.h"
#include "engine/text/Utf8.h"

namespace {

// The text of the file's bytes: a byte-order mark names the encoding, else
// UTF-8, which is only checked (the usual case, and converting a megabyte
// through UTF-16 and back took most of a start's unchanged-cache check).
std::string Decoded(std::string bytes, const std::string& path) {
  std::string_view view(bytes);
  std::string error = "the text is not valid UTF-8";
  if (view.starts_with("\xFF\xFE") || view.starts_with("\xFE\xFF")) {
    const std::string_view charset = view[0] == '\xFF' ? "UTF-16LE" : "UTF-16BE";
    if (auto text = engine::Charset::ToUtf8(view.substr(2), charset, &error)) return *text;
  } else {
    const size_t mark = view.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    if (engine::Utf8::IsValid(view.substr(mark))) {
      bytes.erase(0, mark);
      return bytes;
    }
  }
  engine::Log::Error("OrvaneLive cache " + path + " is not valid text (" + error + "); it is ignored.");
  return {};
}

}  // namespace

CacheSystem::CacheSystem(std::string fileName, const std::string& buildCache)
    : _fileName(std::move(fileName)),
      _filePath(engine::File::Combine(engine::Application::persistentDataPath(), _fileName)) {
  if (!buildCache.empty() && !engine::File::Exists(_filePath)) WriteCache(buildCache);
}

std::string CacheSystem::ReadCache() {
  if (!engine::File::Exists(_filePath)) return {};
  std::lock_guard lock(fileLock);
  auto bytes = engine::File::ReadAllText(_filePath);
  if (!bytes) {
    engine::Log::Error("OrvaneLive cache " + _filePath + " cannot be read.");
    return {};
  }
  return Decoded(std::move(*bytes), _filePath);
}

bool CacheSystem::WriteCache(const std::string& data) {
  std::lock_guard lock(fileLock);
  if (engine::File::WriteAllText(_filePath, data)) return true;
  engine::Log::Error("OrvaneLive cache " + _filePath + " could not be written; it keeps its old text.");
  return false;
}

void CacheSystem::UpdateCacheIfNeeded(const std::string& newData) {
  if (newData.empty()) return;
  // Equal texts are what equal checksums stand for; comparing the bytes spares
  // hashing both megabytes, and a text of another length differs at once.
  if (ReadCache() == newData) return;
  engine::Log::Info("OrvaneLive data change at " + _filePath + ", updating the cache...");
  WriteCache(newData);
}

void CacheSystem::DeleteCache() {
  std::lock_guard lock(fileLock);
  if (!engine::File::Exists(_filePath)) {
    engine::Log::Info("Cache file " + _filePath + " does not exist.");
    return;
  }
  std::error_code ec;
  std::filesystem::remove(_filePath, ec);
  if (ec) engine::Log::Error("Cache file " + _filePath + " could not be deleted: " + ec.message());
  else engine::Log::Info("Cache file " + _filePath + " deleted.");
}

std::string CacheSystem::GetChecksum(const std::string& inputData) { return engine::Sha256Hex(inputData); }
