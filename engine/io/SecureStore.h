#pragma once
// The platform's store of credentials (session tokens, identity tokens): text
// values by key, kept apart from the preferences. The default store is one
// JSON file in the data folder that only its owner may read or write (0600),
// rewritten atomically on every change. Tests swap in a MemorySecureStore.
#include <map>
#include <optional>
#include <string>

namespace engine {

class ISecureStore {
 public:
  virtual ~ISecureStore() = default;
  virtual std::optional<std::string> Get(const std::string& key) = 0;
  // False when the value could not be stored durably.
  virtual bool Set(const std::string& key, const std::string& value) = 0;
  virtual void Delete(const std::string& key) = 0;
};

class MemorySecureStore final : public ISecureStore {
 public:
  std::optional<std::string> Get(const std::string& key) override;
  bool Set(const std::string& key, const std::string& value) override;
  void Delete(const std::string& key) override;

 private:
  std::map<std::string, std::string> values_;
};

class FileSecureStore final : public ISecureStore {
 public:
  explicit FileSecureStore(std::string path);
  std::optional<std::string> Get(const std::string& key) override;
  bool Set(const std::string& key, const std::string& value) override;
  void Delete(const std::string& key) override;
  const std::string& Path() const { return path_; }

 private:
  void Load();
  bool Write();

  std::string path_;
  bool loaded_ = false;
  std::map<std::string, std::string> values_;
};

namespace SecureStore {
// The store in use: a FileSecureStore at "secure.json" in the data folder,
// created on first use; an engine reset drops it.
ISecureStore& Current();
// Replaces the store in use (null: back to the default). The caller keeps ownership.
void Set(ISecureStore* store);
}  // namespace SecureStore

}  // namespace engine
