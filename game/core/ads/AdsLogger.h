#pragma once
// The logger of the ad services: the context's, or the engine's log when no
// context exists (the rules are read before one, in tests and tools).
#include "game/kernel/Logger.h"

Interfaces::ILogger& AdsLogger();
