/*
 * Chooses the logger on every call, so a reference taken before a context exists stays on the
 * fallback.
 */
#include "game/core/ads/AdsLogger.h"

#include "game/kernel/BaseGameContext.h"

Interfaces::ILogger& AdsLogger() {
  static EngineLogger fallback;
  BaseGameContext* context = BaseGameContext::Instance();
  return context ? context->Logger() : fallback;
}
