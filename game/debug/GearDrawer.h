#pragma once
// Testers' drawer of every gear on the battle UI: a scroll list of slots,
// each holding a fresh board gear that can be dragged onto a peg, after
// which the slot fills again. It checks the tester gate itself and is set up
// once, when the gate is open at its start or opens later. Built only with
// the debug tools.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/event/Event.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/battle/board/IGearHolder.h"

class GearController;
class ScriptableGear;

namespace Cheats {

class GearSlotCheat final : public engine::Behaviour, public IGearHolder {
 public:
  GearController* Gear = nullptr;
  const ScriptableGear* Settings = nullptr;

  // Makes the slot's anchor under `gearsHolder` and a first gear under `parent`.
  void Initialize(const ScriptableGear& gear, engine::GameObject& gearsHolder, engine::Transform* parent);
  // A level-1, rank-1 board gear of the slot's definition, waiting in the slot.
  void SpawnGear(engine::Transform* parent);
  // The anchor follows the slot on screen, so a waiting gear follows the list.
  void UpdateTargetPosition();

  // IGearHolder
  engine::GameObject& HolderObject() const override { return GetGameObject(); }
  float DefaultRotation() const override { return 0; }
  float ScaleMultiplier() const override { return 1.5f; }
  bool CanBeUsedInSwaps() const override { return false; }
  void AddGear(GearController* gear) override;
  // The waiting gear taken out (onto the board): a fresh one takes its place.
  void RemoveGear(GearController* gear) override;

 protected:
  void Update() override { UpdateTargetPosition(); }
  void OnDestroy() override;

 private:
  engine::Ref<engine::GameObject> _gearHolder;
  engine::Ref<engine::Transform> _targetRestingPosition;
  bool _closing = false;
};

class GearShopCheat final : public engine::Behaviour {
 public:
  // Authored.
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::RectTransform> _root;
  engine::Vector2 _openPosition, _closePosition;
  engine::Prefab _slotPrefab;  // a GearSlotCheat
  engine::Ref<engine::ScrollRect> _scrollRect;

  static constexpr float kSlideSeconds = 0.25f;

  // Sets the drawer up once: its slots and its button.
  void Init();
  // One entry per listed gear: the gears with a rarity and a board template,
  // and the core gears, as far as this build can make them on the board; a
  // gear kept out of cheats keeps an empty entry.
  void SpawnGears();
  static bool HasBoardTemplate(const ScriptableGear& gear);
  // Slides the drawer open or closed.
  void OnOpenScroll();

  const std::vector<engine::Ref<GearSlotCheat>>& Slots() const { return _slots; }
  bool Opened() const { return _opened; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<engine::Ref<GearSlotCheat>> _slots;
  engine::Ref<engine::GameObject> _gearHolder;
  bool _opened = false;
  bool _initialized = false;
  engine::Subscription _click, _accessGranted;
  engine::Tween _slide;
};

}  // namespace Cheats
