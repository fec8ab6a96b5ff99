/*
 * Calls Reset on the two pacing records, then on the loadout's gear pool; without a loadout
 * service only the records are reset.
 */
#include "game/battle/shop/ShopBattleStart.h"

#include "game/battle/shop/PlayerLoadoutService.h"
#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/BoardRecords.h"

namespace ShopBattleStart {

void Reset() {
  RemoteConfigOrDefaults<ABTestingGetAllGearsRVConfig>().Reset();
  RemoteConfigOrDefaults<ABTestingGetBestGearRVConfig>().Reset();
  if (PlayerLoadoutService* service = PlayerLoadoutServiceExtensions::GetPlayerLoadoutService())
    service->ResetGearShopPool();
}

}  // namespace ShopBattleStart
