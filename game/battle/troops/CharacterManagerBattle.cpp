/*
 * Forwards each call to the manager of one side, or to the battle statistics for base damage and
 * coins. Both are looked up again on every call and nothing is cached here, so a scene change
 * leaves no stale pointer behind. When the target is missing, commands do nothing and queries
 * return an empty list, null, zero or a default value.
 */
#include "game/battle/troops/CharacterManagerBattle.h"

#include "engine/render/Camera.h"
#include "game/battle/flow/GameWorldStatsManager.h"
#include "game/battle/flow/scene/CharacterManager.h"
#include "game/battle/troops/TroopController.h"

namespace {
// Static because AllCharacters returns a reference, which would dangle if it were bound to a local
// vector.
const std::vector<TroopController*>& NoTroops() {
  static const std::vector<TroopController*> none;
  return none;
}
}  // namespace

bool CharacterManagerBattle::Present() { return CharacterManagerContainer::Instance() != nullptr; }

// The flag is absolute, not relative to the asking troop: true means the ally manager whoever
// calls. The casts give both branches one pointer type.
CharacterManager* CharacterManagerBattle::Side(bool allySide) {
  CharacterManagerContainer* sides = CharacterManagerContainer::Instance();
  if (!sides) return nullptr;
  return allySide ? static_cast<CharacterManager*>(sides->GetAllyManager())
                  : static_cast<CharacterManager*>(sides->GetEnemyManager());
}

// This is the manager's live list, not a copy, so adding or removing troops while looping over it
// can invalidate the loop.
const std::vector<TroopController*>& CharacterManagerBattle::AllCharacters(bool allySide) const {
  CharacterManager* side = Side(allySide);
  return side ? side->AllCharacters : NoTroops();
}

// The side comes from the troop itself here, whereas RegisterTroop and UnregisterTroop trust the
// caller's flag.
void CharacterManagerBattle::AddCharacterToList(TroopController& troop) {
  if (CharacterManager* side = Side(troop.IsAlly)) side->AddCharacterToList(&troop);
}
void CharacterManagerBattle::RegisterTroop(TroopController& troop, bool allySide) {
  if (CharacterManager* side = Side(allySide)) side->RegisterTroop(&troop);
}
void CharacterManagerBattle::UnregisterTroop(TroopController& troop, bool allySide) {
  if (CharacterManager* side = Side(allySide)) side->UnregisterTroop(&troop);
}
// Without a side the handler is discarded, not queued, so subscribing before the container exists
// yields no kill notices later.
engine::Subscription CharacterManagerBattle::SubscribeKilled(bool allySide,
                                                             std::function<void(TroopController*)> handler) {
  CharacterManager* side = Side(allySide);
  return side ? side->OnCharacterKilled.Subscribe(std::move(handler)) : engine::Subscription();
}

TroopController* CharacterManagerBattle::GetNearest(bool allySide, engine::Vector2 position, TroopMobility mobility,
                                                    bool allowTargetingBehind, const TroopController* troopToIgnore,
                                                    bool allowFrozen) {
  CharacterManager* side = Side(allySide);
  // The manager takes mobility after troopToIgnore, unlike this method's own order.
  return side ? side->GetNearest(position, allowTargetingBehind, troopToIgnore, mobility, allowFrozen) : nullptr;
}

TroopController* CharacterManagerBattle::GetFurthestForward(bool allySide, engine::Vector2 position,
                                                            TroopMobility mobility, bool allowTargetingBehind,
                                                            const TroopController* troopToIgnore, bool allowFrozen) {
  CharacterManager* side = Side(allySide);
  return side ? side->GetFurthestForward(position, allowTargetingBehind, troopToIgnore, mobility, allowFrozen)
              : nullptr;
}

// Zero can also mean that there is no enemy manager.
int32_t CharacterManagerBattle::PendingEnemySpawns() const {
  auto* sides = CharacterManagerContainer::Instance();
  EnemyManager* enemies = sides ? sides->GetEnemyManager() : nullptr;
  return enemies ? enemies->NumSpawnsRemaining() : 0;
}

engine::Vector2 CharacterManagerBattle::YSpawnRange(bool allySide) const {
  CharacterManager* side = Side(allySide);
  return side ? side->YSpawnRange() : engine::Vector2{};
}

engine::Vector2 CharacterManagerBattle::SpawnPosition(bool allySide) const {
  CharacterManager* side = Side(allySide);
  return side ? side->GetSpawnPosition() : engine::Vector2{};
}

void CharacterManagerBattle::TakeBaseDamage(int32_t damage) {
  if (auto* stats = GameWorldStatsManager::Instance()) stats->TakeDamage(damage);
}

void CharacterManagerBattle::CollectCoins(engine::Vector3 worldPosition, int32_t value) {
  auto* stats = GameWorldStatsManager::Instance();
  if (!stats) return;
  engine::Camera* camera = engine::Camera::main();
  // Without a camera the world position passes through unconverted: (3, 2, 5) is collected at {3,
  // 2}.
  engine::Vector3 screen = camera ? camera->WorldToScreenPoint(worldPosition) : worldPosition;
  stats->CollectCoins({screen.x, screen.y}, value);
}
