/*
 * Runs a battle from entry to its end. Entering builds a new WaveService, turns each fight of the
 * level into a wave with its hooks, and starts a coroutine that plays them. The status that comes
 * back leads to WinFight or LoseFight, which save, report, set the state and hand over rewards
 * before the presentation takes over. From a loss the player either goes back to the menu or
 * revives, which starts the loop again at the same fight on the same service. That service also
 * marks which battle a loop belongs to, so replacing it retires older loops.
 */
#include "game/battle/flow/Gameplay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Templates.h"
#include "engine/log/Log.h"
#include "engine/loop/Player.h"
#include "game/battle/flow/GameProgressManager.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/battle/flow/GameWorldStatsManager.h"
#include "game/battle/flow/IBoardPort.h"
#include "game/battle/flow/IGameplayImplementation.h"
#include "game/battle/flow/MiniBossPopups.h"
#include "game/battle/flow/WaitPopupCloseWaveHook.h"
#include "game/battle/flow/scene/CharacterManager.h"
#include "game/battle/shop/ShopBattleStart.h"
#include "game/battle/troops/EnemyStructureController.h"
#include "game/core/events/NotificationEvents.h"
#include "game/core/events/NotificationService.h"
#include "game/core/scenes/ISceneTransitions.h"
#include "game/data/CairnManager.h"
#include "game/data/SaveGameService.h"
#include "game/data/records/ProgressRecords.h"
#include "game/meta/collection/GearService.h"
#include "game/meta/progression/quests/IQuestGameMode.h"
#include "game/kernel/ContextLookup.h"
#include "game/items/rewards/RewardSources.h"
#include "game/core/platform/AccessGate.h"
#include "game/battle/flow/IBattleAnalytics.h"
#include "game/items/rewarded/RvPlacementService.h"
#include "game/ui/screens/UIManager.h"

namespace GameplayModes {
namespace {
// A static inside a function is created on its first use, so the hooks below can reach it during
// start-up whatever the order in which globals are initialised.
IGameplayImplementation*& Held() {
  static IGameplayImplementation* mode = nullptr;
  return mode;
}
// The constant exists for its initialiser, which registers the hook before any battle runs. The
// hook clears the pointer, so a mode from before a reset is not used after it.
const bool resetHooked = [] {
  engine::AddResetHook([] { Held() = nullptr; });
  return true;
}();
// The quests ask the current mode which goals a won battle advances.
const bool questsHooked = [] {
  IQuestGameMode::SetLookup([]() -> IQuestGameMode* { return Held(); });
  return true;
}();
}  // namespace
IGameplayImplementation* Current() { return Held(); }
void SetCurrent(IGameplayImplementation* mode) { Held() = mode; }
}  // namespace GameplayModes

namespace {
void Post(const NotificationEvent& event) {
  if (NotificationService* bus = NotificationEventExtensions::GetNotificationService()) bus->Notify(event, {});
}
// Without a state manager in the scene the request is dropped.
void SetState(GameStateManager::GameState state) {
  if (GameStateManager* states = GameStateManager::Instance()) states->SetGameState(state);
}

// What a structure's template makes: a mini-boss, and one with a head to drop.
struct MiniBossProbe {
  bool miniBoss = false;
  bool hasHead = false;
};
// Looks at the template for the mini-boss component instead of relying on the troop's category.
// The callback writes into a local by reference, so it has to be finished when InspectTemplate
// returns. A null copy or a missing component leaves both flags false.
MiniBossProbe ProbeMiniBoss(const ScriptableTroop& troop) {
  MiniBossProbe probe;
  troop.InspectTemplate([&](engine::GameObject* copy) {
    const auto* marks = copy ? copy->GetComponent<EnemyMiniBossController>() : nullptr;
    probe.miniBoss = marks != nullptr;
    probe.hasHead = marks && !marks->HeadSprite().empty();
  });
  return probe;
}
}  // namespace

// Both checks must pass; the cheats below do nothing otherwise.
bool Gameplay::DebugAllowed() { return AccessProcess::IsTrusted() && AccessProcess::HasAccess(); }

void Gameplay::OnEnterInternal() {
  // A battle entered again without leaving the last one first ends it here.
  if (_waveService) _waveService->Dispose();
  // A new object for each entry, never a reused one: RunLoopAsync compares its own pointer with
  // this one to find out whether its battle is still the current one.
  _waveService = std::make_shared<WaveService>();
  ShopBattleStart::Reset();
  if (presentation) presentation->BattleStarted();
  IGameplayImplementation* mode = GameplayModes::Current();
  if (!mode || !_gameProgressManager || !_gameWorldStatsManager || !_enemyManager || !_allyManager) {
    engine::Log::Error("Gameplay: the battle scene or the game mode is missing; no battle starts");
    return;
  }
  // Coins are set before the waves start, so the first shop already has them to spend.
  _gameWorldStatsManager->Init(mode->GetStartingCoins());
  if (NotificationService* bus = NotificationEventExtensions::GetNotificationService())
    gameQuit_ = bus->Subscribe(NotificationGameplay::GameQuit, [this](const NotificationEventData&) { OnExitFight(); });
  // A battle of no fights would be an instant, paid win: refuse it.
  if (_gameProgressManager->AllFights.empty()) {
    engine::Log::Error("Gameplay: configuration error: the level has no fights; the battle is not started");
    return;
  }
  // The order matters: the waves must be registered before the loop runs them, and the progress
  // manager and the mode hear of the start before the first wave.
  GenerateWaves();
  _gameProgressManager->OnStarGame();
  mode->OnGameStarted();
  StartLoop(0);
}

// Dropping the quit subscription keeps a later GameQuit from reporting a battle that has already
// been left.
void Gameplay::OnExitInternal() {
  if (_waveService) _waveService->Dispose();
  gameQuit_.Reset();
}

void Gameplay::OnDestroy() {
  if (_waveService) _waveService->Dispose();
}

// Waves are registered in the order of AllFights, so a wave's index is also its fight's index;
// Revive relies on this when it restarts at FightIndex.
void Gameplay::GenerateWaves() {
  const Fights& fights = _gameProgressManager->AllFights;
  for (size_t i = 0; i < fights.size(); ++i) {
    const std::shared_ptr<FightDetail>& fight = fights[i];
    std::unique_ptr<IWave> wave;
    std::shared_ptr<StructureSpawnWaveHook> structureHook;
    // A structure needs the camera to be shown, so without one its fight is played as an ordinary
    // wave and gets no structure hook.
    if (!fight->HasStructure() || !_cameraTracking) {
      wave = std::make_unique<FightWave>(fight, *_enemyManager, *_allyManager, *_gameWorldStatsManager);
    } else {
      structureHook = std::make_shared<StructureSpawnWaveHook>(fight, *_cameraTracking);
      if (fight->Structure->Category == ScriptableTroop::TroopCategory::Boss)
        wave = std::make_unique<BossWave>(fight, structureHook, *_enemyManager, *_allyManager, *_gameWorldStatsManager);
      else
        wave = std::make_unique<StructureWave>(fight, structureHook, *_enemyManager, *_allyManager,
                                               *_gameWorldStatsManager);
    }
    IWave* registered = _waveService->RegisterWave(std::move(wave));
    // The wave and the service share this one hook object, so what the hook does before the wave
    // is visible to the wave itself.
    if (structureHook) _waveService->RegisterPreWaveHook(registered, structureHook, true);
    // The first fight has nothing to move on from; with three fights, only those at index 1 and 2
    // get a transition.
    if (i > 0 && _cameraTracking)
      _waveService->RegisterPreWaveHook(registered, std::make_shared<TransitionWaveHook>(*_cameraTracking), false);
    // Probed only when there is a structure hook, since without it the fight may have no structure
    // to look at.
    const MiniBossProbe probe = structureHook ? ProbeMiniBoss(*fight->Structure) : MiniBossProbe{};
    if (probe.miniBoss)
      _waveService->RegisterPreWaveHook(registered, std::make_shared<WaitPopupCloseWaveHook<MiniBossSpottedCanvasController>>(),
                                        false);
    // Structure fights use the premium shop if the scene has one and fall back to the default.
    // With neither, the wave simply gets no shop hook.
    IBattleShop* shop = fight->HasStructure() && _premiumShop ? _premiumShop : _defaultShop;
    if (shop) _waveService->RegisterPreWaveHook(registered, std::make_shared<ShopWaveHook>(*shop), true);
    // Only a boss wave drops the mini-boss's head, whose pickup opens the
    // reward popup, and only when it has one: any other wave would wait for a
    // popup nobody opens.
    if (probe.hasHead && fight->Structure->Category == ScriptableTroop::TroopCategory::Boss)
      _waveService->RegisterPostWaveHook(registered, std::make_shared<WaitPopupCloseWaveHook<MiniBossCanvasController>>(),
                                         true);
  }
}

void Gameplay::StartLoop(int32_t startWave) { StartCoroutine(RunLoopAsync(startWave)); }

engine::Task<> Gameplay::RunLoopAsync(int32_t startWave) {
  // The coroutine holds its own share of the service, which keeps it alive across the wait even if
  // OnEnterInternal puts another in its place.
  const std::shared_ptr<WaveService> waves = _waveService;
  loopRunning_ = true;
  try {
    ShowField(true);
    CompletionStatus status = co_await waves->RunWaveLoop(startWave);
    MuteGearRotation(true);
    Post(NotificationGameplay::GameEnded);
    if (IGameplayImplementation* mode = GameplayModes::Current()) mode->OnGameEnded();
    // Any other status ends the loop with neither a win nor a loss.
    if (status == CompletionStatus::FAIL) LoseFight();
    else if (status == CompletionStatus::SUCCESS) WinFight();
  } catch (...) {
    // The battle's cancellation and any failure of its steps end the loop
    // where it stopped; the field is hidden below.
  }
  // The loop of a battle left and entered again: the new battle's field and
  // state are not its to change.
  if (waves != _waveService) co_return;
  // Reached after a win, a loss or a stopped battle alike, provided the service is still the
  // current one. Revive shows the field again through a new loop.
  loopRunning_ = false;
  MuteGearRotation(true);
  ShowField(false);
}

// Exit information and tracking come before the WinGame state is raised, so its listeners run when
// the result is already recorded. The presentation comes last, after the rewards are given, and
// its callback returns to the menu only if this object still exists.
void Gameplay::WinFight() {
  IGameplayImplementation* mode = GameplayModes::Current();
  if (!mode) return;
  mode->SaveExitStateInfos(GameStateManager::GameState::WinGame);
  TrackEndGame(true);
  SetState(GameStateManager::GameState::WinGame);
  mode->GivePendingRewards(1.0f, true);
  // A won level can open a deck slot.
  if (GearService* gears = ContextLookup::Find<GearService>(); gears && gears->IsInitialized())
    gears->Deckbuilding().RefreshLockedSlots();
  OnBattleWon.Invoke();
  if (presentation) {
    engine::Ref<Gameplay> self = this;
    presentation->Won([self] {
      if (self) self->ExitToMainMenu();
    });
  }
  RvPlacementService::CurrentLevel() = -1;
}

// Counts the fail first, so what is saved and tracked afterwards can include it. The rewards this
// loss adds are remembered in lossRewards_, so that Revive can take them back.
void Gameplay::LoseFight() {
  IGameplayImplementation* mode = GameplayModes::Current();
  if (!mode) return;
  _gameProgressManager->IncrementFailCount();
  mode->SaveExitStateInfos(GameStateManager::GameState::FailGame);
  TrackEndGame(false);
  SetState(GameStateManager::GameState::FailGame);
  Post(NotificationGameplay::GameLost);
  const float progress = mode->GetRewardProgress();
  RewardsSave* rewards = pendingRewardsRecord ? pendingRewardsRecord() : nullptr;
  // The length before the payout marks where the new entries begin: with 2 pending before and 5
  // after, the entries at index 2, 3 and 4 belong to this loss. This relies on rewards being added
  // at the end of the list.
  const size_t before = rewards ? rewards->PendingReward.size() : 0;
  // A loss is never a win, whatever share of the rewards its progress pays.
  mode->GivePendingRewards(progress, false);
  lossRewards_.clear();
  if (rewards && rewards->PendingReward.size() > before)
    lossRewards_.assign(rewards->PendingReward.begin() + static_cast<long>(before), rewards->PendingReward.end());
  OnBattleLost.Invoke(GetFightProgress());
  if (presentation) {
    engine::Ref<Gameplay> self = this;
    presentation->Lost(
        GetFightProgress(),
        [self] {
          if (self) self->LoseExitToMainMenu();
        },
        [self](bool isPremiumRevive) {
          if (self) self->Revive(isPremiumRevive);
        });
  }
  const GameParams* params = CairnManager::Find<GameParams>();
  RvPlacementService::CurrentLevel() = params ? params->AnalyticsTracking : -1;
}

// Continues a lost battle at the fight that was lost. Health and coins are restored before the
// loop starts, so the fight does not open with a fallen base. The loss's rewards are withdrawn
// because the battle goes on and will pay out at its real end.
void Gameplay::Revive(bool isPremiumRevive) {
  MuteGearRotation(false);
  // Dividing by 2.0 keeps the half and ceil rounds it up: a maximum of 15 heals 8. Even a maximum
  // of 1 heals 1, so the base can stand again.
  _gameWorldStatsManager->Heal(static_cast<int32_t>(std::ceil(_gameWorldStatsManager->MaxHealth() / 2.0)));
  const engine::Vector3 centre = UIManager::ScreenCenter();
  const engine::Vector2 screenCentre{centre.x, centre.y};  // where the paid coins fly from
  // The value of the lost fight is paid on every revive; the premium payout further down comes on
  // top.
  if (_gameProgressManager->CurrentFight)
    _gameWorldStatsManager->CollectCoins(screenCentre, _gameProgressManager->CurrentFight->ValueOfFight);
  if (presentation) presentation->Revived();
  DropLossRewards();
  StartLoop(_gameProgressManager->FightIndex);
  if (isPremiumRevive) {
    IBoardPort* board = BoardPort::Get();
    // The gear is placed only when the board has a free space; the premium coins are paid either
    // way.
    if (board && board->GetFreeSpaceCount() >= 1) (void)board->TryPlaceGearRandomly(premiumReviveGear, true);
    _gameWorldStatsManager->CollectCoins(screenCentre, premiumRevivePayout);
  }
}

// The save service, when there is one, takes over the whole report. Otherwise the mode is told
// directly, with OnWin first on a win, and shouldSetMissionFlag has no effect on that path.
void Gameplay::TrackEndGame(bool isWin, bool shouldSetMissionFlag) {
  if (SaveGameService* saves = ContextLookup::Find<SaveGameService>()) {
    saves->TrackEndGame(isWin, shouldSetMissionFlag);
    return;
  }
  IGameplayImplementation* mode = GameplayModes::Current();
  if (!mode) return;
  if (isWin) mode->OnWin();
  mode->SendTrackEndGameNotification(isWin);
}

// Handles a quit in the middle of a fight. It is saved and tracked as a fail, but with the mission
// flag turned off, and it neither sets FailGame nor pays rewards as LoseFight does.
void Gameplay::OnExitFight() {
  // The run is over: nothing of the battle may happen during the way back
  // (a base falling in the transition would lose the battle a second time).
  if (_waveService) _waveService->Dispose();
  if (auto* chests = ContextLookup::Find<IDailyChestRewards>()) chests->OnLevelLost();
  MuteGearRotation(true);
  if (IGameplayImplementation* mode = GameplayModes::Current())
    mode->SaveExitStateInfos(GameStateManager::GameState::FailGame);
  TrackEndGame(false, false);
}

void Gameplay::ExitToMainMenu() {
  if (ISceneTransitions* transitions = ISceneTransitions::Find())
    transitions->TransitionScene(0, 0.5f, engine::LoadSceneMode::Single, nullptr, true, nullptr);
  else
    engine::Log::Error("Gameplay: no transition manager; the battle cannot go back to the menu");
}

void Gameplay::LoseExitToMainMenu() {
  // The lost wave's report counts the loss towards the fails in a row.
  if (IBattleAnalytics* analytics = ContextLookup::Find<IBattleAnalytics>()) {
    // Only the wave's report needs the progress manager; the mission is reported as finished
    // without it too.
    if (_gameProgressManager)
      analytics->LoseWave(_gameProgressManager->FightIndex, _gameProgressManager->IsLastFight(),
                          EnemyMiniBossController::MiniBossThisWave());
    analytics->OnMissionFinish(false);
  }
  ExitToMainMenu();
}

// Does nothing when the loss added no rewards. The remembered list is emptied afterwards, so a
// second call cannot remove entries again.
void Gameplay::DropLossRewards() {
  RewardsSave* rewards = pendingRewardsRecord ? pendingRewardsRecord() : nullptr;
  if (!rewards || lossRewards_.empty()) return;
  // One matching entry each, the latest first: entries claimed since the loss
  // are gone already, and earlier equal ones were pending before it.
  auto& pending = rewards->PendingReward;
  // Searching from the back finds the newest match: with A, B, A pending and one A to drop, the
  // last A goes. A reverse iterator's base is one place further on, so it is advanced once before
  // the conversion to make erase hit the element found.
  for (const PendingReward& added : lossRewards_)
    if (auto it = std::find(pending.rbegin(), pending.rend(), added); it != pending.rend())
      pending.erase(std::next(it).base());
  lossRewards_.clear();
  rewards->Save();
}

// Passes the largest 32-bit number as the count of waves to skip, so no level has fights left
// after it.
void Gameplay::CheatWinFight() {
  if (DebugAllowed() && _waveService) _waveService->CompleteWave(CompletionStatus::SUCCESS, 2147483647);
}
void Gameplay::CheatLoseFight() {
  if (DebugAllowed() && _waveService) _waveService->CompleteWave(CompletionStatus::FAIL, 1);
}
void Gameplay::CheatWinWave(int32_t wavesToSkip) {
  if (DebugAllowed() && _waveService) _waveService->CompleteWave(CompletionStatus::SUCCESS, wavesToSkip);
}

// Reports 0 when there is no progress manager.
float Gameplay::GetFightProgress() const {
  return _gameProgressManager ? _gameProgressManager->GetFightProgress() : 0.0f;
}

void Gameplay::MuteGearRotation(bool mute) {
  if (IBoardPort* board = BoardPort::Get()) board->MuteGearRotation(mute);
}

// The gears are switched through the board as well as the root object, so both have to change
// together for the field to appear or vanish as a whole.
void Gameplay::ShowField(bool show) {
  if (_gameplayRoot) _gameplayRoot->SetActive(show);
  if (IBoardPort* board = BoardPort::Get()) board->SetAllGearsVisible(show);
}
