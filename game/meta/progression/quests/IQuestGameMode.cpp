/*
 * Holds the installed lookup function and calls it afresh for each request, caching no mode.
 */
#include "game/meta/progression/quests/IQuestGameMode.h"

namespace {
constinit IQuestGameMode::Lookup questGameModeLookup = nullptr;
}  // namespace

void IQuestGameMode::SetLookup(Lookup lookup) { questGameModeLookup = lookup; }

IQuestGameMode* IQuestGameMode::Current() { return questGameModeLookup ? questGameModeLookup() : nullptr; }
