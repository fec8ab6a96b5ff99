#pragma once
// Where the player stands in the battle, as the layers below the battle ask
// it: the level played and its boss fight. The battle's progress manager
// implements it and registers how it is found when it wakes; without one
// there is no level and no boss fight.
#include <optional>
#include <string>

class IGameProgressManager {
 public:
  virtual ~IGameProgressManager() = default;
  // The level played carries a tutorial-skip text.
  virtual bool LevelSkipsTutorial() const = 0;
  // The head sprite of the boss of the battle's first boss fight; none while
  // the battle has no boss fight.
  virtual std::optional<std::string> EliteFightHeadSprite() const = 0;

  // The scene's progress manager, or null. A function, so that a destroyed
  // manager reads as absent at once.
  using Lookup = IGameProgressManager* (*)();
  static void SetLookup(Lookup lookup);
  static IGameProgressManager* Find();
};
