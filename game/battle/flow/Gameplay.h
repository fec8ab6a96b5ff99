#pragma once
// The battle mode: plays the current level of the current game mode as one
// battle. It turns every generated fight into a wave with its hooks, runs the
// wave loop, wins or loses through the game mode, and restores the battle
// after a revive. The end popups follow its two end events and call back
// Revive, ExitToMainMenu or LoseExitToMainMenu.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "game/core/modes/Mode.h"
#include "game/battle/flow/IBattlePresentation.h"
#include "game/battle/flow/IGameplayImplementation.h"
#include "game/battle/flow/Waves.h"
#include "game/data/CairnManager.h"
#include "game/data/records/RewardsSave.h"

class AllyManager;
class EnemyManager;
class GameWorldStatsManager;
class GameProgressManager;

// The current game mode: the chapter mode unless a boss mission is being
// played. Asked at the moment of use; nobody keeps the answer.
namespace GameplayModes {
IGameplayImplementation* Current();
void SetCurrent(IGameplayImplementation* mode);
}  // namespace GameplayModes

class Gameplay final : public Mode {
 public:
  // Scene links.
  engine::Ref<AllyManager> _allyManager;
  engine::Ref<EnemyManager> _enemyManager;
  engine::Ref<GameWorldStatsManager> _gameWorldStatsManager;
  engine::Ref<GameProgressManager> _gameProgressManager;
  int32_t premiumRevivePayout = 0;
  std::string premiumReviveGear;  // resource path of the gear a premium revive places
  engine::Ref<engine::GameObject> _cameraTracking;
  IBattleShop* _defaultShop = nullptr;
  IBattleShop* _premiumShop = nullptr;  // serves fights with a structure
  engine::Ref<engine::GameObject> _gameplayRoot;
  // The battle screen and the end popups; none in a headless battle.
  std::unique_ptr<IBattlePresentation> presentation;

  // Where the pending rewards are kept: the session's record by default.
  std::function<RewardsSave*()> pendingRewardsRecord = CairnManager::Find<RewardsSave>;

  // The end of the battle, for the end popups: the win, and the loss with the
  // fight progress (the popup offers Revive).
  engine::Event<> OnBattleWon;
  engine::Event<float> OnBattleLost;

  void Revive(bool isPremiumRevive);
  // The win popup's continue: back to the menu by reloading the main scene.
  void ExitToMainMenu();
  // The fail popup's continue: counts the loss, then ExitToMainMenu.
  void LoseExitToMainMenu();
  // Debug: complete waves from outside; nothing without the tester gate
  // (trusted and with debug access).
  void CheatWinFight();
  void CheatLoseFight();
  void CheatWinWave(int32_t wavesToSkip);

  float GetFightProgress() const;
  WaveService* Waves() const { return _waveService.get(); }
  // True while the wave loop runs (between its start and its end steps).
  bool LoopRunning() const { return loopRunning_; }

 protected:
  void OnEnterInternal() override;
  void OnExitInternal() override;
  void OnDestroy() override;

 private:
  void GenerateWaves();
  void StartLoop(int32_t startWave);
  engine::Task<> RunLoopAsync(int32_t startWave);
  void WinFight();
  void LoseFight();
  // The end of a battle in the player's records: through the save service
  // when the context has one, else straight to the game mode.
  static void TrackEndGame(bool isWin, bool shouldSetMissionFlag = true);
  // The player left a running battle (pause or settings): it counts as lost.
  void OnExitFight();
  // Takes back from the pending rewards what the last loss added to them.
  void DropLossRewards();
  void MuteGearRotation(bool mute);
  void ShowField(bool show);
  static bool DebugAllowed();

  // The pending rewards the last loss added: a revive takes back these and
  // nothing that was pending before the loss.
  std::vector<PendingReward> lossRewards_;
  // Shared with the running loop: a battle entered again replaces it while the
  // left one's loop is still unwinding its cancellation inside it.
  std::shared_ptr<WaveService> _waveService;
  std::vector<std::shared_ptr<IWaveHook>> hooks_;
  engine::Subscription gameQuit_;
  bool loopRunning_ = false;
};
