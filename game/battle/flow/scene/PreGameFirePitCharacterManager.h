#pragma once
// The camp before a battle: one copy of each troop the current deck would
// spawn, standing around the fire, tallest on the first stand points. The
// copies keep only their looks and their idle animation: they are made from
// the troop's template for display alone and never become units, so they
// never join a side. Decorative objects on the left are mirrored on the right.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/event/Event.h"

class ScriptableTroop;

class PreGameFirePitCharacterManager final : public engine::Behaviour {
 public:
  struct Reflection {
    engine::Ref<engine::Transform> left;
    engine::Ref<engine::Transform> right;
  };
  // The drawn size of a sprite in world units (at scale 1, centred on its
  // object): the engine draws no art, so heights come from this table.
  struct SpriteSize {
    float width = 0;
    float height = 0;
  };
  using DeckTroops = std::function<std::vector<const ScriptableTroop*>()>;

  // Set by the scene.
  std::vector<engine::Ref<engine::Transform>> _allSpawns;
  std::vector<Reflection> _reflections;
  // The troops of the current deck in slot order, empty slots and gears
  // without a troop left out.
  DeckTroops deckTroops;

  static PreGameFirePitCharacterManager* Instance();
  // Rebuilds the display from the current deck.
  void Refresh();
  void SetEnable(bool enable) { GetGameObject().SetActive(enable); }
  void SetEnableChildren(bool enable);
  const std::vector<engine::Ref<engine::GameObject>>& SpawnedObjects() const { return spawnedObjects; }

  // How tall the sprites under `root` are drawn, along world up; 0 without any.
  static float GetVisibleHeight(const engine::GameObject* root);
  static std::map<std::string, SpriteSize>& SpriteSizes();

 protected:
  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void Spawn(const ScriptableTroop& troop);
  void Sort();

  std::vector<engine::Ref<engine::GameObject>> spawnedObjects;
  engine::Subscription _deckChanges[3];  // the game's deck: equip, unequip, swap
  engine::Subscription _menuScenery;     // the deck tab covering the camp
};
