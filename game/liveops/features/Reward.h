#pragma once
// What a live offer grants: entries of an item of the configuration and a
// quantity. The host game grants each by the item's name.
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/Json.h"

namespace Offers {

// An item of the offers configuration; screens find its image by `id`.
struct Item {
  std::string id;
  std::string name;  // the host game's name of what it grants
  std::vector<std::string> tags;
  bool operator==(const Item&) const = default;
  static constexpr auto Fields() {
    return std::tuple{engine::json::Field("id", &Item::id), engine::json::Field("name", &Item::name),
                      engine::json::Field("tags", &Item::tags)};
  }
};

}  // namespace Offers

struct ItemToQuantity {
  std::string itemId;  // an Offers::Item id
  int32_t quantity = 0;
  std::string itemName;
  std::optional<Offers::Item> item;  // resolved from the configuration; none until then or when unknown
  bool operator==(const ItemToQuantity&) const = default;
  static constexpr auto Fields() {
    return std::tuple{engine::json::Field("itemId", &ItemToQuantity::itemId),
                      engine::json::Field("quantity", &ItemToQuantity::quantity),
                      engine::json::Field("itemName", &ItemToQuantity::itemName),
                      engine::json::Field("item", &ItemToQuantity::item)};
  }
};

namespace Offers {

struct Reward {
  std::string hashId;
  std::vector<ItemToQuantity> items;
  static Reward Empty() { return {}; }
  // Each entry's item: the first of `fullItems` of its id, or none.
  void SetupItems(const std::vector<Item>& fullItems);
  // "gems-100_chest": item names joined by "_", each with "-" and its quantity when above 0.
  std::string ToString() const;
  bool operator==(const Reward&) const = default;
  static constexpr auto Fields() {
    return std::tuple{engine::json::Field("hashId", &Reward::hashId), engine::json::Field("items", &Reward::items)};
  }
};

}  // namespace Offers
