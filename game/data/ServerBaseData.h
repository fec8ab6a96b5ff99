#pragma once
// The base of every saved player record. A record is stored as its JSON text:
// members equal to the value a new record gets from its constructor are left
// out, and reading populates a newly constructed record, so an absent member
// keeps the constructor's value and a zero or false that differs from it
// survives a reload. Members the record does not list (written by a newer
// version of the game) are kept as read and written back unchanged.
//
// A record changes in memory; `Save` queues it for the next flush. A record
// is reached through CairnManager::GetData at each use: a reload replaces the
// objects.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/json/Json.h"

class ServerBaseData {
 public:
  virtual ~ServerBaseData() = default;

  // Bound by the registry while the record is loaded; empty otherwise.
  std::function<void(ServerBaseData&)> OnSave;

  // Queues the record when it is bound; writes nothing itself.
  virtual void Save();
  // Called once at the end of the load pass: a record that got its defaults is queued.
  virtual void OnLoaded();
  virtual void InitFromDefaults() {}
  virtual int32_t CompareTo(const ServerBaseData& other) const;
  virtual int32_t GetArbitratingWeight() const { return 0; }
  // When this copy wins a settle against `other` (the cloud's or the local
  // one), takes from it what must never be lost whichever copy wins; true
  // when it took anything. Nothing by default.
  virtual bool KeepFrom(const ServerBaseData& other) {
    (void)other;
    return false;
  }

  // Gives the record its first-time values and marks it as created from defaults.
  void Init();
  bool HasBeenInitializedFromDefault() const { return _hasBeenInitializedFromDefault; }

  // The record's key: it names the local file, the cloud object and the queue entries.
  virtual const std::string& Key() const = 0;
  virtual std::type_index Type() const = 0;
  // A new record of the same type, as its constructor makes it.
  virtual std::unique_ptr<ServerBaseData> NewEmpty() const = 0;
  // A copy of the values, unbound: what a worker thread may serialise while the
  // main thread goes on changing the original.
  virtual std::unique_ptr<ServerBaseData> Clone() const = 0;

  engine::json::Json ToJson() const;
  std::string ToJsonText() const;
  // Populates the record from a stored text; false (with the parser's message)
  // for text that is not a JSON object. Members of the wrong type keep their
  // values and are reported in `error` too.
  bool PopulateFromText(std::string_view text, std::string* error = nullptr);

 protected:
  virtual engine::json::Json WriteMembers() const = 0;
  virtual engine::json::ReadResult ReadMembers(const engine::json::Json& in) = 0;
  virtual engine::json::Json UnknownMembers(const engine::json::Json& in) const = 0;
  // After reading: fixed-size members brought back to their size, and the like.
  virtual void AfterRead() {}

 private:
  bool _hasBeenInitializedFromDefault = false;
  engine::json::Json _unknownMembers;
};

// The record types: `struct X final : SavedRecord<X>` with `static constexpr
// std::string_view kKey` and a `Fields()` list.
template <class D>
class SavedRecord : public ServerBaseData {
 public:
  const std::string& Key() const final {
    static const std::string key(D::kKey);
    return key;
  }
  std::type_index Type() const final { return typeid(D); }
  std::unique_ptr<ServerBaseData> NewEmpty() const final { return std::make_unique<D>(); }
  std::unique_ptr<ServerBaseData> Clone() const final {
    auto copy = std::make_unique<D>(static_cast<const D&>(*this));
    copy->OnSave = nullptr;
    return copy;
  }

 protected:
  engine::json::Json WriteMembers() const final {
    return engine::json::ToJson(static_cast<const D&>(*this), {.omitDefaults = true});
  }
  engine::json::ReadResult ReadMembers(const engine::json::Json& in) final {
    return engine::json::Populate(in, static_cast<D&>(*this));
  }
  engine::json::Json UnknownMembers(const engine::json::Json& in) const final {
    return engine::json::UnknownMembers<D>(in);
  }
};
