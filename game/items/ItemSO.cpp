/*
 * Supplies the parts of item definitions and runtime items that need other services: translated
 * texts, the log, and the icon flight, which is handed to whichever flying-currency service the
 * context holds.
 */
#include "game/items/ItemSO.h"

#include "engine/log/Log.h"
#include "game/core/localization/Localization.h"
#include "game/kernel/ContextLookup.h"
#include "game/items/IFlyingCurrency.h"

std::string ItemSO::Name() const { return Orvane::Distribution::Localization::GetTranslation(NameKey); }

std::string ItemSO::LocalizedDescription() const {
  std::string text = Orvane::Distribution::Localization::GetTranslation(DescriptionKey);
  return text.empty() ? "test" : text;
}

void ItemSO::WarnUnknown(const char* what, const std::string& id) const {
  engine::Log::Warning("Item " + std::string(engine::json::EnumToString(Id)) + " names the unknown " + what + " " + id +
                       ".");
}

namespace Items {

// `Id()` reads through `Settings()`, so once a service is found the item must have a definition.
void Item::Animate(int32_t amount, engine::Vector2 screenPosition, const RewardOptionList& options) {
  if (IFlyingCurrency* flying = ContextLookup::Find<IFlyingCurrency>())
    flying->BurstCurrency(amount, screenPosition, Id(), options);
}

}  // namespace Items
