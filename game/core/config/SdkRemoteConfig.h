#pragma once
// The publisher SDK facade's remote-configuration half: the
// initialisation-finished event and the configured items. It stands below the
// rest of the facade (game/sdk/OrvanePimentra.h) because the remote
// configuration registry, which every floor reads, fills itself from it.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/TypeName.h"
#include "engine/json/Json.h"
#include "engine/platform/PublisherSdk.h"

using OrvanePimentraInitCallbackResult = engine::SdkInitResult;

namespace OrvanePimentra {

// Called once the SDK has finished initialising; at once, inside this call,
// when it already has. Dropping the subscription unsubscribes.
[[nodiscard]] inline engine::Subscription SubscribeOnInitFinishedEvent(
    std::function<void(const OrvanePimentraInitCallbackResult&)> callback) {
  return engine::PublisherSdk::SubscribeOnInitFinished(std::move(callback));
}
inline void UnSubscribeOnInitFinishedEvent(engine::Subscription& subscription) { subscription.Reset(); }

// The item of class T in the current remote configuration, read over a new T
// so that members the configuration lacks keep their defaults; a member of the
// wrong type is logged and keeps its default. Null when there is no item.
template <class T>
std::unique_ptr<T> GetItem() {
  const std::string name = engine::TypeName<T>();
  const engine::json::Json* item = engine::PublisherSdk::RemoteItem(name);
  if (!item) return nullptr;
  auto value = std::make_unique<T>();
  engine::json::ReadOptions options;
  options.log = true;
  options.context = "Remote configuration " + name;
  (void)engine::json::Populate(*item, *value, options);
  return value;
}

// Never null: the configured item, or a new T holding its defaults.
template <class T>
std::unique_ptr<T> GetItemOrDefault() {
  if (auto item = GetItem<T>()) return item;
  return std::make_unique<T>();
}

}  // namespace OrvanePimentra
