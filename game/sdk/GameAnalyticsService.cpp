#include "game/sdk/GameAnalyticsService.h"

#include <string_view>

#include "engine/json/Json.h"
#include "engine/platform/PublisherSdk.h"
#include "game/battle/flow/ChapterBattle.h"
#include "game/battle/flow/Gameplay.h"
#include "game/battle/troops/EnemyStructureController.h"
#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"

namespace GameAnalyticsService {
namespace {

using engine::json::Json;

Json Context() {
  Json parameters = Json::object();
  const GameParams* params = CairnManager::Find<GameParams>();
  parameters["level"] = params ? params->AnalyticsTracking + 1 : 0;
  return parameters;
}

void FinishWave(std::string_view status, int32_t wave, bool isLastWave, bool wasMiniBoss, Json parameters) {
  parameters["status"] = status;
  parameters["wave"] = wave + 1;
  parameters["is_last_wave"] = isLastWave;
  parameters["mini_boss"] = wasMiniBoss;
  if (IGameplayImplementation* mode = GameplayModes::Current()) mode->CollectExtraEventDataOnEndWave(parameters);
  engine::PublisherSdk::TrackEvent("game_finished", parameters);
  EnemyMiniBossController::MiniBossThisWave() = false;
}

}  // namespace

void StartWave(int32_t wave, bool isLastWave) {
  Json parameters = Context();
  parameters["wave"] = wave + 1;
  parameters["is_last_wave"] = isLastWave;
  if (IGameplayImplementation* mode = GameplayModes::Current()) mode->CollectExtraEventDataOnStartWave(parameters);
  engine::PublisherSdk::TrackEvent("wave_start", parameters);
}

void WinWave(int32_t wave, bool isLastWave, bool wasMiniBoss, bool didDefeatMiniBoss) {
  Json parameters = Context();
  parameters["mini_boss_defeated"] = didDefeatMiniBoss;
  FinishWave("win", wave, isLastWave, wasMiniBoss, std::move(parameters));
}

void LoseWave(int32_t wave, bool isLastWave, bool wasMiniBoss) {
  FinishWave("fail", wave, isLastWave, wasMiniBoss, Context());
  if (GameParams* params = CairnManager::Find<GameParams>()) {
    params->NumFails += 1;
    params->Save();
  }
}

void OnMissionFinish(bool won) {
  Json parameters = Context();
  parameters["won"] = won;
  const GameParams* params = CairnManager::Find<GameParams>();
  parameters["chapter"] = params ? params->SceneOn + params->OverScene + 1 : 0;
  parameters["deck_power"] = ChapterBattle::DeckPower();
  engine::PublisherSdk::TrackEvent("mission_finish", parameters);
}

}  // namespace GameAnalyticsService
