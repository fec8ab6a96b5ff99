#pragma once
// A remote-configuration record, or its defaults where the game runs without
// the service (headless battles, tests). The defaults object is mutable because
// some records keep state (the rewarded offers keep their pacing on theirs).
#include "game/app/context/BaseGameContext.h"
#include "game/core/config/RemoteConfigService.h"

template <class T>
T& RemoteConfigOrDefaults() {
  static T defaults;
  // A context without the service (the headless battle's balancing context) counts as no service.
  BaseGameContext* context = BaseGameContext::Instance();
  auto* remote = context ? context->Registry().FindService<RemoteConfigService>() : nullptr;
  return remote ? remote->GetRemoteConfiguration<T>() : defaults;
}
