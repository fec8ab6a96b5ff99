/*
 * Defines the keys that posters and subscribers of the notification bus share, split into two
 * namespaces. Being inline, each event is one object in the whole program, so its address is the
 * same in every source file that includes the table. NotificationService depends on that, since it
 * looks subscribers up by address and uses the name only as the tag in the payload.
 */
#pragma once
// The game's event tables. `NotificationGameplay::WaveStarted` and
// `NotificationMeta::GameStarted` share the name "GameStarted", and
// `NotificationGameplay::GearUnlocked` and `NotificationMeta::NewGearUnlocked`
// share "GearUnlocked": each pair stays two events.
#include "game/core/events/NotificationEvent.h"

namespace NotificationGameplay {
// The text differs from the identifier, so a callback that reads only the payload's tag cannot
// tell this event from NotificationMeta::GameStarted. A global callback can, by comparing the
// address of the event it receives.
inline const NotificationEvent WaveStarted{"GameStarted"};
inline const NotificationEvent GameEnded{"GameEnded"};
inline const NotificationEvent GameWon{"GameWon"};
inline const NotificationEvent GameLost{"GameLost"};
inline const NotificationEvent GameQuit{"GameQuit"};
inline const NotificationEvent TookDamage{"TookDamage"};
inline const NotificationEvent EntityKilled{"EntityKilled"};
inline const NotificationEvent EntitySpawned{"EntitySpawned"};
inline const NotificationEvent CollectableEarned{"CollectableEarned"};
inline const NotificationEvent CollectableSpent{"CollectableSpent"};
inline const NotificationEvent GearMerged{"GearMerged"};
inline const NotificationEvent GearPlaced{"GearPlaced"};
inline const NotificationEvent GearUnlocked{"GearUnlocked"};
inline const NotificationEvent ShopReRolled{"ShopReRolled"};
inline const NotificationEvent StarEarned{"StarEarned"};
inline const NotificationEvent WaveFinished{"WaveFinished"};
inline const NotificationEvent Revive{"Revive"};
}  // namespace NotificationGameplay

namespace NotificationMeta {
inline const NotificationEvent AppLaunched{"AppLaunched"};
inline const NotificationEvent AppPaused{"AppPaused"};
inline const NotificationEvent AppFocused{"AppFocused"};
inline const NotificationEvent AppClosed{"AppClosed"};
inline const NotificationEvent GameStarted{"GameStarted"};
inline const NotificationEvent GameExit{"GameExit"};
inline const NotificationEvent RVWatched{"RVWatched"};
inline const NotificationEvent BoughtSkillTreeUpgrade{"BoughtSkillTreeUpgrade"};
inline const NotificationEvent FreebieClaimed{"FreebieClaimed"};
inline const NotificationEvent GearSummoned{"GearSummoned"};
// Subscribing here does not deliver posts of NotificationGameplay::GearUnlocked, although Equals
// reports the two as equal.
inline const NotificationEvent NewGearUnlocked{"GearUnlocked"};
inline const NotificationEvent ActivateBlessing{"ActivateBlessing"};
inline const NotificationEvent MissionCompleted{"MissionCompleted"};
inline const NotificationEvent GearLevelUp{"GearLevelUp"};
inline const NotificationEvent GearRankUp{"GearRankUp"};
inline const NotificationEvent GearSacrifice{"GearSacrifice"};
}  // namespace NotificationMeta
