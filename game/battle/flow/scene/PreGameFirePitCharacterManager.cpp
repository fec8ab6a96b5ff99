/*
 * Awake claims the single live slot, Start listens to the deck, and each deck change runs Refresh,
 * which destroys the old copies and builds new ones. Spawn makes a display copy of a troop and
 * leaves it at the camp's centre; Sort then orders the copies by drawn height and moves them to
 * the stand points. Heights come from the shared sprite table, so it must be filled before Refresh
 * for the order to mean anything.
 */
#include "game/battle/flow/scene/PreGameFirePitCharacterManager.h"

#include <algorithm>
#include <limits>

#include "engine/anim/Animator.h"
#include "engine/core/Templates.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/flow/BattleStreams.h"
#include "game/battle/troops/ScriptableTroop.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/collection/GearService.h"
#include "game/meta/collection/views/DeckBuildingScreen.h"

namespace {
engine::Ref<PreGameFirePitCharacterManager>& Occupant() {
  static engine::Ref<PreGameFirePitCharacterManager> instance;
  return instance;
}
}  // namespace

PreGameFirePitCharacterManager* PreGameFirePitCharacterManager::Instance() { return Occupant().Get(); }

std::map<std::string, PreGameFirePitCharacterManager::SpriteSize>& PreGameFirePitCharacterManager::SpriteSizes() {
  static std::map<std::string, SpriteSize> sizes;
  return sizes;
}

void PreGameFirePitCharacterManager::Awake() {
  // A second camp removes itself without a word.
  if (Instance() && Instance() != this) {
    engine::Object::Destroy(&GetGameObject());
    return;
  }
  Occupant() = this;
  // Only the live camp: a destroyed one answers nothing until it is freed.
  _menuScenery = Items::DeckBuildingScreen::MenuSceneryShown().Subscribe([this](bool show) {
    if (Instance() == this) SetEnableChildren(show);
  });
}

void PreGameFirePitCharacterManager::OnDestroy() {
  // A second camp being destroyed must leave the live one's slot alone.
  if (Instance() == this) Occupant().Reset();
}

void PreGameFirePitCharacterManager::Start() {
  // The display follows the deck: each equip, unequip or swap rebuilds it once.
  if (auto* gears = ContextLookup::Find<GearService>(); gears && gears->IsInitialized()) {
    GearDeckbuilding& deck = gears->Deckbuilding();
    _deckChanges[0] = deck.onEquip.Subscribe([this](EquipEvent) { Refresh(); });
    _deckChanges[1] = deck.onUnequip.Subscribe([this](EquipEvent) { Refresh(); });
    _deckChanges[2] = deck.onSwap.Subscribe([this](EquipEvent, EquipEvent) { Refresh(); });
  }
  // Builds the first display; without a ready gear service no deck change will rebuild it.
  Refresh();
}

void PreGameFirePitCharacterManager::SetEnableChildren(bool enable) {
  for (engine::Transform* child : GetTransform().Children()) child->GetGameObject().SetActive(enable);
}

void PreGameFirePitCharacterManager::Refresh() {
  for (const auto& copy : spawnedObjects)
    if (copy) engine::Object::Destroy(copy.Get());
  spawnedObjects.clear();
  // Without a deck source the camp is left empty; a troop listed twice gets two copies.
  if (deckTroops)
    for (const ScriptableTroop* troop : deckTroops())
      if (troop && !troop->HideFromFirePit) Spawn(*troop);
  Sort();
}

void PreGameFirePitCharacterManager::Spawn(const ScriptableTroop& troop) {
  if (!troop.troopController) return;
  // Built under an inactive holder, so no part of the unit wakes: stripped to
  // its looks, then shown.
  engine::GameObject* holder = engine::GameObject::Create("FirePitCopy", &GetTransform());
  holder->SetActive(false);
  engine::GameObject* copy = engine::Instantiate(troop.troopController, &holder->GetTransform());
  if (!copy) {
    engine::Object::Destroy(holder);
    return;
  }
  std::vector<engine::GameObject*> parts{copy};
  // The list grows while it is walked, which reaches every level below the copy; an index survives
  // the growth where an iterator would not.
  for (size_t i = 0; i < parts.size(); ++i) {
    for (const auto& component : parts[i]->Components()) {
      engine::Component* c = component.get();
      if (dynamic_cast<engine::Animator*>(c) || dynamic_cast<engine::SpriteRenderer*>(c) ||
          dynamic_cast<engine::Transform*>(c))
        continue;
      engine::Object::Destroy(c);
    }
    for (engine::Transform* child : parts[i]->GetTransform().Children()) parts.push_back(&child->GetGameObject());
  }
  // Leaving the inactive holder is what wakes the copy, so this comes after the stripping and
  // before the holder is destroyed, which would take the copy along.
  copy->GetTransform().SetParent(&GetTransform(), false);
  copy->GetTransform().SetLocalPosition({0, 0, 0});
  copy->GetTransform().SetLocalEulerAngles({0, 0, 0});
  engine::Object::Destroy(holder);
  if (auto* animator = copy->GetComponentInChildren<engine::Animator>(true)) {
    // The copies do not move in step; the tower of skulls stands still.
    if (troop.scriptableGear == ItemNames::GearTowerOfSkulls) animator->SetEnabled(false);
    else animator->Advance(BattleStreams::Range(BattleStreams::Stream::Effects, 0, 2));
  }
  spawnedObjects.emplace_back(copy);
}

void PreGameFirePitCharacterManager::Sort() {
  // Stable, so equal heights keep deck order: 1.2, 2.5, 1.2 becomes 2.5 and then the two 1.2 in
  // their old order.
  std::stable_sort(spawnedObjects.begin(), spawnedObjects.end(), [](const auto& a, const auto& b) {
    return GetVisibleHeight(a.Get()) > GetVisibleHeight(b.Get());
  });
  // Copies beyond the last stand point stay at the camp's centre.
  for (size_t i = 0; i < spawnedObjects.size() && i < _allSpawns.size(); ++i) {
    if (!spawnedObjects[i] || !_allSpawns[i]) continue;
    engine::Transform& t = spawnedObjects[i]->GetTransform();
    t.SetParent(_allSpawns[i].Get(), false);
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalEulerAngles({0, 0, 0});
  }
}

float PreGameFirePitCharacterManager::GetVisibleHeight(const engine::GameObject* root) {
  if (!root) return 0;
  float low = std::numeric_limits<float>::max();
  float high = std::numeric_limits<float>::lowest();
  for (const engine::SpriteRenderer* renderer : root->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
    auto size = SpriteSizes().find(renderer->sprite);
    if (renderer->sprite.empty() || size == SpriteSizes().end()) continue;
    const engine::Transform& t = renderer->GetTransform();
    // Sprites are centred, so half goes each way: height 2 at y 1 covers 0 to 2, and with another
    // of height 1 at y 2.5 the whole span is 3.
    const float half = size->second.height * t.LossyScale().y / 2;
    low = std::min(low, t.Position().y - half);
    high = std::max(high, t.Position().y + half);
  }
  // Without a known sprite both bounds keep their start values, high below low.
  return high < low ? 0.0f : high - low;
}

void PreGameFirePitCharacterManager::LateUpdate() {
  for (const Reflection& pair : _reflections) {
    if (!pair.left || !pair.right) continue;
    engine::Vector3 at = pair.left->LocalPosition();
    // Left at -3 puts right at 3, each within its own parent; the right object's own position is
    // overwritten every frame.
    at.x = -at.x;
    pair.right->SetLocalPosition(at);
  }
}
