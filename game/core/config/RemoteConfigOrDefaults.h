#pragma once
// A remote-configuration record, or its defaults where the game runs without
// the service (headless battles, tests). The defaults object is mutable because
// some records keep state (the rewarded offers keep their pacing on theirs).
#include "game/app/context/BaseGameContext.h"
#include "game/core/config/RemoteConfigService.h"

template <class T>
T& RemoteConfigOrDefaults() {
  static T defaults;
  auto* remote = BaseGameContext::Get<RemoteConfigService>();
  return remote ? remote->GetRemoteConfiguration<T>() : defaults;
}
