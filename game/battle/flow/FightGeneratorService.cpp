/*
 * Turns a level into a battle's fights and then gives them their gear power. GenerateWaves sorts
 * the level's spawn entries by category once, walks from the last fight to the first and hands
 * each fight's settings to GenerateWave, which fixes the enemy count, deals out categories by
 * weight and picks one enemy per slot. CalculateWavesPower comes second, because it writes into
 * fights and enemies that must already exist. Results depend on the order of draws from both
 * random generators, so moving, adding or removing a draw changes the ones after it.
 */
#include "game/battle/flow/FightGeneratorService.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/log/Log.h"
#include "engine/text/TextHash.h"
#include "game/battle/flow/DifficultySettings.h"
#include "game/battle/flow/MiniBossSpawningController.h"
#include "game/core/utilities/MiscUtility.h"

namespace {

using Category = ScriptableTroop::TroopCategory;
using SpawnDetail = TroopSetSO::SpawnDetail;
namespace Misc = Tallowmere::Utility::MiscUtility;

// Categories in a small insertion-ordered table: five entries at most, and
// the order of lookups never depends on a hash.
struct TroopDictionary {
  // The pointers lead into the level's own spawn list, so a table must not outlive that list or a
  // change to it.
  std::vector<std::pair<Category, std::vector<const SpawnDetail*>>> groups;
  // Null means the category has no group, but a group that is found may still be empty; callers
  // have to test for both.
  const std::vector<const SpawnDetail*>* Find(Category category) const {
    for (const auto& [c, list] : groups)
      if (c == category) return &list;
    return nullptr;
  }
};

constexpr Category kGenerated[] = {Category::Grunt, Category::Ranger, Category::Brute, Category::Healer,
                                   Category::Special};

// Entries of other categories (and of enemies without balancing data) drop out.
TroopDictionary BuildDictionary(const TroopSetSO& set, Category (*enemyCategory)(const ScriptableTroop&)) {
  std::vector<Category> categories;  // one lookup per entry: it may read the template
  for (const SpawnDetail& spawn : set.EnemySpawns)
    categories.push_back(spawn.Enemy ? enemyCategory(*spawn.Enemy) : Category::None);
  TroopDictionary dictionary;
  // Each list keeps the order of the spawn set. Seeded picks index into these lists, so reordering
  // the set changes which enemies appear.
  for (Category category : kGenerated) {
    std::vector<const SpawnDetail*> list;
    for (size_t i = 0; i < set.EnemySpawns.size(); ++i)
      if (categories[i] == category) list.push_back(&set.EnemySpawns[i]);
    if (!list.empty()) dictionary.groups.emplace_back(category, std::move(list));
  }
  for (Category category : kGenerated) {
    if (dictionary.Find(category)) continue;
    dictionary.groups.emplace_back(category, std::vector<const SpawnDetail*>{});
    break;  // one empty list at most, for the first category missing
  }
  return dictionary;
}

struct FightGenerationArgs {
  // Position of the fight in the level, from 0 for the first to 1 for the last; spawn entries are
  // filtered by it.
  float LevelPercent = 0;
  const ScriptableDifficultyProfile* DifficultyProfile = nullptr;
  // Added to the enemy count; a negative value removes enemies.
  int32_t EnemySpawnModifier = 0;
  int32_t FightPayout = 0;
  int32_t FightIndex = 0;
  int32_t Seed = 0;
  const ScriptableTroop* Structure = nullptr;
  const TroopDictionary* Troops = nullptr;
  bool SpawnTroops = true;
};

std::shared_ptr<FightDetail> GenerateWave(const FightGenerationArgs& args, const std::string& levelId,
                                          int32_t levelsWon, engine::KnuthRandom& unseeded) {
  engine::KnuthRandom random(args.Seed);
  const ScriptableDifficultyProfile& profile = *args.DifficultyProfile;
  const float f = static_cast<float>(args.FightIndex);

  TroopDictionary candidates;
  for (const auto& [category, list] : args.Troops->groups) {
    // A list left empty here is kept; the slot loop treats it like a missing category.
    std::vector<const SpawnDetail*> inRange;
    for (const SpawnDetail* spawn : list)
      if (spawn->IsInPercent(args.LevelPercent)) inRange.push_back(spawn);
    candidates.groups.emplace_back(category, std::move(inRange));
  }

  int32_t count = engine::Mathf::RoundToInt(profile.TroopNumberCurve().Evaluate(f));
  if (args.Structure) count = engine::Mathf::RoundToInt(static_cast<float>(count) * 1.15f);  // single precision
  // The modifier is added after the structure scaling, so it is not scaled itself: 20 enemies
  // beside a structure become 23, and a modifier of 2 makes 25. The floor at 0 covers a negative
  // modifier larger than the count.
  const int32_t n = std::max(args.SpawnTroops ? count + args.EnemySpawnModifier : 0, 0);

  auto fight = std::make_shared<FightDetail>(args.FightPayout);
  fight->Structure = args.Structure;
  const auto& groups = profile.WeightTypeWrappers();
  // A fight without enemies still carries its payout and structure, and it leaves before touching
  // the unseeded generator.
  if (n == 0 || groups.empty()) return fight;
  // Fights beyond the last weight group reuse it: with 3 groups, fight 5 takes group 2.
  const auto& group = groups[std::clamp(args.FightIndex, 0, static_cast<int32_t>(groups.size()) - 1)];
  if (group.Wrappers.empty()) return fight;

  std::vector<Tallowmere::Utility::WeightedEntry<Category>> weights;
  for (const auto& wrapper : group.Wrappers) weights.push_back({wrapper.Weight, wrapper.Category});
  std::vector<Category> dealt = Misc::GetWeightedProportion(weights, n, false, &random);
  // Only the order is shuffled, but a slot's seeded draws then meet a different category, so the
  // enemies picked can differ between runs although the seed is the same.
  Misc::Shuffle(dealt, &unseeded);

  const float baseDelay = profile.BaseDelayCurve().Evaluate(f);
  const float delayPerTroop = profile.DelayPerTroopCurve().Evaluate(f);
  int32_t elites = 0;
  for (int32_t j = 0; j < n; ++j) {
    const std::vector<const SpawnDetail*>* list = candidates.Find(dealt[j]);
    // A category with nobody in range at this point of the level falls back to grunts, which keeps
    // the enemy count intact.
    if (!list || list->empty()) list = candidates.Find(Category::Grunt);
    if (!list || list->empty()) {
      engine::Log::Error("Level " + levelId + ", fight " + std::to_string(args.FightIndex) +
                         ": no enemy qualifies for a slot; it is left out");
      continue;
    }
    // Both numbers are drawn for every filled slot, whether or not an elite follows: r1 shifts the
    // delay, r2 decides on the elite.
    const double r1 = random.NextDouble();
    const double r2 = random.NextDouble();
    bool wish = r2 <= static_cast<double>(group.ElitePercent01);
    // The count covers elites actually placed, so a wish that found no suitable enemy does not use
    // up one of the three.
    if (elites >= 3) wish = wish && levelsWon > 3;
    // Drawn even when an elite replaces it below; it stays as the ordinary choice if the elite
    // pool turns out empty.
    const SpawnDetail* pick = (*list)[random.Next(static_cast<int32_t>(list->size()))];
    bool elite = false;
    if (wish) {
      std::vector<const SpawnDetail*> pool;
      // Neutral entries are considered only when the list has no High one.
      for (auto priority : {SpawnDetail::ElitePriories::High, SpawnDetail::ElitePriories::Neutral}) {
        for (const SpawnDetail* spawn : *list)
          if (spawn->ElitePriority == priority) pool.push_back(spawn);
        if (!pool.empty()) break;
      }
      if (!pool.empty()) {
        pick = pool[random.Next(static_cast<int32_t>(pool.size()))];
        ++elites;
        elite = true;
      }
    }
    // Subtracting 0.5 and adding r1 spreads each spawn by up to half a second either way. With a
    // base of 2, 1 per troop, slot 3 and r1 = 0.75, the delay is 2 + 3 - 0.5 + 0.75 = 5.25.
    const float delay = baseDelay + delayPerTroop * static_cast<float>(j) - 0.5f + static_cast<float>(r1);
    fight->Enemies.emplace_back(pick->Enemy, delay, elite);
  }
  return fight;
}

}  // namespace

engine::Task<> FightGeneratorService::InitializeAsync(IInitializeData*) {
  initialized_ = true;
  co_return;
}

Fights FightGeneratorService::GenerateWaves(const ScriptableLevel& level, const Inputs& inputs) {
  // These records are shared with the level, so the power written later lands in them too; no
  // mini-boss is placed among them.
  if (level.DoUseCustomFights) return level.Fights;
  IDifficultySettings& difficulty = inputs.mode.GetDifficultySettings();
  const int32_t n = std::max(inputs.mode.GetNumberOfLevel(level), 0);
  const int32_t p = inputs.mode.GetProgressionLevel();
  const int32_t s = static_cast<int32_t>(level.Structures.size());
  // Every k-th fight from the last holds a structure; a level without any has none.
  const int32_t k = s > 0 ? static_cast<int32_t>(std::ceil(static_cast<float>(n) / static_cast<float>(s))) : 0;
  const TroopDictionary troops = BuildDictionary(level.TroopSet, inputs.enemyCategory);
  // The id feeds every seed, so renaming a level's ID reshuffles its fights.
  const uint32_t idHash = static_cast<uint32_t>(engine::TextHash(level.ID));

  Fights result(static_cast<size_t>(n));
  int32_t cursor = s - 1;
  for (int32_t i = 0; i < n; ++i) {
    const int32_t f = n - 1 - i;
    FightGenerationArgs args;
    // A one-fight level is its own last fight (0 / 0 would match no enemy).
    args.LevelPercent = n > 1 ? static_cast<float>(f) / static_cast<float>(n - 1) : 1.0f;
    args.DifficultyProfile = &level.DifficultyProfile;
    args.EnemySpawnModifier = difficulty.GetEnemySpawnModifier(p, f);
    args.FightPayout = FIGHT_PAYOUT_INCREMENT * f + BASE_FIGHT_PAYOUT;
    args.FightIndex = f;
    // Added as unsigned because the sum may wrap, which would be undefined for signed integers.
    args.Seed = static_cast<int32_t>(static_cast<uint32_t>(f) + idHash);
    // With 10 fights and 3 structures k is 4, so i = 0, 4 and 8 match, which are fights 9, 5 and
    // 1.
    const bool withStructure = k > 0 && i % k == 0;
    // Structures are handed out from the back of the list, so its last one lands in the last
    // fight. With more structures than fights, those at the front go unused.
    if (withStructure) args.Structure = level.Structures[std::clamp(cursor--, 0, s - 1)];
    args.Troops = &troops;
    args.SpawnTroops = !withStructure || level.SpawnTroopsWithStructures;
    result[f] = GenerateWave(args, level.ID, inputs.levelsWon, inputs.unseeded);
  }

  const auto& miniBosses = inputs.allMiniBosses;
  if (!miniBosses.empty() && (inputs.miniBossLevel || MiniBossSpawningController::ForceMiniboss())) {
    const ScriptableTroop* miniBoss = miniBosses[inputs.unseeded.Next(static_cast<int32_t>(miniBosses.size()))];
    // The level's boss keeps its fight: only structure fights are candidates.
    std::vector<FightDetail*> withStructure;
    for (const auto& fight : result)
      if (fight->HasStructure() && fight->Structure->Category != Category::Boss) withStructure.push_back(fight.get());
    // Only the structure is swapped; the enemies generated for the fight stay as they are.
    if (!withStructure.empty() && miniBoss)
      withStructure[inputs.unseeded.Next(static_cast<int32_t>(withStructure.size()))]->Structure = miniBoss;
  }
  return result;
}

void FightGeneratorService::CalculateWavesPower(const Fights& waves, IGameplayImplementation& mode, double deckPower,
                                                double& minimumGearPower, double& maximumGearPower) {
  IDifficultySettings& difficulty = mode.GetDifficultySettings();
  const int32_t p = mode.GetProgressionLevel();
  const int32_t chapterLevel = mode.GetChapterLevel();
  const int32_t required = difficulty.GetRequiredPlayerPower(p);
  minimumGearPower = difficulty.GetMinimumGearPower(p);
  maximumGearPower = difficulty.GetMaximumGearPower(p);
  float t = 0;
  // The shortfall as a share of the threshold: needing 1000 with a deck of 900 and a threshold of
  // 200 gives t = 0.5, halfway between minimum and maximum gear power. A deck that meets the
  // requirement leaves t at 0.
  if (deckPower < required)
    t = std::clamp(static_cast<float>((required - deckPower) / difficulty.PowerThreshold()), 0.0f, 1.0f);
  std::vector<float> specific;
  const bool hasSpecific = difficulty.TryGetLevelSpecificWavesMultipliers(p, specific) && !specific.empty();
  for (int32_t f = static_cast<int32_t>(waves.size()) - 1; f >= 0; --f) {
    const double multiplier =
        hasSpecific ? specific[std::min(f, static_cast<int32_t>(specific.size()) - 1)]
                    : difficulty.GetFightPowerMultiplier(chapterLevel, f);
    const double power = multiplier * (minimumGearPower + (maximumGearPower - minimumGearPower) * t);
    // Both values are overwritten, not accumulated, so the calculation can be repeated on the same
    // fights.
    waves[f]->FightGearPower = power;
    for (auto& enemy : waves[f]->Enemies) enemy.Power = power;
  }
}
