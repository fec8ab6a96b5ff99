#pragma once
// The authored figures of the in-battle shop's templates (the regular and
// the premium shop), read from "Board/Shop/ShopTemplates.json":
//   {"Templates": [{"Name": "Regular", "isPremiumShop": false, "rerollCost": 10,
//                   "uninteractableDuration": 0.5, "slotCount": 3, "premiumIncomeGear": "GearCoin"}]}
// An unreadable asset, a missing template or a bad figure is logged and the
// shop's own constructor value stands in, so a shop can always be built.
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "engine/json/Json.h"

class PurchaseShopController;
namespace engine {
class Camera;
}

struct ShopTemplate {
  std::string Name;
  bool isPremiumShop = false;
  int32_t rerollCost = 10;              // coins per paid reroll; never negative
  float uninteractableDuration = 0.5f;  // s before the shop first takes input; never negative
  int32_t slotCount = 3;                // offer slots in a row; at least 1
  std::string premiumIncomeGear;        // definition id of the gear dropped as a premium income gem gear

  static ShopTemplate Load(const std::string& name, const std::string& resourcePath = "Board/Shop/ShopTemplates");
  // The template `name` of an asset's text (none: unreadable), named `resourcePath` in the log.
  static ShopTemplate Read(const std::optional<std::string>& text, const std::string& name,
                           const std::string& resourcePath);
  // Gives the shop this template's figures.
  void ApplyTo(PurchaseShopController& shop) const;
  // A shop object with these figures and `slotCount` slots as its children,
  // in a row 2 apart at the height `SlotsY`, each with its price below it,
  // and its fight (right) and reroll (left) buttons at `ControlsY` on the
  // shop's world canvas, seen through `worldCamera` (without one, nothing of
  // the canvas is drawn or hit, as headless).
  PurchaseShopController* Build(const std::string& objectName, engine::Camera* worldCamera = nullptr) const;

  // Where the shop stands in the played battle's world, above the board.
  static constexpr float SlotsY = 11.6f;
  static constexpr float ControlsY = 13.8f;

  static constexpr auto Fields() {
    using T = ShopTemplate;
    using engine::json::Field;
    return std::tuple{Field("Name", &T::Name), Field("isPremiumShop", &T::isPremiumShop),
                      Field("rerollCost", &T::rerollCost), Field("uninteractableDuration", &T::uninteractableDuration),
                      Field("slotCount", &T::slotCount), Field("premiumIncomeGear", &T::premiumIncomeGear)};
  }
};
