/*
 * Builds the battle's analytics events and sends them through the publisher SDK. StartWave clears
 * the fight's extra-coin tally, RegisterExtraCoinGenerated adds to it during the wave, and WinWave
 * or LoseWave reports it through FinishWave. The current game mode can add its own fields to the
 * wave events just before they are sent.
 */
#include "game/sdk/GameAnalyticsService.h"

#include <tsl/ordered_set.h>

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>

#include "engine/json/Json.h"
#include "engine/loop/Player.h"
#include "engine/platform/PublisherSdk.h"
#include "game/battle/flow/ChapterBattle.h"
#include "game/battle/flow/Gameplay.h"
#include "game/battle/troops/EnemyStructureController.h"
#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"

namespace GameAnalyticsService {
namespace {

using engine::json::Json;

// What gold gears paid in the current fight: the coins, and the gears'
// kinds in the order they first paid.
struct ExtraCoins {
  int32_t _extraGoldcoinGenerated = 0;
  // Holds each kind once; paying again does not move a kind from its first place.
  tsl::ordered_set<ItemNames> _coinGenerator;
};

// The first call also registers a hook that empties the tally at an engine reset.
ExtraCoins& FightExtraCoins() {
  static ExtraCoins extra;
  static const bool hooked = [] {
    engine::AddResetHook([] { extra = {}; });
    return true;
  }();
  (void)hooked;
  return extra;
}

// Each kind's name followed by ";", the last ";" dropped.
std::string Joined(const tsl::ordered_set<ItemNames>& items) {
  std::string joined;
  for (ItemNames item : items) {
    joined += engine::json::EnumToString(item);
    joined += ';';
  }
  // Two kinds A and B build "A;B;" and leave as "A;B"; an empty set stays an empty string.
  if (!joined.empty()) joined.pop_back();
  return joined;
}

Json Context() {
  Json parameters = Json::object();
  const GameParams* params = CairnManager::Find<GameParams>();
  // A stored value of 4 is sent as level 5, so 0 can stand for missing progress data.
  parameters["level"] = params ? params->AnalyticsTracking + 1 : 0;
  return parameters;
}

void FinishWave(std::string_view status, int32_t wave, bool isLastWave, bool wasMiniBoss, Json parameters) {
  parameters["status"] = status;
  parameters["wave"] = wave + 1;
  parameters["is_last_wave"] = isLastWave;
  parameters["mini_boss"] = wasMiniBoss;
  const ExtraCoins& extra = FightExtraCoins();
  parameters["gold_gear_active"] = Joined(extra._coinGenerator);
  parameters["extra_gold_gear_active"] = extra._extraGoldcoinGenerated;
  // Runs after the shared fields are filled in, so the mode's additions come last.
  if (IGameplayImplementation* mode = GameplayModes::Current()) mode->CollectExtraEventDataOnEndWave(parameters);
  engine::PublisherSdk::TrackEvent("game_finished", parameters);
  // Cleared once the event is out, so the next wave does not inherit this one's mini-boss.
  EnemyMiniBossController::MiniBossThisWave() = false;
}

}  // namespace

void RegisterExtraCoinGenerated(int32_t coins, ItemNames from) {
  ExtraCoins& extra = FightExtraCoins();
  // Adds in 64 bits and clamps, so the total stops at the limit instead of overflowing: 2147483640
  // + 100 gives 2147483647.
  extra._extraGoldcoinGenerated = static_cast<int32_t>(
      std::clamp<int64_t>(static_cast<int64_t>(extra._extraGoldcoinGenerated) + coins,
                          std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  extra._coinGenerator.insert(from);
}

void StartWave(int32_t wave, bool isLastWave) {
  // Must come before the wave's first payout, or those coins would be lost from the report.
  FightExtraCoins() = {};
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
  // The event goes out even without progress data; only the saved count of losses is then skipped.
  if (GameParams* params = CairnManager::Find<GameParams>()) {
    params->NumFails += 1;
    params->Save();
  }
}

void OnMissionFinish(bool won) {
  Json parameters = Context();
  parameters["won"] = won;
  const GameParams* params = CairnManager::Find<GameParams>();
  // SceneOn 2 with OverScene 0 is sent as chapter 3; 0 means there was no progress data.
  parameters["chapter"] = params ? params->SceneOn + params->OverScene + 1 : 0;
  parameters["deck_power"] = ChapterBattle::DeckPower();
  engine::PublisherSdk::TrackEvent("mission_finish", parameters);
}

void OnIAPShopOpened() { engine::PublisherSdk::TrackEvent("shop_open", Json::object()); }

}  // namespace GameAnalyticsService
