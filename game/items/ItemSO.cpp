#include "game/items/ItemSO.h"

#include "game/app/context/BaseGameContext.h"
#include "game/core/localization/Localization.h"
#include "game/items/IFlyingCurrency.h"

std::string ItemSO::Name() const { return Orvane::Distribution::Localization::GetTranslation(NameKey); }

std::string ItemSO::LocalizedDescription() const {
  std::string text = Orvane::Distribution::Localization::GetTranslation(DescriptionKey);
  return text.empty() ? "test" : text;
}

namespace Items {

void Item::Animate(int32_t amount, engine::Vector2 screenPosition, const RewardOptionList& options) {
  if (IFlyingCurrency* flying = FlyingCurrency::Find()) flying->BurstCurrency(amount, screenPosition, Id(), options);
}

}  // namespace Items

namespace FlyingCurrency {

IFlyingCurrency* Find() {
  BaseGameContext* context = BaseGameContext::Instance();
  if (!context) return nullptr;
  auto found = context->Registry().GetServicesOfType<IFlyingCurrency>();
  return found.empty() ? nullptr : found.front();
}

}  // namespace FlyingCurrency
