#pragma once
// The remote-configuration item that picks the shop catalogue to download.
#include <string>
#include <tuple>

#include "engine/json/Json.h"

struct ShopManagementClass {
  std::string shopId;  // empty: the "default" catalogue
  static constexpr auto Fields() { return std::tuple{engine::json::Field("shopId", &ShopManagementClass::shopId)}; }
};
