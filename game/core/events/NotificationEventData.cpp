/*
 * Stores and finds payload values in a map that copies share, while each key list is replaced as a
 * whole and never edited. Copies made earlier thus keep the list they had, and a reference from
 * GetAttributes may dangle once its payload gains a key or is flushed.
 */
#include "game/core/events/NotificationEventData.h"

namespace {

const std::shared_ptr<const std::vector<std::string>>& EmptyKeys() {
  static const auto empty = std::make_shared<const std::vector<std::string>>();
  return empty;
}

}  // namespace

void NotificationEventData::Set(const std::string& key, std::any value) {
  if (!data) data = std::make_shared<AttributeMap>();
  valid = true;
  auto it = data->find(key);
  if (it != data->end()) {
    // The ordered map's iterator exposes its value as const, hence value(); the keys are
    // unchanged.
    it.value() = std::move(value);
    return;
  }
  data->emplace(key, std::move(value));
  auto refreshed = std::make_shared<std::vector<std::string>>();
  refreshed->reserve(data->size());
  for (const auto& [k, v] : *data) refreshed->push_back(k);
  keys = std::move(refreshed);
}

const std::any* NotificationEventData::Find(const std::string& key) const {
  if (!data) return nullptr;
  auto it = data->find(key);
  return it == data->end() ? nullptr : &it->second;
}

const std::vector<std::string>& NotificationEventData::GetAttributes() const {
  return keys ? *keys : *EmptyKeys();
}

void NotificationEventData::FlushData() {
  if (!data) data = std::make_shared<AttributeMap>();
  data->clear();
  keys = EmptyKeys();
  valid = true;
}
