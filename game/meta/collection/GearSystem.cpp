/*
 * Looks up the gear service on demand; until that service is initialised, the table comes from
 * settings loaded once and kept in a static.
 */
#include "game/meta/collection/GearSystem.h"

#include "game/kernel/ContextLookup.h"
#include "game/meta/collection/GearService.h"

namespace GearSystem {

IGearSystem* Value() { return ContextLookup::Find<GearService>(); }

const DeckbuildingInfos& CurrentInfos() {
  if (const auto* service = ContextLookup::Find<GearService>(); service && service->IsInitialized())
    return service->Infos();
  static const GearSystemSO builtIn = GearSystemSO::Load({});
  return builtIn.Infos;
}

}  // namespace GearSystem
