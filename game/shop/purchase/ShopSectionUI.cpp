/*
 * Gives a section's first product container, or null without one.
 */
#include "game/shop/purchase/ShopSectionUI.h"

engine::Transform* ShopSectionUI::GetFirstProductContainer() const {
  return ProductContainers.empty() ? nullptr : ProductContainers.front().Get();
}
