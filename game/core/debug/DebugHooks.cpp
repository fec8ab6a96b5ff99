/*
 * Keeps one process-wide hook table, constant-initialised so that early code can fill it.
 */
#include "game/core/debug/DebugHooks.h"

namespace {
constinit DebugHooks installedDebugHooks;
}  // namespace

DebugHooks& DebugHooks::Installed() { return installedDebugHooks; }
