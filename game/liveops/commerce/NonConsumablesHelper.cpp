#include "game/liveops/commerce/NonConsumablesHelper.h"

#include "engine/loop/Player.h"

namespace NonConsumablesHelper {
namespace {

std::function<bool(const Offers::Item&)>& Lookup() {
  static std::function<bool(const Offers::Item&)> lookup;
  return lookup;
}

[[maybe_unused]] const bool hooked = [] {
  engine::AddResetHook([] { Lookup() = nullptr; });
  return true;
}();

}  // namespace

void LinkItemLookup(std::function<bool(const Offers::Item&)> isItemNonConsumable) {
  Lookup() = std::move(isItemNonConsumable);
}

bool IsItemNonConsumable(const Offers::Item* item) { return item && Lookup() && Lookup()(*item); }

}  // namespace NonConsumablesHelper
