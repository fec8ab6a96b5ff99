#include "game/meta/collection/views/CollectionViews.h"

#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/CollectionRecords.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/collection/GearService.h"
#include "game/meta/collection/GearSystem.h"
#include "game/ui/screens/TabsController.h"

namespace Items::CollectionViews {

GearService* Service() { return ContextLookup::Find<GearService>(); }

const GearCurves& Curves() {
  if (GearService* service = Service()) return service->UpgradeSystem();
  static const GearCurves builtIn(GearSystem::CurrentInfos());
  return builtIn;
}

TabsController* MenuTabs() {
  auto* tabs = engine::Object::FindObjectOfType<TabsController>();
  return tabs && tabs->IsActiveAndEnabled() ? tabs : nullptr;
}

bool IsGxpMode() { return RemoteConfigOrDefaults<GearGxpUpgradeSystem>().Activate; }

bool ShowsFactions() { return !IsGxpMode() || RemoteConfigOrDefaults<GearGxpUpgradeSystem>().FactionIcons; }

}  // namespace Items::CollectionViews
