#pragma once
// The game mode a battle is played in, as the quests see it. The battle's
// game modes are ones, and the battle installs how the current one is found
// before any code of the game runs; without one a won battle advances the
// plain "levels won" goals only.
#include <cstdint>

class NotificationEventData;

class IQuestGameMode {
 public:
  virtual ~IQuestGameMode() = default;
  // The quest subtype a won battle advances, from the battle's payload.
  virtual int32_t GetAddQuestGoalProgressSubType(const NotificationEventData& data) = 0;

  // The current mode, or null. A plain function pointer, constant-initialised,
  // so that an installer running at static initialisation finds it set up.
  using Lookup = IQuestGameMode* (*)();
  static void SetLookup(Lookup lookup);
  static IQuestGameMode* Current();
};
