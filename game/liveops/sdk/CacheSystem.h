#pragma once
// One small text file of the live-ops client in the persistent data folder,
// kept across runs: the last offers document, shop catalogue, transactions or
// campaign progress it could read. A write replaces the file whole (old text or
// new, never neither, even when the app is killed mid-write), and an update
// rewrites it only when the text changed; an unchanged text is the usual case
// at every start: the same documents are downloaded again and again.
#include <mutex>
#include <string>

class CacheSystem {
 public:
  // When `buildCache` is not empty and no file exists yet, it becomes the
  // file's first text: the very first start without network still finds a
  // document.
  explicit CacheSystem(std::string fileName, const std::string& buildCache = {});

  // The whole file as UTF-8 (a byte-order mark selects UTF-16 or UTF-8); empty
  // when there is none, or when it cannot be read (logged).
  std::string ReadCache();
  // False (logged, the old text kept) when the file could not be written.
  bool WriteCache(const std::string& data);
  // Writes `newData` when it is not empty and differs from the stored text.
  void UpdateCacheIfNeeded(const std::string& newData);
  void DeleteCache();
  static std::string GetChecksum(const std::string& inputData);

  const std::string& FilePath() const { return _filePath; }

 private:
  std::mutex fileLock;
  std::string _fileName;
  std::string _filePath;
};
