/*
 * Lets a test drive battle code without booting the game. BattleScene::Build creates the scene
 * components and wires them together, FakeMode answers the battle from public fields that a test
 * sets and records the calls it receives, and TroopBook owns the troops its resolver finds by id.
 * The two analytics helpers are a pair: one puts the service in a context, the other reads back
 * what reached the SDK. Much is linked by plain pointers, so the owner of an object must outlive
 * those who use it.
 */
#pragma once
// Small stand-ins for the battle tests: a chapter-like game mode over a
// difficulty record of the test's own, and troop definitions by category.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/PublisherSdk.h"
#include "engine/json/Json.h"
#include "engine/render/Camera.h"
#include "game/battle/flow/DifficultySettings.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/battle/flow/GameWorldStatsManager.h"
#include "game/battle/flow/scene/CameraManager2D.h"
#include "game/battle/flow/scene/CharacterManager.h"
#include "game/battle/flow/IGameplayImplementation.h"
#include "game/battle/flow/ScriptableLevel.h"
#include "game/core/CoreTestContext.h"
#include "game/sdk/analytics/GameAnalyticsService.h"

namespace battle_test {

// A game context holding only the analytics service, so that a battle's
// records reach the SDK stand-in (`PublisherSdk::RecordedEvents`).
inline GameAnalyticsService& AnalyticsInContext() {
  auto* context = engine::GameObject::Create("Context")->AddComponent<testing_support::CoreTestContext>();
  auto service = std::make_unique<GameAnalyticsService>();
  // Taken before the move below, after which the local pointer no longer leads to the service.
  GameAnalyticsService& added = *service;
  context->Registry().Add(std::move(service));
  return added;
}

// The context of each analytics line of that call, in order.
inline std::vector<engine::json::Json> RecordedContexts(std::string_view call) {
  // Stays empty when no recorded line carries that event name.
  std::vector<engine::json::Json> contexts;
  for (const engine::json::Json& line : engine::PublisherSdk::RecordedEvents())
    if (line["event"] == call) contexts.push_back(line["params"]["eventContextProperties"]);
  return contexts;
}

class FakeMode : public IGameplayImplementation {
 public:
  ABDifficultyByLevel record;
  // Points at the record above, which must stay declared first so that it is built before these
  // settings and destroyed after them.
  DefaultModeDifficultySettings difficulty{&record};
  int32_t progressionLevel = 0;
  int32_t chapterLevel = 0;
  int32_t totalLevels = 1;
  int32_t startingCoins = 15;
  int32_t wins = 0, losses = 0, started = 0, ended = 0;
  std::vector<GameStateManager::GameState> exitStates;

  void OnGameStarted() override { ++started; }
  void OnGameEnded() override { ++ended; }
  int32_t GetProgressionLevel() override { return progressionLevel; }
  int32_t GetChapterLevel() override { return chapterLevel; }
  int32_t GetNumberOfLevel(const ScriptableLevel& level) override {
    // A custom level with three fights gives 3, whatever NumberOfLevels says.
    return level.DoUseCustomFights ? static_cast<int32_t>(level.Fights.size()) : level.NumberOfLevels();
  }
  const ChapterSettings* GetCurrentChapterData() override { return nullptr; }
  int32_t GetTotalLevel() override { return totalLevels; }
  IDifficultySettings& GetDifficultySettings() override { return difficulty; }
  void GivePendingRewards(float fightPercent, bool isWin) override {
    // Calling an empty std::function throws, so a test that sets no handler needs this check.
    if (givePendingRewards) givePendingRewards(fightPercent, isWin);
  }
  std::function<void(float, bool)> givePendingRewards;
  float rewardProgress = 0.5f;
  float GetRewardProgress() override { return rewardProgress; }
  void SaveExitStateInfos(GameStateManager::GameState state) override { exitStates.push_back(state); }
  void OnWin() override { ++wins; }
  void SendTrackEndGameNotification(bool isWin) override {
    // A win changes nothing here, because wins are counted by OnWin.
    if (!isWin) ++losses;
  }
  int32_t GetStartingCoins() override { return startingCoins; }
};

// Troop definitions the tests name by id ("Grunt", "Ranger", ...).
class TroopBook {
 public:
  const ScriptableTroop* Add(const std::string& id, ScriptableTroop::TroopCategory category) {
    auto troop = std::make_unique<ScriptableTroop>();
    troop->ID = id;
    troop->Category = category;
    troops_.push_back(std::move(troop));
    // Stays valid as more troops are added: the vector moves its unique_ptrs, not the troops they
    // own.
    return troops_.back().get();
  }
  // With duplicate ids the troop added first is found; an unknown id gives null.
  const ScriptableTroop* Find(const std::string& id) const {
    for (const auto& troop : troops_)
      if (troop->ID == id) return troop.get();
    return nullptr;
  }
  TroopResolver Resolver() const {
    // Captures the book itself, so it also finds troops added later, but must not be called once
    // the book is gone.
    return [this](const std::string& id) { return Find(id); };
  }

 private:
  std::vector<std::unique_ptr<ScriptableTroop>> troops_;
};

// The scene a fight needs: the battle state, a camera whose view runs from
// x = -8 to 8, the two sides and the coins and base health.
struct BattleScene {
  GameStateManager* states = nullptr;
  engine::GameObject* cameraObject = nullptr;
  AllyManager* allies = nullptr;
  EnemyManager* enemies = nullptr;
  GameWorldStatsManager* stats = nullptr;

  // The returned struct owns nothing: copying it copies pointers to the same scene, and each call
  // creates a further set of objects.
  static BattleScene Build() {
    BattleScene scene;
    scene.states = engine::GameObject::Create("States")->AddComponent<GameStateManager>();
    scene.cameraObject = engine::GameObject::Create("Camera");
    auto* camera = scene.cameraObject->AddComponent<engine::Camera>();
    // A half width of 8 at this aspect means a half height of 8 / 1.6 = 5, so another aspect would
    // move the side edges of the view.
    camera->SetAspect(1.6f);
    engine::GameObject::Create("CameraManager")->AddComponent<CameraManager2D>()->cam = camera;
    scene.allies = engine::GameObject::Create("Allies")->AddComponent<AllyManager>();
    scene.enemies = engine::GameObject::Create("Enemies")->AddComponent<EnemyManager>();
    auto* sides = engine::GameObject::Create("Sides")->AddComponent<CharacterManagerContainer>();
    sides->allyManager = scene.allies;
    sides->enemyManager = scene.enemies;
    scene.stats = engine::GameObject::Create("Stats")->AddComponent<GameWorldStatsManager>();
    scene.stats->Attach(*scene.states);
    return scene;
  }
};

}  // namespace battle_test
