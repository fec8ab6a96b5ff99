#pragma once
// The authored definitions a battle is built from: a level, the enemy pool it
// draws from and the curves that shape its generated fights. They are read
// from JSON assets that name troops by id; `Resolve` then links those ids to
// the troop definitions, so the battle itself never looks a name up.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/json/Json.h"
#include "game/battle/flow/FightDetail.h"
#include "game/battle/troops/ScriptableTroop.h"
#include "game/data/records/ItemNames.h"

namespace engine {
class KnuthRandom;
}

// Finds a troop definition by id; null when there is none.
using TroopResolver = std::function<const ScriptableTroop*(const std::string& id)>;

// A closed range of a level's progress, 0..1.
struct PercentRange {
  float x = 0;
  float y = 1;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("x", &PercentRange::x), Field("y", &PercentRange::y)};
  }
};

// An authored fight of a level that plays custom fights; enemies and the
// structure name troops by id.
struct AuthoredFight {
  struct Enemy {
    std::string Character;
    double Power = 0;
    float Delay = 0;
    bool IsBeast = false;
    static constexpr auto Fields() {
      using engine::json::Field;
      return std::tuple{Field("Character", &Enemy::Character), Field("Power", &Enemy::Power),
                        Field("Delay", &Enemy::Delay), Field("IsBeast", &Enemy::IsBeast)};
    }
  };
  std::vector<Enemy> Enemies;
  std::string Structure;
  int32_t ValueOfFight = 0;
  bool ForceBasicShop = false;
  int32_t FightOffset = 0;
  bool overrideStructureLevel = false;
  int32_t structureLevelOverride = 0;
  static constexpr auto Fields() {
    using F = AuthoredFight;
    using engine::json::Field;
    return std::tuple{Field("Enemies", &F::Enemies), Field("Structure", &F::Structure),
                      Field("ValueOfFight", &F::ValueOfFight), Field("ForceBasicShop", &F::ForceBasicShop),
                      Field("FightOffset", &F::FightOffset), Field("overrideStructureLevel", &F::overrideStructureLevel),
                      Field("structureLevelOverride", &F::structureLevelOverride)};
  }
};

// One keyframe of an authored curve.
struct CurveKey {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("time", &CurveKey::time), Field("value", &CurveKey::value),
                      Field("inTangent", &CurveKey::inTangent), Field("outTangent", &CurveKey::outTangent)};
  }
};
engine::AnimationCurve MakeCurve(const std::vector<CurveKey>& keys);

class TroopSetSO {
 public:
  struct SpawnDetail {
    enum class ElitePriories : int32_t { Neutral = 0, Never = 1, High = 2 };
    std::string EnemyId;
    const ScriptableTroop* Enemy = nullptr;  // resolved from EnemyId
    ElitePriories ElitePriority = ElitePriories::Neutral;
    PercentRange LevelPercentRange;
    float ProbabilityWeight = 1;  // authored; the generator draws uniformly within a category

    // Both ends of the range included.
    bool IsInPercent(float pct01) const { return LevelPercentRange.x <= pct01 && pct01 <= LevelPercentRange.y; }
    // Authoring aid: both ends to the nearest 0.05, halves to even.
    void RoundValue();

    static constexpr auto Fields() {
      using engine::json::Field;
      return std::tuple{Field("Enemy", &SpawnDetail::EnemyId), Field("ElitePriority", &SpawnDetail::ElitePriority),
                        Field("LevelPercentRange", &SpawnDetail::LevelPercentRange),
                        Field("ProbabilityWeight", &SpawnDetail::ProbabilityWeight)};
    }
  };
  std::vector<SpawnDetail> EnemySpawns;
  static constexpr auto Fields() { return std::tuple{engine::json::Field("EnemySpawns", &TroopSetSO::EnemySpawns)}; }
};

class ScriptableDifficultyProfile {
 public:
  struct TupleWrapper {
    float Proportion = 0;
    float PowerMultiplier = 1;
    static constexpr auto Fields() {
      using engine::json::Field;
      return std::tuple{Field("Proportion", &TupleWrapper::Proportion),
                        Field("PowerMultiplier", &TupleWrapper::PowerMultiplier)};
    }
  };
  struct WeightedTypeWrapper {
    float Weight = 0;
    ScriptableTroop::TroopCategory Category = ScriptableTroop::TroopCategory::Grunt;
    static constexpr auto Fields() {
      using engine::json::Field;
      return std::tuple{Field("Weight", &WeightedTypeWrapper::Weight),
                        Field("Category", &WeightedTypeWrapper::Category)};
    }
  };
  struct WeightedTypeGroup {
    std::vector<WeightedTypeWrapper> Wrappers;
    float ElitePercent01 = 0;
    static constexpr auto Fields() {
      using engine::json::Field;
      return std::tuple{Field("Wrappers", &WeightedTypeGroup::Wrappers),
                        Field("ElitePercent01", &WeightedTypeGroup::ElitePercent01)};
    }
  };

  std::vector<CurveKey> difficultyCurve;
  std::vector<TupleWrapper> allPowerMultipliers;
  std::vector<CurveKey> delayPerTroopCurve;
  std::vector<CurveKey> troopNumberCurve;
  std::vector<CurveKey> baseDelayCurve;
  std::vector<WeightedTypeGroup> weightTypeWrappers;

  // The curves, built from the keys by Resolve; the fight index is their x.
  const engine::AnimationCurve& DelayPerTroopCurve() const { return delayPerTroop_; }
  const engine::AnimationCurve& TroopNumberCurve() const { return troopNumber_; }
  const engine::AnimationCurve& BaseDelayCurve() const { return baseDelay_; }
  const std::vector<WeightedTypeGroup>& WeightTypeWrappers() const { return weightTypeWrappers; }

  float GetRawEvaluation(float percent01) const { return difficulty_.Evaluate(percent01); }
  // `numberEnemies` power multipliers dealt in proportion to their shares
  // (the leftover slots drawn from `random`), shuffled; `percent01` plays no
  // part. Without any multiplier every enemy gets 1 (logged).
  std::vector<float> ReturnMultiplierResults(int32_t numberEnemies, float percent01, engine::KnuthRandom& random) const;
  void Resolve();

  static constexpr auto Fields() {
    using P = ScriptableDifficultyProfile;
    using engine::json::Field;
    return std::tuple{Field("difficultyCurve", &P::difficultyCurve),
                      Field("allPowerMultipliers", &P::allPowerMultipliers),
                      Field("delayPerTroopCurve", &P::delayPerTroopCurve),
                      Field("troopNumberCurve", &P::troopNumberCurve), Field("baseDelayCurve", &P::baseDelayCurve),
                      Field("weightTypeWrappers", &P::weightTypeWrappers)};
  }

 private:
  engine::AnimationCurve difficulty_, delayPerTroop_, troopNumber_, baseDelay_;
};

// An authored fight layout tied to a fight index: category slots, each with
// its share of beast-mode enemies. Nothing in the battle reads it.
class ScriptableFightConfiguration {
 public:
  struct TroopTiming {
    ScriptableTroop::TroopCategory TroopLayout = ScriptableTroop::TroopCategory::Grunt;
    float BeastModePercent01 = 0;
    static constexpr auto Fields() {
      using engine::json::Field;
      return std::tuple{Field("TroopLayout", &TroopTiming::TroopLayout),
                        Field("BeastModePercent01", &TroopTiming::BeastModePercent01)};
    }
  };

  int32_t AssociatedFightIndex = 0;
  std::vector<TroopTiming> TroopLayout;
  int32_t lastCheckedValue = 0;

  // The editor's validation hook: remembers how many slots the layout has.
  void OnValidate() { lastCheckedValue = static_cast<int32_t>(TroopLayout.size()); }

  static constexpr auto Fields() {
    using C = ScriptableFightConfiguration;
    using engine::json::Field;
    return std::tuple{Field("AssociatedFightIndex", &C::AssociatedFightIndex), Field("TroopLayout", &C::TroopLayout),
                      Field("lastCheckedValue", &C::lastCheckedValue)};
  }
};

class ScriptableLevel {
 public:
  // Gears of one shop level, by item id.
  struct ItemCollection {
    std::vector<ItemNames> AllItems;
    static constexpr auto Fields() { return std::tuple{engine::json::Field("AllItems", &ItemCollection::AllItems)}; }
  };

  bool DoUseCustomFights = false;
  bool DoUseCustomGears = false;
  std::string ID;
  int32_t PuzzleConfiguration = 0;
  TroopSetSO TroopSet;
  std::vector<std::string> CustomLevelGrids;
  std::vector<AuthoredFight> allFights;
  // The authored fights, built by Resolve. Shared with the battle that plays
  // them, which writes their kill counters and gear power.
  std::vector<std::shared_ptr<FightDetail>> Fights;
  std::vector<std::string> StructureIds;
  std::vector<const ScriptableTroop*> Structures;  // resolved from StructureIds
  static constexpr int32_t kDefaultStartingCoins = 10;
  int32_t StartingCoins = kDefaultStartingCoins;
  int32_t numLevels = 0;
  int32_t NumberOfSpinners = 1;
  bool SpawnTroopsWithStructures = true;
  std::string TutorialSkipString;
  ScriptableDifficultyProfile DifficultyProfile;
  // The in-battle shop's offers per shop level (with `DoUseCustomGears`),
  // applied only while the gears to check are in the deck when asked.
  bool addOnlyIfGearsAvailableInDeck = false;
  std::vector<ItemCollection> gearsToCheckInDeck;
  std::vector<ItemCollection> allGearStoreCollections;

  int32_t NumberOfLevels() const { return numLevels; }

  // Sane bounds of an authored level, checked at load: the generator makes
  // one fight per level index and rounds the troop curve to a count.
  static constexpr int32_t kMaxFights = 200;
  static constexpr float kMaxTroopsPerFight = 500;

  // Links troop ids to definitions and builds the curves. Unknown ids are
  // logged and dropped (an enemy or structure the battle cannot create).
  void Resolve(const TroopResolver& troops);

  static constexpr auto Fields() {
    using L = ScriptableLevel;
    using engine::json::Field;
    return std::tuple{Field("DoUseCustomFights", &L::DoUseCustomFights),
                      Field("DoUseCustomGears", &L::DoUseCustomGears), Field("ID", &L::ID),
                      Field("PuzzleConfiguration", &L::PuzzleConfiguration), Field("troopSet", &L::TroopSet),
                      Field("CustomLevelGrids", &L::CustomLevelGrids), Field("allFights", &L::allFights),
                      Field("allStructures", &L::StructureIds), Field("StartingCoins", &L::StartingCoins),
                      Field("numLevels", &L::numLevels), Field("NumberOfSpinners", &L::NumberOfSpinners),
                      Field("SpawnTroopsWithStructures", &L::SpawnTroopsWithStructures),
                      Field("TutorialSkipString", &L::TutorialSkipString),
                      Field("difficultyProfile", &L::DifficultyProfile),
                      Field("addOnlyIfGearsAvailableInDeck", &L::addOnlyIfGearsAvailableInDeck),
                      Field("gearsToCheckInDeck", &L::gearsToCheckInDeck),
                      Field("allGearStoreCollections", &L::allGearStoreCollections)};
  }
};

// Reads a level asset (JSON text) and resolves it; false with a logged error
// when the text is not a level or the level is outside the sane bounds above.
bool LoadLevel(std::string_view text, const TroopResolver& troops, ScriptableLevel& level);
