#pragma once
// What troop tests and benchmarks stand on: a battle scene with a state
// manager in Combat, a camera whose view spans x in [-8.89, 8.89], the
// balancing documents loaded, the scene's pools, and a plain stand-in for
// the two battle sides (registration order lists, the nearest and
// furthest-forward queries, base damage and coins counted).
//
// The engine forgets the pools of its first scene once that scene has
// woken: start the player before building the scene to have them.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/io/File.h"
#include "engine/loop/Application.h"
#include "engine/render/Camera.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/battle/flow/scene/CameraManager2D.h"
#include "game/battle/troops/CombatStreams.h"
#include "game/battle/troops/ITroopBattle.h"
#include "game/battle/troops/EnemyStructureController.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopHealthController.h"
#include "game/battle/troops/TroopHelper.h"
#include "game/battle/troops/TroopBalancingContext.h"
#include "game/battle/troops/TroopLibrary.h"
#include "game/battle/troops/TroopMovementController.h"
#include "game/battle/troops/kinds/BossKinds.h"
#include "game/battle/troops/kinds/TroopKinds.h"
#include "game/core/utilities/AudioSourceVariable.h"
#include "game/core/pools/PoolSystem.h"
#include "game/items/balancing/DataProvider.h"

namespace troop_tests {

class TestBattle final : public ITroopBattle {
 public:
  std::vector<TroopController*> allies, enemies;
  engine::Vector2 allyBand{-2, 0}, enemyBand{-2, 0};
  int32_t baseDamage = 0;
  int32_t coins = 0;
  int32_t pendingSpawns = 0;

  TestBattle() { TroopBattle::Register(this); }
  ~TestBattle() override { TroopBattle::Unregister(this); }

  const std::vector<TroopController*>& AllCharacters(bool allySide) const override {
    return allySide ? allies : enemies;
  }
  void AddCharacterToList(TroopController& troop) override {
    auto& list = Side(troop.IsAlly);
    if (std::find(list.begin(), list.end(), &troop) != list.end()) return;
    RegisterTroop(troop, troop.IsAlly);
    subscriptions_.push_back(troop.OnCharacterKilled.Subscribe(
        [this, ally = troop.IsAlly](TroopController* t) { (ally ? alliesKilled_ : enemiesKilled_).Invoke(t); }));
    if (auto* movement = troop.MovementController()) movement->YPositionClamp = troop.IsAlly ? allyBand : enemyBand;
  }
  void RegisterTroop(TroopController& troop, bool allySide) override {
    Side(allySide).push_back(&troop);
    subscriptions_.push_back(troop.OnCharacterKilled.Subscribe([this](TroopController* t) {
      std::erase(allies, t);
      std::erase(enemies, t);
    }));
  }
  void UnregisterTroop(TroopController& troop, bool allySide) override { std::erase(Side(allySide), &troop); }
  engine::Subscription SubscribeKilled(bool allySide, std::function<void(TroopController*)> handler) override {
    return (allySide ? alliesKilled_ : enemiesKilled_).Subscribe(std::move(handler));
  }
  TroopController* GetNearest(bool allySide, engine::Vector2 at, TroopMobility, bool behind,
                              const TroopController* ignore, bool frozen) override {
    TroopController* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (TroopController* t : Side(allySide)) {
      if (!Present(t, ignore)) continue;
      float x = t->Position().x;
      if (!behind && (allySide ? x >= at.x : (x <= at.x && !TroopHelper::IsBossOrStructure(*t)))) continue;
      float d = std::abs(x - at.x);
      if (d <= bestDistance && Eligible(*t, frozen)) {
        best = t;
        bestDistance = d;
      }
    }
    return best;
  }
  TroopController* GetFurthestForward(bool allySide, engine::Vector2 at, TroopMobility, bool behind,
                                      const TroopController* ignore, bool frozen) override {
    TroopController* best = nullptr;
    float bestX = allySide ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    for (TroopController* t : Side(allySide)) {
      if (!Present(t, ignore)) continue;
      float x = t->Position().x;
      if (!behind && (allySide ? x >= at.x : (x <= at.x && !TroopHelper::IsBossOrStructure(*t)))) continue;
      if ((allySide ? x > bestX : x < bestX) && Eligible(*t, frozen)) {
        best = t;
        bestX = x;
      }
    }
    return best;
  }
  int32_t PendingEnemySpawns() const override { return pendingSpawns; }
  engine::Vector2 YSpawnRange(bool allySide) const override { return allySide ? allyBand : enemyBand; }
  engine::Vector2 SpawnPosition(bool allySide) const override {
    return allySide ? engine::Vector2{-9.39f, allyBand.x} : engine::Vector2{9.39f, enemyBand.x};
  }
  void TakeBaseDamage(int32_t damage) override { baseDamage += damage; }
  void CollectCoins(engine::Vector3, int32_t value) override { coins += value; }

 private:
  std::vector<TroopController*>& Side(bool ally) { return ally ? allies : enemies; }
  const std::vector<TroopController*>& Side(bool ally) const { return ally ? allies : enemies; }
  // The sides' own test in two steps, read field by field. The queries read
  // every unit's position, and the rest of the test only of a unit that
  // would be the best so far: the test reads nothing but fields, so asking
  // it later picks the same unit.
  static bool Present(const TroopController* t, const TroopController* ignore) {
    return t && t != ignore && !t->IsDestroyed();
  }
  static bool Eligible(const TroopController& t, bool frozen) {
    if (!t.IsTargetable || (!frozen && t.Frozen())) return false;
    const TroopHealthController* health = t.HealthController();
    return health && health->Alive;
  }
  engine::Event<TroopController*> alliesKilled_, enemiesKilled_;
  std::vector<engine::Subscription> subscriptions_;
};

// A sound on a child of `on`; its source records each play.
inline AudioSourceVariable* MakeSound(engine::GameObject& on) {
  auto* source = engine::GameObject::Create("Sound", &on.GetTransform())->AddComponent<engine::AudioSource>();
  source->clip = std::make_shared<engine::AudioClip>(engine::AudioClip{"Sound", 0.5f});
  auto* sound = source->GetGameObject().AddComponent<AudioSourceVariable>();
  sound->source = source;
  return sound;
}

// The scene troops fight in. Construct after the engine is reset.
struct TroopScene {
  TestBattle battle;
  GameStateManager* state = nullptr;
  CameraManager2D* camera = nullptr;

  explicit TroopScene(uint64_t seed = 1) {
    CombatStreams::SetBattleSeed(seed);
    engine::GameObject::Create("Context")->AddComponent<TroopBalancingContext>();
    engine::GameObject::Create("Pools")->AddComponent<ObjectPooling::PoolSystem>();
    state = engine::GameObject::Create("GameState")->AddComponent<GameStateManager>();
    state->SetGameState(GameStateManager::GameState::Combat);
    auto* camObject = engine::GameObject::Create("Camera");
    auto* cam = camObject->AddComponent<engine::Camera>();
    cam->orthographicSize = 5;
    cam->SetAspect(16.0f / 9.0f);
    camera = engine::GameObject::Create("CameraManager")->AddComponent<CameraManager2D>();
    camera->cam = cam;
  }

  // A unit of an authored definition ("Caveman" for "Troops/Definitions/Caveman") at a position.
  TroopController* Spawn(const std::string& definition, bool ally, engine::Vector3 at, double power = 100) {
    const ScriptableTroop* troop = TroopLibrary::Get("Troops/Definitions/" + definition);
    if (!troop) return nullptr;
    TroopController* unit = troop->InstantiateTroop();
    if (!unit) return nullptr;
    unit->GetTransform().SetPosition(at);
    return troop->InitializeTroop(unit, ally, power, 1, 1);
  }

  // An enemy that stays put at (x, -1) and takes hits at its own x, with `health`.
  TroopController* Target(float x, double health = 1000) {
    TroopController* t = Spawn("Structure", false, {x, -1, 0});
    t->HealthController()->SetHealth(health);
    auto* structure = t->GetComponent<EnemyStructureController>();
    structure->DamageWhenNoAllies = false;
    structure->originOffsetForDamage = 0;
    return t;
  }
};

}  // namespace troop_tests
