#pragma once
// The option-view template (a registered template path) shown for each way
// of getting a missing item.
#include <map>
#include <string>

#include "engine/json/Json.h"
#include "game/items/currencies/CurrencySO.h"

struct GetItemSO {
  static constexpr const char* kAssetPath = "Items/GetItemSettings.json";
  std::map<GetMoreOption, std::string> Options;

  static GetItemSO LoadAsset(const std::string& path = kAssetPath);
  static constexpr auto Fields() { return std::tuple{engine::json::Field("Options", &GetItemSO::Options)}; }
};
