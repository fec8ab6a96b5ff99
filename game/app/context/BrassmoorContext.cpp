#include "game/app/context/BrassmoorContext.h"

engine::Task<> BrassmoorContext::PostInitializeAsync() {
  co_await BaseGameContext::PostInitializeAsync();
  Logger().Log("PostInitializeAsync", "BrassmoorContext");
}
