#include "game/liveops/sdk/CacheSystem.h"

#include <filesystem>

#include "engine/io/File.h"
#include "engine/log/Log.h"
#include "engine/loop/Application.h"
#include "engine/text/Charset.h"
#include "engine/text/Sha256.h"

namespace {

// The text of the file's bytes: a byte-order mark names the encoding, else UTF-8.
std::string Decoded(const std::string& bytes, const std::string& path) {
  std::string_view view(bytes);
  std::string_view charset = "UTF-8";
  if (view.starts_with("\xEF\xBB\xBF")) view.remove_prefix(3);
  else if (view.starts_with("\xFF\xFE")) view.remove_prefix(2), charset = "UTF-16LE";
  else if (view.starts_with("\xFE\xFF")) view.remove_prefix(2), charset = "UTF-16BE";
  std::string error;
  if (auto text = engine::Charset::ToUtf8(view, charset, &error)) return *text;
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
  return Decoded(*bytes, _filePath);
}

bool CacheSystem::WriteCache(const std::string& data) {
  std::lock_guard lock(fileLock);
  if (engine::File::WriteAllText(_filePath, data)) return true;
  engine::Log::Error("OrvaneLive cache " + _filePath + " could not be written; it keeps its old text.");
  return false;
}

void CacheSystem::UpdateCacheIfNeeded(const std::string& newData) {
  if (newData.empty()) return;
  if (GetChecksum(ReadCache()) == GetChecksum(newData)) return;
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
