#include "game/liveops/features/NonConsumableCondition.h"

#include "game/liveops/commerce/NonConsumablesHelper.h"
#include "game/liveops/features/Feature.h"

bool NonConsumableCondition::CanUse() {
  if (!_initialized) {
    const IFeature* feature = NonConsumablesHelper::GetActiveFeature(_featureId);
    if (!feature) return true;
    for (ItemToQuantity& entry : feature->GetAllFeatureItems())
      if (NonConsumablesHelper::IsItemNonConsumable(entry.item ? &*entry.item : nullptr))
        _nonConsumables.push_back(std::move(entry));
    _initialized = true;
  }
  // Nothing to own: no need to ask the host (which may not be linked yet).
  return _nonConsumables.empty() || !NonConsumablesHelper::HasItemPurchased(&_nonConsumables);
}
