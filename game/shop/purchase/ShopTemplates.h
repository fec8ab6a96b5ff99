#pragma once
// The shop's templates, registered by resource path: the confirmation and
// get-more-gems popups of the view service ("Views/PopUps/<Type>"), the pack
// button ("Views/Shop/PackButton"), the shop screen ("Views/Shop/IAPShop",
// its sections and packs from the shop's products) and the popups of the
// popup system that the store shows (the failure warning, the processing popup, the info bubble).
#include <vector>

#include "engine/core/Templates.h"
#include "game/ui/screens/PopupTemplate.h"

class ShopProducts;

namespace ShopTemplates {

inline constexpr const char* kPackButton = "Views/Shop/PackButton";
inline constexpr const char* kShopScreen = "Views/Shop/IAPShop";

void RegisterAll();
// The shop screen with one section per product section, one pack per product.
engine::Prefab ShopScreen(const ShopProducts& products);
// For the popup system's dictionary.
std::vector<PopupTemplate> Popups();

}  // namespace ShopTemplates
