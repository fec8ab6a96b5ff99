#pragma once
// The payload of a notification: values of any type by text key. A value
// record: copies share one attribute map (created on the first write), so a
// value one callback writes is seen by the callbacks after it; the key list is
// each copy's own and is refreshed only by the copy that adds a key. Copying
// a payload allocates nothing.
#include <any>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <tsl/ordered_map.h>

#include "engine/core/Exceptions.h"

class NotificationEvent;

class INotificationEventData {
 public:
  virtual ~INotificationEventData() = default;
  virtual const std::vector<std::string>& GetAttributes() const = 0;
  virtual bool IsValid() const = 0;
};

class NotificationEventData final : public INotificationEventData {
 public:
  using AttributeMap = tsl::ordered_map<std::string, std::any>;

  // The event the payload is about; set by whoever fills the record.
  const NotificationEvent* Notification = nullptr;

  template <class T>
  void SetValue(const std::string& key, T value) {
    Set(key, std::any(std::move(value)));
  }
  // Text is stored as std::string, whatever form the caller wrote it in.
  void SetValue(const std::string& key, const char* value) { Set(key, std::any(std::string(value))); }
  // The value under the key as exactly T; T's default when the record has no
  // map or no such key (and, for a pointer T, when null was stored).
  // InvalidCast when the stored value is of another type.
  template <class T>
  T GetValue(const std::string& attribute) const {
    const std::any* value = Find(attribute);
    if (!value || !value->has_value()) return T{};
    if constexpr (std::is_pointer_v<T>)
      if (value->type() == typeid(std::nullptr_t)) return nullptr;
    if (const T* typed = std::any_cast<T>(value)) return *typed;
    throw engine::InvalidCast("Specified cast is not valid: '" + attribute + "'.");
  }

  const std::vector<std::string>& GetAttributes() const override;
  size_t AttributesAmount() const { return GetAttributes().size(); }
  bool IsValid() const override { return valid; }
  // Empties the shared map (creating it when missing) and this copy's keys.
  void FlushData();

 private:
  void Set(const std::string& key, std::any value);
  const std::any* Find(const std::string& key) const;

  std::shared_ptr<AttributeMap> data;
  std::shared_ptr<const std::vector<std::string>> keys;
  bool valid = false;
};
