/*
 * Holds the one process-wide lookup; Find calls it anew each time and yields null before
 * registration.
 */
#include "game/core/settings/IWorldSettings.h"

namespace {
constinit IWorldSettings::Lookup worldSettingsLookup = nullptr;
}  // namespace

void IWorldSettings::SetLookup(Lookup lookup) { worldSettingsLookup = lookup; }

IWorldSettings* IWorldSettings::Find() { return worldSettingsLookup ? worldSettingsLookup() : nullptr; }
