#pragma once
// A remote-configuration record, or its defaults where the game runs without
// the service (headless battles, tests): a context without it counts as none. The defaults object is mutable because
// some records keep state (the rewarded offers keep their pacing on theirs).
#include "game/kernel/ContextLookup.h"
#include "game/core/config/RemoteConfigService.h"

template <class T>
T& RemoteConfigOrDefaults() {
  static T defaults;
  auto* remote = ContextLookup::Find<RemoteConfigService>();
  return remote ? remote->GetRemoteConfiguration<T>() : defaults;
}
