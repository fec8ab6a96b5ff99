/*
 * Gathers facts from the board, the fight statistics and the saved progress, and hands them to
 * OrvanePimentra as records and events. Building the game-started record clears the coin and
 * pickaxe counters; gameplay then fills them until WinWave or LoseWave reports them. Both record
 * builders refresh the static gear list before reading it, so gears destroyed in between drop out.
 * When the board, the statistics or the saved progress is absent, defaults are reported and the
 * record still goes out. The first missions' steps go through FunnelWrapper, which holds back
 * repeats.
 */
#include "game/sdk/analytics/GameAnalyticsService.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "engine/log/Log.h"
#include "game/items/balancing/BoardBalancing.h"
#include "game/battle/board/GearBreakableController.h"
#include "game/battle/board/GearController.h"
#include "game/battle/board/GearGridController.h"
#include "game/battle/board/GearPeg.h"
#include "game/battle/board/GearProductionController.h"
#include "game/battle/board/GearSpinnerController.h"
#include "game/battle/board/GearTroopSpawnerController.h"
#include "game/battle/board/IBoardBattleContext.h"
#include "game/battle/board/MultiplierGearController.h"
#include "game/battle/flow/ChapterBattle.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/battle/flow/GameWorldStatsManager.h"
#include "game/battle/flow/Gameplay.h"
#include "game/battle/shop/PlayerLoadoutService.h"
#include "game/battle/troops/EnemyStructureController.h"
#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"
#include "game/data/records/RewardsSave.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/collection/GearService.h"
#include "game/sdk/OrvanePimentra.h"
#include "game/sdk/analytics/FunnelWrapper.h"
#include "game/data/tutorial/TutorialHelpers.h"

using engine::json::Json;
using AnalyticsValues::Double;
using AnalyticsValues::Single;

namespace {

// Each id's name followed by ";", the last ";" dropped.
template <class Ids>
std::string Joined(const Ids& ids) {
  std::string joined;
  for (ItemNames id : ids) {
    joined += engine::json::EnumToString(id);
    joined += ';';
  }
  // The check covers an empty list, where pop_back would be undefined; the result is then an empty
  // string.
  if (!joined.empty()) joined.pop_back();
  return joined;
}

// Pegs without a gear are skipped, and with no board the list is empty, so callers can loop over
// the result without a test.
std::vector<GearController*> BoardGears() {
  std::vector<GearController*> gears;
  GearGridController* board = GearGridController::Instance();
  if (!board) return gears;
  std::vector<GearPeg*> pegs;
  board->GetAllPegs(pegs);
  for (GearPeg* peg : pegs)
    if (peg && peg->GearDisplay) gears.push_back(peg->GearDisplay);
  return gears;
}

// The game mode's own keys, after the fixed ones. A key the record already
// holds keeps the record's value: a clash would otherwise lose the record.
void AddModeKeys(Json& context, const Json& extra) {
  for (auto it = extra.begin(); it != extra.end(); ++it) {
    if (context.contains(it.key())) {
      engine::Log::Warning("Analytics: the game mode's key \"" + it.key() + "\" is already in the record; skipped");
      continue;
    }
    context[it.key()] = it.value();
  }
}

// A ratio that JSON can carry: a fight of no duration reports 0.
float Ratio(float numerator, float denominator, const char* key) {
  // A zero duration is not tested beforehand: float division gives infinity for 12 / 0 and NaN for
  // 0 / 0, and the check below catches both. An ordinary 12 / 4 passes through as 3.
  const float ratio = numerator / denominator;
  if (std::isfinite(ratio)) return ratio;
  engine::Log::Warning(std::string("Analytics: \"") + key + "\" has no finite value; reported as 0");
  return 0;
}

// The saved counter starts at 0 while reported levels start at 1: a counter of 0 gives "1", and so
// does a missing record.
std::string LevelText(const GameParams* params) { return std::to_string(params ? params->AnalyticsTracking + 1 : 1); }

// The name of a grid asset: the last part of its resource path.
std::string ObjectName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // The dot is looked for after the folders are cut off, so a dot in a folder name does no harm.
  // Only the last extension goes: "Grids/set.a/grid.b.asset" becomes "grid.b".
  if (const size_t dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
  return name;
}

}  // namespace

// Replaces the set of the board before. Only handles are stored here; the names are filled by
// RefreshStaticGears when a record is built.
void GameAnalyticsService::RegisterStaticGears(const std::vector<GearPeg*>& pegs) {
  _staticGears.clear();
  for (GearPeg* peg : pegs)
    if (peg && peg->GearDisplay && !dynamic_cast<GearSpinnerController*>(peg->GearDisplay))
      _staticGears.emplace_back(peg->GearDisplay);
}

void GameAnalyticsService::RegisterExtraCoinGenerated(int32_t coins, ItemNames from) {
  // The sum is made in 64 bits and then clamped, because signed 32-bit overflow is undefined:
  // 2147483000 + 1000 stops at 2147483647.
  _extraGoldcoinGenerated = static_cast<int32_t>(
      std::clamp<int64_t>(static_cast<int64_t>(_extraGoldcoinGenerated) + coins, std::numeric_limits<int32_t>::min(),
                          std::numeric_limits<int32_t>::max()));
  // A gear name that pays several times is listed once, while its coins are added each time.
  if (std::find(_coinGenerator.begin(), _coinGenerator.end(), from) == _coinGenerator.end())
    _coinGenerator.push_back(from);
}

// Dead handles must go first, since the name loop dereferences the remaining ones without a check.
// Both lists keep the order of registration.
void GameAnalyticsService::RefreshStaticGears() {
  std::erase_if(_staticGears, [](const engine::Ref<GearController>& gear) {
    return !gear || gear->Destroyed || gear->gearName == ItemNames::UNDEFINED;
  });
  _staticGearNames.clear();
  for (const auto& gear : _staticGears) _staticGearNames.push_back(gear->gearName);
}

std::string GameAnalyticsService::StaticGearsConnected() const {
  GearGridController* board = GearGridController::Instance();
  if (!board) return {};
  // Fetched once for the whole loop; the same pairs serve for testing every chain.
  const GearGridController::SpinnerPairs spinnerPairs = board->GetAllPegsAroundSpinners(nullptr);
  // Each chain is walked once, not once per gear (a full board is one chain of
  // 50 gears): a link holds when both of its gears accept the turn, whichever
  // side the walk comes from, so every gear of a chain finds the same chain.
  std::unordered_map<const GearPeg*, bool> driven;
  std::vector<ItemNames> connected;
  for (const auto& gear : _staticGears) {
    // A frozen gear is left out here but stays in _staticGearNames, so it can be listed as present
    // and not as connected.
    GearPeg* peg = gear && !gear->Destroyed && !gear->IsFrozen() ? gear->CurrentPeg() : nullptr;
    if (!peg) continue;
    auto found = driven.find(peg);
    if (found == driven.end()) {
      const std::vector<GearPeg*> chain = board->FindChain(peg);
      const bool drives = GearGridController::ChainIsDriven(chain, spinnerPairs);
      for (const GearPeg* link : chain) driven.emplace(link, drives);
      // Covers a chain that does not contain its own starting peg. If the loop above has already
      // added the peg, emplace changes nothing and returns the existing entry, so found is valid
      // either way.
      found = driven.emplace(peg, drives).first;
    }
    if (found->second) connected.push_back(gear->gearName);
  }
  return Joined(connected);
}

// Not a plain getter: it resets the counters of the fight, so calling it in mid-fight would lose
// what the game-finished record is to report.
GameStartedParameters GameAnalyticsService::GenerateGameStartedParameters(int32_t wave, bool isLastWave) {
  const std::vector<GearController*> gears = BoardGears();
  _extraGoldcoinGenerated = 0;
  PickaxeCycleCounter = 0;
  _coinGenerator.clear();
  // The puzzle is decided on the first wave only; later waves report the name kept in _puzzle. It
  // is "none" unless the board has a custom grid and the configured value reaches the level's own.
  if (wave == 0) {
    _puzzle = "none";
    const GearGridController* board = GearGridController::Instance();
    const IBoardBattleContext* battle = board ? board->BattleContext() : nullptr;
    if (board && battle && board->CustomLevelGrid() &&
        battle->PuzzlesConfig().PuzzleConfigValue >= battle->CurrentLevel().PuzzleConfiguration)
      _puzzle = ObjectName(*board->CustomLevelGrid());
  }
  float production = 0;
  int32_t troopGears = 0;
  double health = 0;
  // Only troop spawners count towards production, health and the number of gears; other gears on
  // the board are passed over.
  for (GearController* gear : gears)
    if (auto* troop = dynamic_cast<GearTroopSpawnerController*>(gear)) {
      production += troop->ActualProductionOutput();
      health += BoardBalancing::Source().GetHealth(troop->gearName, troop->Power());
      ++troopGears;
    }
  // Must come before the context is built, which reads both the names and the handles.
  RefreshStaticGears();

  const GameParams* params = CairnManager::Find<GameParams>();
  Json context = Json::object();
  context["macro_level"] = params ? params->AnalyticsTracking + 1 : 1;
  context["is_last_wave"] = isLastWave;
  context["attempt_count"] = params ? params->NumFails + 1 : 1;
  // Waves are counted from 0 in the code and from 1 here: the first wave is 1 in the context,
  // while the record's ordinal stays 0.
  context["wave"] = wave + 1;
  context["current_production"] = Single(production);
  context["total_troop_gears"] = troopGears;
  // An average per troop gear: a total of 300 over 3 gears gives 100. With no such gear the
  // division is skipped and 0 is reported.
  context["troop_health_average"] = troopGears > 0 ? Double(health / troopGears) : 0.0;
  context["puzzle_level_id"] = _puzzle;
  context["mode"] = GameMode ? Json(*GameMode) : Json(nullptr);
  context["static_gears_present"] = Joined(_staticGearNames);
  context["static_gears_connected"] = StaticGearsConnected();
  // Collected into a separate object so that AddModeKeys can compare the mode's keys with those
  // already written; handing over the context itself would let the mode overwrite them.
  if (IGameplayImplementation* mode = GameplayModes::Current()) {
    Json extra = Json::object();
    mode->CollectExtraEventDataOnStartWave(extra);
    AddModeKeys(context, extra);
  }
  if (const GameWorldStatsManager* stats = GameWorldStatsManager::Instance()) stats->AddSkillsToDictionary(context);

  GameStartedParameters parameters;
  parameters.level = LevelText(params);
  parameters.ordinal = wave;
  parameters.eventContextProperties = std::move(context);
  return parameters;
}

GameFinishedParameters GameAnalyticsService::GenerateGameFinishedParameters(int32_t wave, bool isLastWave,
                                                                            bool wasMiniBoss, bool didDefeatMiniBoss,
                                                                            bool didWin) {
  // Neutral starting values: 1 for the product, 0 for the sums. Multipliers of 2 and 3 with one
  // addition of 5 give 6 and 5, and a board without such gears reports 1, 0 and 0.
  float multiplier = 1, bonus = 0, penalty = 0;
  for (GearController* gear : BoardGears()) {
    // The first matching type decides, so a gear counts in one of the three figures at most. The
    // penalty keeps the sign its gear data has.
    if (auto* multiply = dynamic_cast<MultiplierGearController*>(gear))
      multiplier *= multiply->MultiplierData.MultiplierValue;
    else if (dynamic_cast<GearProductionController*>(gear))
      bonus += gear->GearData.ProductionAddition;
    else if (dynamic_cast<GearNegativeOneController*>(gear) || dynamic_cast<GearBreakableController*>(gear))
      penalty += gear->GearData.ProductionAddition;
  }
  RefreshStaticGears();
  // Recounted from zero for each record, over the whole inventory and not only the gears on the
  // board.
  _upgradedGearsCount = 0;
  if (const GearService* collection = ContextLookup::Find<GearService>())
    for (const GearService::GearPtr& gear : collection->Inventory()) _upgradedGearsCount += gear->ELevel;

  const GameParams* params = CairnManager::Find<GameParams>();
  const GameStateManager* states = GameStateManager::Instance();
  const GameWorldStatsManager* stats = GameWorldStatsManager::Instance();
  // Without statistics both values are 0, so Ratio meets 0 / 0, logs its warning and reports 0.
  const float spawned = stats ? stats->GetTotalTroopsSpawned() : 0;
  const float duration = stats ? stats->GetFightDuration() : 0;
  Json context = Json::object();
  context["macro_level"] = params ? params->AnalyticsTracking + 1 : 1;
  context["is_last_wave"] = isLastWave;
  context["attempt_count"] = params ? params->NumFails + 1 : 1;
  context["wave"] = wave + 1;
  context["is_mini_boss_wave"] = wasMiniBoss;
  context["mini_boss_status"] = didDefeatMiniBoss;
  context["cumulative_game_length"] = Single(states ? states->TimeSpentInMission() : 0);
  context["troops_damage_per_second"] = Double(stats ? stats->GetDamagePerSecond() : 0);
  context["delay_before_attack"] = Single(stats ? stats->GetAverageDelayBeforeAttack() : 0);
  context["total_troops_spawned"] = Single(spawned);
  context["player_health_lost"] = stats ? stats->DamageLastTurn() : 0;
  context["fight_duration"] = Single(duration);
  context["actual_production"] = Single(Ratio(spawned, duration, "actual_production"));
  context["mode"] = GameMode ? Json(*GameMode) : Json(nullptr);
  context["static_gears_connected"] = StaticGearsConnected();
  context["multiply_gear_multiplier"] = Single(multiplier);
  context["addition_gear_bonus"] = Single(bonus);
  context["reduction_gear_penalty"] = Single(penalty);
  // These counters have been running since the last game-started record. They are read here and
  // not cleared, so building the finished record again gives the same numbers.
  context["pickaxe_gear_cycles"] = PickaxeCycleCounter;
  context["gold_gear_active"] = Joined(_coinGenerator);
  context["extra_gold_gear_active"] = _extraGoldcoinGenerated;
  context["nb_upgrades"] = _upgradedGearsCount;
  if (IGameplayImplementation* mode = GameplayModes::Current()) {
    Json extra = Json::object();
    mode->CollectExtraEventDataOnEndWave(extra);
    AddModeKeys(context, extra);
  }

  GameFinishedParameters parameters;
  parameters.status = didWin;
  parameters.level = LevelText(params);
  parameters.eventContextProperties = std::move(context);
  return parameters;
}

void GameAnalyticsService::StartWave(int32_t wave, bool isLastWave) {
  OrvanePimentra::OnGameStarted(GenerateGameStartedParameters(wave, isLastWave));
}

void GameAnalyticsService::WinWave(int32_t wave, bool isLastWave, bool wasMiniBoss, bool didDefeatMiniBoss) {
  OrvanePimentra::OnGameFinished(
      GenerateGameFinishedParameters(wave, isLastWave, wasMiniBoss, didDefeatMiniBoss, true));
  // Cleared only after the record has gone out, so a mini-boss does not carry over into the next
  // wave. The call returns a reference, which is why it can be assigned to.
  EnemyMiniBossController::MiniBossThisWave() = false;
}

void GameAnalyticsService::LoseWave(int32_t wave, bool isLastWave, bool wasMiniBoss) {
  OrvanePimentra::OnGameFinished(GenerateGameFinishedParameters(wave, isLastWave, wasMiniBoss, false, false));
  EnemyMiniBossController::MiniBossThisWave() = false;
  if (GameParams* params = CairnManager::Find<GameParams>()) {
    // Raised after the record is built, so attempt_count still describes the fight just lost: with
    // 2 earlier fails it reports 3, and only then does NumFails become 3.
    params->NumFails += 1;
    params->Save();
  }
}

Json GameAnalyticsService::MissionFinishContext(bool status, const std::vector<const Gear*>& deckSlots) const {
  // The position is the rarity order: index 0 is the common count and index 4 the legendary one.
  // The names and the counts array must keep the same length and order.
  static constexpr std::array<const char*, 5> kCountKeys = {"common_card_count", "uncommon_card_count",
                                                             "rare_card_count", "epic_card_count",
                                                             "legendary_card_count"};
  // Starts at zero and is written out whole, so a rarity missing from the deck is reported as 0
  // and its key is still there.
  std::array<int32_t, 5> counts{};
  Json cards = Json::object();
  for (size_t slot = 0; slot < deckSlots.size(); ++slot) {
    const Gear* gear = deckSlots[slot];
    if (!gear) continue;
    const ItemNames id = gear->GearSettings ? gear->GearSettings->Id : ItemNames::UNDEFINED;
    const int32_t rarity = gear->RarityOrder();
    // The slot number makes the key unique: the same gear in slots 0 and 2 gives two entries,
    // ending in "_0" and "_2", where the name alone would let the second replace the first.
    cards[std::string(engine::json::EnumToString(id)) + "_" + std::to_string(slot)] =
        GearDataCardCollectionJson{rarity, gear->Rank(), gear->Level(), gear->Power}.ToJson();
    // A rarity beyond the five counted ones keeps its card but has no count.
    if (rarity >= 0 && rarity < static_cast<int32_t>(counts.size()))
      ++counts[static_cast<size_t>(rarity)];
    else
      engine::Log::Warning("Analytics: deck card " + std::string(engine::json::EnumToString(id)) +
                           " has the rarity order " + std::to_string(rarity) + "; it is not counted");
  }
  const GameParams* params = CairnManager::Find<GameParams>();
  const int32_t counter = params ? params->AnalyticsTracking : 0;
  Json context = Json::object();
  context["team_power"] = Double(ChapterBattle::DeckPower());
  // With a stored counter of 4, a won mission reports 5 and a failed one 4.
  context["level"] = status ? counter + 1 : counter;
  context["chapter"] = params ? params->SceneOn : 0;
  context["status"] = status;
  // Stored as text: the field holds the cards' JSON in a string, not a nested object.
  context["card_collection"] = cards.dump();
  for (size_t order = 0; order < counts.size(); ++order) context[kCountKeys[order]] = counts[order];
  return context;
}

void GameAnalyticsService::OnMissionFinish(bool status) {
  // This local vector owns the gears and slots only points into it, so it must not change until
  // the context is built. Without a loadout or a gear source it stays empty, and the event goes
  // out with no cards and zero counts.
  std::vector<Gear> deck;
  if (const PlayerLoadoutService* loadout = ContextLookup::Find<PlayerLoadoutService>())
    if (const ILoadoutGearSource* source = loadout->GearSource()) deck = source->DeckGears();
  std::vector<const Gear*> slots;
  for (const Gear& gear : deck) slots.push_back(&gear);
  OrvanePimentra::TrackCustomEventWithContext("mission_finish", MissionFinishContext(status, slots));
}

void GameAnalyticsService::ReportNIV(bool didWin, int32_t analyticsTrackingValue, float netInvestment) {
  Json properties = Json::object();
  properties["level"] = std::to_string(analyticsTrackingValue);
  properties["state"] = didWin ? "win" : "fail";
  // Invariant text: a device culture's "1250,5" could not be read back.
  properties["niv"] = AnalyticsValues::Text(Single(netInvestment));
  OrvanePimentra::TrackCustomEvent("level_outcome", properties);

  // After a win the value passed in is one ahead of the mission played, after a loss it is the
  // mission itself: a win with 1 and a loss with 0 both mean mission 0, hence
  // "mission_finished_c1m1". Both outcomes share that step name, and FunnelWrapper sends a name
  // once, so level_result tells the first outcome sent.
  const int32_t mission = didWin ? analyticsTrackingValue - 1 : analyticsTrackingValue;
  if (mission == 0 || mission == 1)
    FunnelWrapper::TrackFunnel(TutorialHelpers::FunnelName(),
                               mission == 0 ? "mission_finished_c1m1" : "mission_finished_c1m2",
                               {{"level_result", didWin}});
}

void GameAnalyticsService::EndMissionRewardClaimed(const std::vector<PendingReward>& rewards) {
  const GameParams* params = CairnManager::Find<GameParams>();
  const int32_t level = params ? params->AnalyticsTracking : 0;
  // Also ends the call when there is no saved record, as the level is then 0.
  if (level < 1 || level > 4) return;
  std::string text;
  for (const PendingReward& reward : rewards) {
    // The comma is put before every entry but the first, so none trails: two rewards read like
    // "150 a,2 b". An empty list still sends the step, with empty text.
    if (!text.empty()) text += ',';
    // Invariant numbers: a culture's decimal comma would break the ","-joined list.
    text += AnalyticsValues::Text(reward.Amount) + " " +
            std::string(engine::json::EnumToString(static_cast<ItemNames>(reward.Id)));
  }
  FunnelWrapper::TrackFunnel(TutorialHelpers::FunnelName(), "rewards_collected_c1m" + std::to_string(level),
                             {{"rewards", text}});
}

namespace GameAnalyticsServiceManagerExtensions {
GameAnalyticsService* GetGameAnalyticsService() { return ContextLookup::Find<GameAnalyticsService>(); }
}  // namespace GameAnalyticsServiceManagerExtensions
