#pragma once
// The shop's remote-configuration records, or their defaults where the game
// runs without a context (headless battles, tests). The defaults object is
// mutable because the rewarded offers keep their pacing on the record.
#include "game/app/context/BaseGameContext.h"
#include "game/core/config/RemoteConfigService.h"

template <class T>
T& ShopRecord() {
  static T defaults;
  auto* remote = BaseGameContext::Get<RemoteConfigService>();
  return remote ? remote->GetRemoteConfiguration<T>() : defaults;
}
