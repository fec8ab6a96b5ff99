#pragma once
// The chapter mode's battle set-up from the player's records: the level of
// the current chapter the battle progress plays, the level's fights with the
// mini-boss schedule's answer, and their power against the player's deck.
// The main scene runs it; the simulator sets its battles up itself.
#include <string>
#include <vector>

#include "game/battle/flow/ScriptableLevel.h"

class GameProgressManager;

namespace ChapterBattle {

// The level asset at a resource path ("Battle/Levels/Authored/Level_16"),
// loaded once with the authored troops and kept for the process (the battle
// progress points at it); null (logged) when it is missing or unreadable.
const ScriptableLevel* Level(const std::string& path);

// The current chapter's levels (unreadable ones left out); empty without a chapter.
std::vector<const ScriptableLevel*> CurrentChapterLevels();

// Picks the level from the current chapter, the level counter and the
// tutorial skip.
void SetLevel(GameProgressManager& progress);
// The fights of the picked level, powered against the deck.
void GenerateFight(GameProgressManager& progress);
// The fights' power again, against the deck as it is now.
void RecalculateFightPower(GameProgressManager& progress);

// The battle power of the player's deck: the loadout's deck gears summed.
double DeckPower();

}  // namespace ChapterBattle
