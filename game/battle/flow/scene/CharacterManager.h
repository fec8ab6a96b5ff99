#pragma once
// The two battle sides. Each keeps its live troops in registration order,
// answers the targeting queries, gives spawn points just beyond its own edge
// and relays kills. The enemy side also runs a fight: it spawns the fight's
// enemies over time, shares the fight's coins among them and posts each kill
// on the event bus. CharacterManagerContainer is how everything else reaches
// the two.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "game/battle/flow/FightDetail.h"
#include "game/items/balancing/BalancingComponents.h"

class TroopController;

class CharacterManager : public engine::Behaviour {
 public:
  engine::Event<TroopController*> OnCharacterKilled;
  engine::Event<TroopController*> OnCharacterSpawned;
  // Registration order; removed at a troop's destruction, so never dangling.
  std::vector<TroopController*> AllCharacters;
  // The side's walking band (lowest y, highest y) and the spawn wiggle; set in the scene.
  engine::Vector2 ySpawnRange{-1, 1};
  float _spawnWiggleX = 0.5f;

  // Joins a troop to this side once: kill relay, walking band, spawn event.
  virtual void AddCharacterToList(TroopController* troop);
  virtual void OnFightFinished() {}
  virtual float GetSideBound() const = 0;
  virtual float GetSideDirection() const = 0;
  virtual bool IsEnemyManager() const = 0;

  // Side changes move a troop with these two, keeping its first side's relay.
  void RegisterTroop(TroopController* troop);
  void UnregisterTroop(TroopController* troop);

  // The closest troop along x (y plays no part); the later one on a tie. Only
  // troops whose mobility lies within `mobility` count, frozen ones only with
  // `allowFrozen`.
  TroopController* GetNearest(engine::Vector2 position, bool allowTargetingBehind,
                              const TroopController* troopToIgnore = nullptr,
                              TroopMobility mobility = TroopMobility::All, bool allowFrozen = true) const;
  // The troop furthest towards the other side; the earlier one on a tie. The
  // same filters.
  TroopController* GetFurthestForward(engine::Vector2 position, bool allowTargetingBehind,
                                      const TroopController* troopToIgnore = nullptr,
                                      TroopMobility mobility = TroopMobility::All, bool allowFrozen = true) const;

  float GetYSpawn() const;
  engine::Vector2 GetSpawnRange() const { return ySpawnRange; }
  engine::Vector2 YSpawnRange() const { return ySpawnRange; }
  // 0.5 to 0.5 + wiggle beyond the side's edge, at a height of its band.
  engine::Vector2 GetSpawnPosition() const;

  // Kills the side at once, without relaying the kills; bosses and structures
  // stay on the field with ignoreStructures, but the list is emptied of all.
  void ClearNow(bool ignoreStructures);

 protected:
  void OnDestroy() override;
  void CharacterKilled(TroopController* troop);
  // The per-troop subscriptions, in registration order.
  struct Link {
    TroopController* troop;
    engine::Subscription killed;      // CharacterKilled: relays the kill
    engine::Subscription unregister;  // UnregisterTroop
    engine::Subscription notify;      // enemy side: the kill notification
  };
  Link* FindLink(const TroopController* troop);
  void DetachRelay(TroopController* troop);
  std::vector<Link> links_;

 private:
  // The enemy side's only troop when it is a boss or structure, else null: the
  // queries' answer when their filters leave nothing.
  TroopController* LoneBossOrStructure() const;
};

class AllyManager final : public CharacterManager {
 public:
  // The animation flag of the victory pose.
  const int32_t successHash;
  // The victory sound of a won fight; set in the scene.
  engine::Ref<engine::AudioSource> successSource;

  AllyManager();
  float GetSideBound() const override;
  float GetSideDirection() const override { return -1; }
  bool IsEnemyManager() const override { return false; }
  // The victory sound and pose: each ally dies 1.8 s (+-0.2) of real time later.
  void OnFightFinished() override;
  // The same pose without the sound, each ally dying 0.3 s (+-0.2) of game time later.
  void Clear();

 private:
  void Pose(float seconds, bool realtime);
};

class EnemyManager final : public CharacterManager {
 public:
  static constexpr const char* NOTIFICATION_KEY_TYPE = "type";
  static constexpr const char* NOTIFICATION_KEY_IS_BOSS_LEVEL = "isBossLevel";

  engine::Event<FightDetail*> OnFightStarted;
  engine::Event<FightDetail*> OnFightEnded;

  // The income skill's value, added to every fight's coins; set from the skill tree.
  double incomeSkillValue = 0;

  float GetSideBound() const override;
  float GetSideDirection() const override { return 1; }
  bool IsEnemyManager() const override { return true; }
  void AddCharacterToList(TroopController* troop) override;
  // Stops pending spawns and kills the remaining enemies without notifications.
  void OnFightFinished() override;

  // Starts spawning the fight's enemies (the structure releases them as it
  // loses health); returns how many will spawn.
  int32_t StartFight(FightDetail& fightDetail, TroopController* spawnedStructure);
  int32_t NumSpawnsRemaining() const { return numSpawnsRemaining_; }
  // Takes a troop off the field without a death: no relay, no notification,
  // no coins, no drop (a structure replaced after a revive).
  void RemoveSilently(TroopController* troop);
  // Whether a live enemy other than `except` that is no structure or boss is on the field.
  bool HasLiveFighter(const TroopController* except) const;
  FightDetail* ActiveFight() const { return _activeFight; }

 protected:
  void Update() override;

 private:
  struct PendingSpawn {
    size_t enemy;     // index into the fight's enemies
    double due;       // game time
    double threshold; // structure health fraction that releases it early; -1 without a structure
    int32_t value;
  };
  void Spawn(const PendingSpawn& pending);
  void EnemyKilled(TroopController* enemy);
  // Notes the earliest due time and the highest threshold among pending_.
  void NotePending();

  FightDetail* _activeFight = nullptr;
  engine::Ref<TroopController> structure_;
  engine::Vector3 releasePoint_;
  std::vector<PendingSpawn> pending_;
  // Until then, and while the structure stands above that, no spawn is due:
  // such a frame walks no list.
  double nextDue_ = 0;
  double highestThreshold_ = -1;
  std::vector<engine::Subscription> falling_;  // enemies still in the air
  int32_t _valuePerKill = 0;
  int32_t _valueRemainder = 0;
  int32_t numSpawnsRemaining_ = 0;
};

class CharacterManagerContainer final : public engine::Behaviour {
 public:
  static CharacterManagerContainer* Instance();
  AllyManager* GetAllyManager() const { return allyManager.Get(); }
  EnemyManager* GetEnemyManager() const { return enemyManager.Get(); }
  // The side a troop fights for, and the side it fights.
  CharacterManager* SideOf(const TroopController& troop) const;
  CharacterManager* OpponentsOf(const TroopController& troop) const;

  engine::Ref<AllyManager> allyManager;
  engine::Ref<EnemyManager> enemyManager;

 protected:
  void Awake() override;
  void OnDestroy() override;
};
