/*
 * Answers the board's questions about the running battle and carries out its spawns and payments.
 * Nothing is cached: each call looks up the managers it needs at that moment, and a missing one
 * gives a neutral answer such as 0, null or an empty list. The board can therefore ask before the
 * battle scene is complete. Spawn is the main path, turning a request into a spell object, a
 * bullet or an allied troop and then announcing it.
 */
#include "game/battle/flow/BattleBoardContext.h"

#include "engine/core/Templates.h"
#include "engine/log/Log.h"
#include "game/battle/flow/DifficultySettings.h"
#include "game/battle/flow/GameProgressManager.h"
#include "game/battle/flow/GameWorldStatsManager.h"
#include "game/battle/flow/Gameplay.h"
#include "game/battle/flow/scene/CameraManager2D.h"
#include "game/battle/flow/scene/CharacterManager.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopHealthController.h"
#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/events/NotificationEvents.h"
#include "game/core/events/NotificationService.h"
#include "game/shop/BlessingsManager.h"

namespace {

AllyManager* Allies() {
  CharacterManagerContainer* sides = CharacterManagerContainer::Instance();
  return sides ? sides->GetAllyManager() : nullptr;
}

}  // namespace

// Copies the level's grids, puzzle choice and spinner count; with no level on, the setup keeps its
// defaults.
BoardLevelSetup BattleBoardContext::CurrentLevel() const {
  BoardLevelSetup setup;
  GameProgressManager* progress = GameProgressManager::Instance();
  if (!progress || !progress->LevelOn) return setup;
  const ScriptableLevel& level = *progress->LevelOn;
  setup.CustomLevelGrids = level.CustomLevelGrids;
  setup.PuzzleConfiguration = static_cast<ABTestingPuzzlesConfig::PuzzleConfigs>(level.PuzzleConfiguration);
  setup.NumberOfSpinners = level.NumberOfSpinners;
  return setup;
}

// The power that the current mode's difficulty settings ask for at its progression level; 0
// without a mode.
double BattleBoardContext::RequiredPlayerPower() const {
  IGameplayImplementation* mode = GameplayModes::Current();
  return mode ? mode->GetDifficultySettings().GetRequiredPlayerPower(mode->GetProgressionLevel()) : 0.0;
}

double BattleBoardContext::MaximumGearPower() const {
  GameProgressManager* progress = GameProgressManager::Instance();
  return progress ? progress->MaximumGearPower() : 0.0;
}

double BattleBoardContext::MinimumGearPower() const {
  GameProgressManager* progress = GameProgressManager::Instance();
  return progress ? progress->MinimumGearPower() : 0.0;
}

int32_t BattleBoardContext::PlayerLevelForLogs() const {
  IGameplayImplementation* mode = GameplayModes::Current();
  return mode ? mode->GetProgressionLevel() : 0;
}

// On false, `position` is left as the caller set it.
bool BattleBoardContext::TryGetCameraPosition(engine::Vector2& position) const {
  CameraManager2D* camera = CameraManager2D::Instance();
  if (!camera || !camera->cam) return false;
  engine::Vector3 at = camera->cam->GetTransform().Position();
  position = {at.x, at.y};
  return true;
}

// Counts the whole list without asking IsDead, unlike LiveEnemies.
int32_t BattleBoardContext::AllyCount() const {
  AllyManager* allies = Allies();
  return allies ? static_cast<int32_t>(allies->AllCharacters.size()) : 0;
}

int32_t BattleBoardContext::EnemyCount() const {
  CharacterManagerContainer* sides = CharacterManagerContainer::Instance();
  EnemyManager* enemies = sides ? sides->GetEnemyManager() : nullptr;
  return enemies ? static_cast<int32_t>(enemies->AllCharacters.size()) : 0;
}

engine::Subscription BattleBoardContext::SubscribeEnemyKilled(std::function<void(engine::Vector2 position)> onKilled) {
  CharacterManagerContainer* sides = CharacterManagerContainer::Instance();
  EnemyManager* enemies = sides ? sides->GetEnemyManager() : nullptr;
  // The empty subscription is final: nothing subscribes later, so the enemy manager must exist
  // before this call.
  if (!enemies) return {};
  return enemies->OnCharacterKilled.Subscribe([onKilled = std::move(onKilled)](TroopController* enemy) {
    // Read while the event is being raised; the handler gets only the position and needs no
    // pointer to the dead troop.
    const engine::Vector3 at = enemy->GetTransform().Position();
    onKilled({at.x, at.y});
  });
}

// Dead troops can still be in the manager's list, so they are filtered out here. The pointers are
// a snapshot for immediate use.
std::vector<TroopController*> BattleBoardContext::LiveEnemies() const {
  std::vector<TroopController*> live;
  CharacterManagerContainer* sides = CharacterManagerContainer::Instance();
  if (EnemyManager* enemies = sides ? sides->GetEnemyManager() : nullptr)
    for (TroopController* enemy : enemies->AllCharacters)
      if (!enemy->IsDead()) live.push_back(enemy);
  return live;
}

engine::GameObject* BattleBoardContext::PickEnemy(engine::SeededRandom& random) {
  const std::vector<TroopController*> live = LiveEnemies();
  // Returns before drawing, so a pick with no live enemy leaves the board's random sequence where
  // it was.
  if (live.empty()) return nullptr;
  return &live[random.Range(0, static_cast<int32_t>(live.size()))]->GetGameObject();
}

int64_t BattleBoardContext::Coins() const {
  GameWorldStatsManager* stats = GameWorldStatsManager::Instance();
  return stats ? stats->Coins() : 0;
}

void BattleBoardContext::AddCoins(int64_t amount) {
  // Clamped rather than cut, because the stats take 32 bits: 3000000000 becomes 2147483647 instead
  // of wrapping to a negative number.
  if (GameWorldStatsManager* stats = GameWorldStatsManager::Instance())
    stats->IncrementCoins(static_cast<int32_t>(std::clamp<int64_t>(amount, INT32_MIN, INT32_MAX)));
}

// Pays coins that come from a place in the world, which is converted to screen coordinates for the
// stats manager. Without a camera the payment still happens, with the screen point at its default.
void BattleBoardContext::CollectCoins(engine::Vector2 worldPosition, int32_t amount, ItemNames source) {
  GameWorldStatsManager* stats = GameWorldStatsManager::Instance();
  if (!stats) return;
  engine::Vector2 screen;
  if (CameraManager2D* camera = CameraManager2D::Instance(); camera && camera->cam) {
    const engine::Vector3 at = camera->cam->WorldToScreenPoint({worldPosition.x, worldPosition.y, 0});
    screen = {at.x, at.y};
  }
  // Only a known, named source is passed along; the rest is paid as ordinary coins.
  if (source != ItemNames::UNDEFINED && ItemNamesHelper::IsDefined(source))
    stats->CollectExtraCoins(screen, amount, source);
  else
    stats->CollectCoins(screen, amount);
}

std::vector<engine::Subscription> BattleBoardContext::SubscribeCharacterKilled(std::function<void()> handler) {
  std::vector<engine::Subscription> subscriptions;
  CharacterManagerContainer* sides = CharacterManagerContainer::Instance();
  if (!sides) return subscriptions;
  // The casts to the common base let one loop serve both sides. The result holds up to two
  // subscriptions, and each needs its own copy of the handler, so it can't be moved into the
  // first.
  for (CharacterManager* side : {static_cast<CharacterManager*>(sides->GetEnemyManager()),
                                 static_cast<CharacterManager*>(sides->GetAllyManager())})
    if (side) subscriptions.push_back(side->OnCharacterKilled.Subscribe([handler](TroopController*) { handler(); }));
  return subscriptions;
}

const ABTestingPuzzlesConfig& BattleBoardContext::PuzzlesConfig() const { return RemoteConfigOrDefaults<ABTestingPuzzlesConfig>(); }
const ABTestingProductionGearDisplay& BattleBoardContext::ProductionGearDisplay() const {
  return RemoteConfigOrDefaults<ABTestingProductionGearDisplay>();
}
const BalancingProcessConfig& BattleBoardContext::BalancingProcess() const { return RemoteConfigOrDefaults<BalancingProcessConfig>(); }

// `what` is read according to the kind: a template path for spell objects and bullets, a troop
// name for the others. Null comes back when nothing could be made, so callers must check it.
engine::GameObject* BattleBoardContext::Spawn(const BoardSpawnRequest& request) {
  engine::GameObject* made = nullptr;
  if (request.kind == BoardSpawnRequest::Kind::SpellObject || request.kind == BoardSpawnRequest::Kind::Bullet) {
    if (const engine::Prefab* prefab = engine::Templates::Find(request.what)) {
      made = engine::Instantiate(*prefab, engine::Vector3{request.position.x, request.position.y, 0});
      // Turned around z only; this is the angle a gun puts in its bullet request.
      if (made) made->GetTransform().SetEulerAngles({0, 0, request.rotationDegrees});
    } else {
      engine::Log::Error("No spawn template at " + request.what);
    }
  } else if (const ScriptableTroop* troop = troops_ ? troops_(request.what) : nullptr) {
    // Also needs the troop lookup to be set; without it every troop request ends in the error
    // below.
    TroopController* unit = troop->InstantiateAndInitializeTroop(true, request.power);
    if (unit) {
      unit->GetTransform().SetPosition({request.position.x, request.position.y, 0});
      // Joining the list is what makes the troop count in AllyCount.
      if (AllyManager* allies = Allies()) allies->AddCharacterToList(unit);
      TroopHealthController* health = unit->HealthController();
      if (request.kind == BoardSpawnRequest::Kind::FallingTroop && health && request.landedMaxHealthShare != 0 &&
          BalancingProcess().SendDelayedHealthOnSpawn)
        health->SetHealth(health->MaxHealth * (1 + request.landedMaxHealthShare));
      // Called before Spawn returns, for either kind of troop, and after the health change, so the
      // callback sees the final health.
      if (request.onLanded) request.onLanded(unit->GetGameObject());
      made = &unit->GetGameObject();
    }
  } else {
    engine::Log::Error("A gear produced an unknown troop: " + request.what);
  }
  // Every request gets this far, including one that made nothing; the event carries the request's
  // goal type and not the object.
  if (NotificationService* bus = NotificationEventExtensions::GetNotificationService()) {
    NotificationEventData data;
    data.SetValue("type", request.goalEntityType);
    bus->Notify(NotificationGameplay::EntitySpawned, std::move(data));
  }
  return made;
}

float BattleBoardContext::SpeedBoostMultiplier() const {
  return BlessingsManager::CurrentIncreaseMultiplier(BlessingType::Speed);
}
