/*
 * Turns a JSON level asset into a level a battle can play. LoadLevel parses the text, fills the
 * authored fields, lets Resolve build the curves and swap troop ids for definition pointers, and
 * checks the bounds last, because that check evaluates a curve which has its keys only after
 * Resolve. When loading fails at the bounds, the level passed in has already been filled, so
 * callers must go by the returned bool.
 */
#include "game/battle/flow/ScriptableLevel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/log/Log.h"
#include "engine/random/KnuthRandom.h"
#include "engine/text/NumberFormat.h"
#include "game/core/utilities/MiscUtility.h"

engine::AnimationCurve MakeCurve(const std::vector<CurveKey>& keys) {
  std::vector<engine::Keyframe> frames;
  frames.reserve(keys.size());
  for (const CurveKey& k : keys) frames.push_back({k.time, k.value, k.inTangent, k.outTangent});
  return engine::AnimationCurve(std::move(frames));
}

void TroopSetSO::SpawnDetail::RoundValue() {
  // Twenty steps per unit make the 0.05 grid: 0.33 gives 6.6, rounds to 7 and becomes 0.35, while
  // 0.125 gives exactly 2.5 and goes to the even 2, so 0.1.
  LevelPercentRange.x = static_cast<float>(engine::Mathf::RoundHalfEven(LevelPercentRange.x * 20.0f) / 20.0);
  LevelPercentRange.y = static_cast<float>(engine::Mathf::RoundHalfEven(LevelPercentRange.y * 20.0f) / 20.0);
}

std::vector<float> ScriptableDifficultyProfile::ReturnMultiplierResults(int32_t numberEnemies, float,
                                                                        engine::KnuthRandom& random) const {
  if (allPowerMultipliers.empty()) {
    engine::Log::Error("A difficulty profile without power multipliers gives every enemy 1");
    // A negative count is raised to 0 first; cast to size_t as it is, it would ask for an enormous
    // vector.
    return std::vector<float>(static_cast<size_t>(std::max(numberEnemies, 0)), 1.0f);
  }
  std::vector<Tallowmere::Utility::WeightedEntry<float>> shares;
  for (const TupleWrapper& tuple : allPowerMultipliers) shares.push_back({tuple.Proportion, tuple.PowerMultiplier});
  return Tallowmere::Utility::MiscUtility::GetWeightedProportion(shares, numberEnemies, true, &random);
}

// The getters return these built curves, so a change to the authored keys shows only after another
// call.
void ScriptableDifficultyProfile::Resolve() {
  difficulty_ = MakeCurve(difficultyCurve);
  delayPerTroop_ = MakeCurve(delayPerTroopCurve);
  troopNumber_ = MakeCurve(troopNumberCurve);
  baseDelay_ = MakeCurve(baseDelayCurve);
}

namespace {
const ScriptableTroop* Find(const TroopResolver& troops, const std::string& id, const std::string& level) {
  // An empty id means that nothing was authored, such as a fight without a structure, and is not
  // logged. With an empty resolver, any other id counts as unknown.
  if (id.empty()) return nullptr;
  const ScriptableTroop* troop = troops ? troops(id) : nullptr;
  if (!troop) engine::Log::Error("Level " + level + " names an unknown troop: " + id);
  return troop;
}
// Refused here, a level never reaches the generator's allocation or its float-to-int rounding.
bool CheckBounds(const ScriptableLevel& level) {
  // Tested before the curve, so the loop below evaluates at most kMaxFights points.
  if (level.numLevels < 0 || level.numLevels > ScriptableLevel::kMaxFights) {
    engine::Log::Error("Level " + level.ID + " has " + std::to_string(level.numLevels) + " fights; a level has 0 to " +
                       std::to_string(ScriptableLevel::kMaxFights) + ". The level is refused");
    return false;
  }
  const engine::AnimationCurve& troops = level.DifficultyProfile.TroopNumberCurve();
  for (int32_t fight = 0; fight < level.numLevels; ++fight) {
    const float count = troops.Evaluate(static_cast<float>(fight));
    // The magnitude is compared, so -600 is refused just as 600 is.
    if (std::fabs(count) <= ScriptableLevel::kMaxTroopsPerFight) continue;  // false for NaN too
    engine::Log::Error("Level " + level.ID + ": the troop number curve gives fight " + std::to_string(fight) + " " +
                       engine::Strings::ToString(count) + " troops; a fight has at most " +
                       engine::Strings::ToString(ScriptableLevel::kMaxTroopsPerFight) + ". The level is refused");
    return false;
  }
  return true;
}
}  // namespace

void ScriptableLevel::Resolve(const TroopResolver& troops) {
  DifficultyProfile.Resolve();
  std::vector<TroopSetSO::SpawnDetail> kept;
  for (TroopSetSO::SpawnDetail& spawn : TroopSet.EnemySpawns) {
    spawn.Enemy = Find(troops, spawn.EnemyId, ID);
    // Dropping unresolved spawns here means that users of the pool find a non-null Enemy in each
    // entry.
    if (spawn.Enemy) kept.push_back(spawn);
  }
  TroopSet.EnemySpawns = std::move(kept);
  Structures.clear();
  for (const std::string& id : StructureIds)
    if (const ScriptableTroop* structure = Find(troops, id, ID)) Structures.push_back(structure);
  // Structures and Fights are emptied before filling, so a second Resolve rebuilds them instead of
  // appending duplicates. Fights already shared out stay alive with their holders but are no
  // longer this level's.
  Fights.clear();
  for (const AuthoredFight& authored : allFights) {
    auto fight = std::make_shared<FightDetail>(authored.ValueOfFight);
    for (const AuthoredFight::Enemy& enemy : authored.Enemies) {
      if (const ScriptableTroop* troop = Find(troops, enemy.Character, ID)) {
        fight->Enemies.emplace_back(troop, enemy.Delay, enemy.IsBeast);
        fight->Enemies.back().Power = enemy.Power;
      }
    }
    // Null for an empty or unknown id; the fight itself is kept either way, as it is when some of
    // its enemies are dropped.
    fight->Structure = Find(troops, authored.Structure, ID);
    fight->ForceBasicShop = authored.ForceBasicShop;
    fight->FightOffset = authored.FightOffset;
    fight->overrideStructureLevel = authored.overrideStructureLevel;
    fight->structureLevelOverride = authored.structureLevelOverride;
    Fights.push_back(std::move(fight));
  }
}

bool LoadLevel(std::string_view text, const TroopResolver& troops, ScriptableLevel& level) {
  engine::json::ReadOptions options;
  options.log = true;
  options.context = "Level";
  auto parsed = engine::json::Parse(text);
  // Valid JSON of another kind, such as an array, is refused along with text that does not parse.
  if (!parsed || !parsed->is_object()) {
    engine::Log::Error("A level asset is not a JSON object");
    return false;
  }
  (void)engine::json::Populate(*parsed, level, options);  // member problems are logged; defaults stay
  level.Resolve(troops);
  return CheckBounds(level);
}
