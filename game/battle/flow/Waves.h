#pragma once
// A wave is one fight of the battle; a hook is a step run before or after a
// wave (the shop, the camera move, the structure). The wave service plays the
// waves in order with their hooks and can complete waves from outside.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/Cancellation.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "game/battle/flow/FightDetail.h"

class EnemyManager;
class AllyManager;
class GameWorldStatsManager;
class TroopController;

enum class CompletionStatus : int32_t { NONE = 0, FAIL = 1, SUCCESS = 2 };

class IWave {
 public:
  virtual ~IWave() = default;
  virtual engine::Task<CompletionStatus> StartWave(int32_t fightIndex, bool isLastWave,
                                                   engine::CancellationToken token) = 0;
  // Ends the running wave at once with `status`.
  virtual void SkipWave(CompletionStatus status) = 0;
};

class IWaveHook {
 public:
  virtual ~IWaveHook() = default;
  // Whether the wave's skip signal may cut the hook short.
  virtual bool Skippable() const = 0;
  virtual engine::Task<> Execute(engine::CancellationToken token) = 0;
  virtual void CompleteNow() = 0;
};

class WaveService {
 public:
  struct WaveHook {
    std::shared_ptr<IWaveHook> Hook;
    bool IsPersistent = false;
  };

  WaveService() = default;
  WaveService(const WaveService&) = delete;
  WaveService& operator=(const WaveService&) = delete;
  // Drops the hooks' cancellation callbacks without running them: a service
  // freed without Dispose goes down with its world (an engine reset or the
  // process's end), where a callback would act on objects already freed.
  ~WaveService() { _cancellationTokenSource.Dispose(); }

  // Takes the wave (a second registration of one is ignored); returns it.
  IWave* RegisterWave(std::unique_ptr<IWave> wave);
  void RegisterPreWaveHook(IWave* wave, std::shared_ptr<IWaveHook> hook, bool persistent);
  void RegisterPostWaveHook(IWave* wave, std::shared_ptr<IWaveHook> hook, bool persistent);

  engine::Task<CompletionStatus> RunWaveLoop(int32_t startWave);
  // Completes the running wave with `status` and counts the next
  // wavesToComplete - 1 waves as won without playing them.
  void CompleteWave(CompletionStatus status, int32_t wavesToComplete);

  int32_t WaveIndex() const { return _waveIndex; }
  IWave* CurrentWave() const { return _currentWave; }
  int32_t WaveCount() const { return static_cast<int32_t>(_waves.size()); }
  engine::CancellationToken Token() const { return _cancellationTokenSource.Token(); }
  // Cancels the battle's waits; a second call does nothing.
  void Dispose();

 private:
  struct Entry {
    std::unique_ptr<IWave> wave;
    std::vector<WaveHook> pre, post;
  };
  Entry* Find(IWave* wave);
  engine::Task<> RunHooks(std::vector<WaveHook>& hooks);

  std::vector<Entry> _waves;
  engine::CancellationTokenSource _cancellationTokenSource;
  bool disposed_ = false;
  // Cancelled when the running wave is completed from outside.
  std::shared_ptr<engine::CancellationTokenSource> _skipWaveTask;
  IWave* _currentWave = nullptr;
  int32_t _waveIndex = 0;
  int32_t _wavesToSkip = 0;
};

class StructureSpawnWaveHook;

// A plain fight: won when every counted enemy is dead, lost when the base falls.
class FightWave : public IWave {
 public:
  FightWave(std::shared_ptr<FightDetail> fight, EnemyManager& enemies, AllyManager& allies,
            GameWorldStatsManager& stats)
      : _waveData(std::move(fight)), _enemyManager(&enemies), _allyManager(&allies), _statsManager(&stats) {}

  engine::Task<CompletionStatus> StartWave(int32_t fightIndex, bool isLastWave,
                                           engine::CancellationToken token) override;
  void SkipWave(CompletionStatus status) override;
  const FightDetail& Fight() const { return *_waveData; }

 protected:
  engine::Task<CompletionStatus> PlayFight(int32_t fightIndex, bool isLastWave, engine::CancellationToken token);
  virtual TroopController* SpawnedStructure() const { return nullptr; }
  virtual void OnCharacterKilled(TroopController* troop);
  void OnHealthChanged(int32_t health);
  void SetStatus(CompletionStatus status);
  void CountKill(const TroopController& troop);

  std::shared_ptr<FightDetail> _waveData;
  EnemyManager* _enemyManager;
  AllyManager* _allyManager;
  GameWorldStatsManager* _statsManager;
  std::optional<engine::TaskCompletionSource<CompletionStatus>> _onStatusChanged;
  int32_t _totalSpawned = 0;
  bool _isSkipping = false;
  // The instance id of the running fight's structure (0: none), for telling
  // its death apart: a handle already answers null while the dying object is
  // destroyed, and a troop made after it may take its address.
  int32_t structureId_ = 0;
};

// Won when the fight's structure falls, whatever enemies remain; no pause follows.
class StructureWave : public FightWave {
 public:
  StructureWave(std::shared_ptr<FightDetail> fight, std::shared_ptr<StructureSpawnWaveHook> hook,
                EnemyManager& enemies, AllyManager& allies, GameWorldStatsManager& stats)
      : FightWave(std::move(fight), enemies, allies, stats), _structureSpawnWaveHook(std::move(hook)) {}

 protected:
  TroopController* SpawnedStructure() const override;
  void OnCharacterKilled(TroopController* troop) override;
  // The boss wave keeps the pause after its win.
  bool skipPauseOnWin_ = true;
  std::shared_ptr<StructureSpawnWaveHook> _structureSpawnWaveHook;
};

// Won when the boss or mini-boss falls; the pause after the win follows. A
// fallen mini-boss drops its collectable head (from the "MiniBossHead" pool)
// where its head was.
class BossWave final : public StructureWave {
 public:
  BossWave(std::shared_ptr<FightDetail> fight, std::shared_ptr<StructureSpawnWaveHook> hook, EnemyManager& enemies,
           AllyManager& allies, GameWorldStatsManager& stats)
      : StructureWave(std::move(fight), std::move(hook), enemies, allies, stats) {
    skipPauseOnWin_ = false;
  }
  engine::Task<CompletionStatus> StartWave(int32_t fightIndex, bool isLastWave,
                                           engine::CancellationToken token) override;

 private:
  std::string _headSprite;  // empty: no mini-boss, no head
  engine::Vector3 _headSpawnPosition;
};

// ---- hooks -----------------------------------------------------------------

// The in-battle shop as the shop hook sees it.
class IBattleShop {
 public:
  virtual ~IBattleShop() = default;
  // `startFight` runs when the player starts the fight.
  virtual void Open(std::function<void()> startFight) = 0;
  // Closes the shop and starts the fight; skipWarning skips the unproductive-board warning.
  virtual void Close(bool skipWarning) = 0;
};

class ShopWaveHook final : public IWaveHook {
 public:
  explicit ShopWaveHook(IBattleShop& shop) : _shop(&shop) {}
  bool Skippable() const override { return true; }
  engine::Task<> Execute(engine::CancellationToken token) override;
  void CompleteNow() override { _shop->Close(true); }

 private:
  IBattleShop* _shop;
};

class TransitionWaveHook final : public IWaveHook {
 public:
  static constexpr float MOVE_DURATION = 1.0f;
  static constexpr float OFFSET_PER_FIGHT = 15.0f;
  explicit TransitionWaveHook(engine::GameObject& cameraTracking) : _cameraTracking(&cameraTracking) {}
  bool Skippable() const override { return true; }
  engine::Task<> Execute(engine::CancellationToken token) override;
  void CompleteNow() override;

 private:
  engine::Ref<engine::GameObject> _cameraTracking;
  engine::Sequence _sequence;
};

class StructureSpawnWaveHook final : public IWaveHook {
 public:
  StructureSpawnWaveHook(std::shared_ptr<FightDetail> fight, engine::GameObject& cameraTracking)
      : _wave(std::move(fight)), _cameraTracking(&cameraTracking) {}
  bool Skippable() const override { return false; }
  engine::Task<> Execute(engine::CancellationToken token) override;
  void CompleteNow() override {}
  TroopController* SpawnedStructure() const { return _spawnedStructure.Get(); }

 private:
  std::shared_ptr<FightDetail> _wave;
  engine::Ref<engine::GameObject> _cameraTracking;
  engine::Ref<TroopController> _spawnedStructure;
  bool _firstSpawn = true;
};
