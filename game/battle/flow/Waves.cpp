/*
 * Runs a battle as a sequence of waves, each placed between its pre and post hooks. RunWaveLoop
 * drives them in order and stops at the first wave that fails. Within a fight, kill and
 * base-health events settle a single completion status that PlayFight awaits; CompleteWave settles
 * the same status from outside and also releases skippable hooks through the wave's skip signal.
 * The structure spawn hook has to run before its wave starts, because the wave reads the spawned
 * structure from it.
 */
#include "game/battle/flow/Waves.h"

#include <algorithm>

#include "engine/async/Waits.h"
#include "engine/core/Exceptions.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/battle/flow/GameProgressManager.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/battle/flow/GameWorldStatsManager.h"
#include "game/battle/flow/IBoardPort.h"
#include "game/battle/flow/scene/CharacterManager.h"
#include "game/battle/flow/scene/MiniBossCollectableHead.h"
#include "game/core/pools/ResourceManager.h"
#include "game/battle/troops/EnemyStructureController.h"
#include "game/battle/troops/TroopController.h"
#include "game/core/events/NotificationEvents.h"
#include "game/core/events/NotificationService.h"
#include "game/core/platform/Haptics/HapticService.h"
#include "game/battle/flow/IBattleAnalytics.h"
#include "game/kernel/ContextLookup.h"

namespace {

void SetState(GameStateManager::GameState state) {
  if (GameStateManager* states = GameStateManager::Instance()) states->SetGameState(state);
}

void PostWave(const NotificationEvent& event, IWave* wave) {
  NotificationService* bus = NotificationEventExtensions::GetNotificationService();
  if (!bus) return;
  NotificationEventData data;
  data.SetValue("wave", wave);
  bus->Notify(event, std::move(data));
}

// Completes `first` when the task ends, passing on its failure.
engine::Task<> Relay(engine::Task<> task, engine::TaskCompletionSource<> first) {
  // Both outcomes use the Try forms because a skip may have completed `first` already; a late
  // result or failure is then dropped. The caller forgets this task, so `first` is the one route
  // by which a hook's failure gets back to it.
  try {
    co_await task;
    first.TrySetResult();
  } catch (...) {
    first.TrySetException(std::current_exception());
  }
}

}  // namespace

// ---- WaveService -------------------------------------------------------------

WaveService::Entry* WaveService::Find(IWave* wave) {
  for (Entry& entry : _waves)
    if (entry.wave.get() == wave) return &entry;
  return nullptr;
}

// Takes ownership and returns the raw pointer, which is the key for registering hooks on the wave.
// Null in gives null out.
IWave* WaveService::RegisterWave(std::unique_ptr<IWave> wave) {
  if (!wave) return nullptr;
  if (Entry* entry = Find(wave.get())) return entry->wave.get();
  _waves.push_back({std::move(wave), {}, {}});
  return _waves.back().wave.get();
}

// An unknown wave or a null hook is ignored without a log. A persistent hook stays registered
// after it has run, so it runs again when the loop is restarted at this wave.
void WaveService::RegisterPreWaveHook(IWave* wave, std::shared_ptr<IWaveHook> hook, bool persistent) {
  Entry* entry = Find(wave);
  if (entry && hook) entry->pre.push_back({std::move(hook), persistent});
}

void WaveService::RegisterPostWaveHook(IWave* wave, std::shared_ptr<IWaveHook> hook, bool persistent) {
  Entry* entry = Find(wave);
  if (entry && hook) entry->post.push_back({std::move(hook), persistent});
}

void WaveService::Dispose() {
  if (disposed_) return;
  // Set before cancelling, so a Dispose call made from a cancellation callback returns at once.
  disposed_ = true;
  _cancellationTokenSource.Cancel();
  _cancellationTokenSource.Dispose();
}

engine::Task<CompletionStatus> WaveService::RunWaveLoop(int32_t startWave) {
  _currentWave = nullptr;
  _waveIndex = startWave;
  _wavesToSkip = 0;
  // A start index at or past the end plays nothing and reports SUCCESS.
  while (_waveIndex < static_cast<int32_t>(_waves.size())) {
    if (_wavesToSkip > 0) {
      --_wavesToSkip;
      // A skipped wave still counts as won for the progress, though neither its hooks nor
      // StartWave run.
      if (GameProgressManager* progress = GameProgressManager::Instance()) progress->OnWinWave();
      ++_waveIndex;
      continue;
    }
    // Cancellation cannot be undone, so each wave played needs its own source; a reused one would
    // release the skippable hooks of later waves too.
    _skipWaveTask = std::make_shared<engine::CancellationTokenSource>();
    Entry& entry = _waves[_waveIndex];
    _currentWave = entry.wave.get();
    co_await RunHooks(entry.pre);
    const bool isLast = _waveIndex + 1 >= static_cast<int32_t>(_waves.size());
    CompletionStatus status = co_await entry.wave->StartWave(_waveIndex, isLast, Token());
    // A battle left while its wave ended has no result, not even a loss.
    Token().ThrowIfCancellationRequested();
    // A loss returns before the post hooks and leaves _waveIndex on the failed wave.
    if (status == CompletionStatus::FAIL) co_return CompletionStatus::FAIL;
    // The skip source is still this wave's, so a CompleteWave call that ended the fight also cuts
    // its skippable post hooks short.
    co_await RunHooks(_waves[_waveIndex].post);
    // The wave just ended uses up one of the skips. After CompleteWave(SUCCESS, 3) the count drops
    // to 2 here, the next two waves are passed over and the one after them plays.
    _wavesToSkip = std::max(_wavesToSkip - 1, 0);
    ++_waveIndex;
  }
  co_return CompletionStatus::SUCCESS;
}

engine::Task<> WaveService::RunHooks(std::vector<WaveHook>& hooks) {
  if (hooks.empty()) co_return;
  // The skip signal: the current wave's, or one already given.
  std::shared_ptr<engine::CancellationTokenSource> skip = _skipWaveTask;
  if (!skip) {
    skip = std::make_shared<engine::CancellationTokenSource>();
    skip->Cancel();
  }
  for (size_t i = 0; i < hooks.size(); ++i) {
    // A local owner keeps the hook alive while its task is awaited.
    std::shared_ptr<IWaveHook> hook = hooks[i].Hook;
    engine::Task<> task = hook->Execute(Token());
    if (!hook->Skippable()) {
      co_await task;
    } else {
      engine::TaskCompletionSource<> first;
      // From here the hook's own end and the skip signal race to complete `first`. If the skip
      // wins, the loop moves on while the hook's task keeps running.
      engine::Forget(Relay(std::move(task), first));
      auto registration = skip->Token().Register([first]() mutable { first.TrySetResult(); });
      co_await first.GetTask();
      // A skip count of 0 only ends the waiting and leaves the hook to finish by itself.
      // CompleteNow can also reach a hook that has already finished, so implementations must
      // tolerate that.
      if (_wavesToSkip >= 1) hook->CompleteNow();
    }
    // A hook may return normally although the battle was cancelled, so this is tested after each
    // one before the next can start.
    if (_cancellationTokenSource.IsCancellationRequested()) throw engine::OperationCanceled();
  }
  // One-shot hooks are removed only after the whole list has run, which keeps the loop's indices
  // valid. If a hook throws, they all stay registered.
  std::erase_if(hooks, [](const WaveHook& hook) { return !hook.IsPersistent; });
}

void WaveService::CompleteWave(CompletionStatus status, int32_t wavesToComplete) {
  if (!_currentWave) return;
  // Stored before the signal is cancelled, because cancelling may resume RunHooks, which reads
  // this count to decide on CompleteNow.
  _wavesToSkip = wavesToComplete;
  if (_skipWaveTask) _skipWaveTask->Cancel();
  _currentWave->SkipWave(status);
}

// ---- FightWave ---------------------------------------------------------------

void FightWave::SetStatus(CompletionStatus status) {
  // The first status wins and later ones are ignored: if the base falls just before the last
  // enemy, the fight stays lost. Outside a fight there is no source and the call does nothing.
  if (_onStatusChanged) _onStatusChanged->TrySetResult(status);
}

void FightWave::SkipWave(CompletionStatus status) {
  // Makes PlayFight leave out its two-second pause after a win. It is set before the status, which
  // may resume PlayFight.
  _isSkipping = true;
  SetStatus(status);
}

void FightWave::OnHealthChanged(int32_t health) {
  if (health < 1) SetStatus(CompletionStatus::FAIL);
}

void FightWave::CountKill(const TroopController& troop) {
  // Only the fight's own enemies that would hurt the base count as its shown
  // kills: summons would take the count to zero while generated enemies still
  // walk, and harmless ones count down the wave but not the display.
  if (troop.IsFightEnemy && troop.Data.DamageWhenReachingOtherSide > 0)
    _waveData->SetNumberKilled(_waveData->NumberKilled() + 1);
}

void FightWave::OnCharacterKilled(TroopController* troop) {
  --_totalSpawned;
  CountKill(*troop);
  // Summoned enemies were never counted: the fight is won when nothing is
  // left to spawn and no counted enemy stands, not when a counter runs out.
  if (_enemyManager->NumSpawnsRemaining() <= 0 && !_enemyManager->HasLiveFighter(troop))
    SetStatus(CompletionStatus::SUCCESS);
}

engine::Task<CompletionStatus> FightWave::StartWave(int32_t fightIndex, bool isLastWave,
                                                    engine::CancellationToken token) {
  // The fight itself lives in PlayFight so that a boss wave can wrap work around the same
  // sequence.
  co_return co_await PlayFight(fightIndex, isLastWave, token);
}

engine::Task<CompletionStatus> FightWave::PlayFight(int32_t fightIndex, bool isLastWave,
                                                    engine::CancellationToken token) {
  if (IBattleAnalytics* analytics = ContextLookup::Find<IBattleAnalytics>())
    analytics->StartWave(fightIndex, isLastWave);
  PostWave(NotificationGameplay::WaveStarted, this);
  if (IBoardPort* board = BoardPort::Get()) board->MuteGearRotation(false);
  // Each play gets a new, unsettled source, so a replayed wave does not see its earlier result. It
  // has to exist before the fight starts, since SetStatus drops a status that has no source.
  _onStatusChanged.emplace();
  engine::TaskCompletionSource<CompletionStatus> status = *_onStatusChanged;
  // Subscribed before StartFight so that no kill or health change raised while it runs is missed.
  engine::Subscription killed =
      _enemyManager->OnCharacterKilled.Subscribe([this](TroopController* troop) { OnCharacterKilled(troop); });
  engine::Subscription health = _statsManager->OnHealthChanged.Subscribe([this](int32_t h) { OnHealthChanged(h); });
  SetState(GameStateManager::GameState::Combat);
  TroopController* structure = SpawnedStructure();
  // Kills are matched by id, with 0 standing for no structure, so the comparison needs no pointer
  // to a structure that may be gone.
  structureId_ = structure ? structure->GetInstanceID() : 0;
  _totalSpawned = _enemyManager->StartFight(*_waveData, structure);
  // Leaving the battle ends the fight at once, without a result: a later
  // base-health drop must not resume it into the loss path.
  engine::CancellationRegistration cancelled = token.Register([status]() mutable { status.TrySetCanceled(); });
  if (!structure && _totalSpawned <= 0 && _enemyManager->NumSpawnsRemaining() <= 0) {
    // Nothing will ever die in an empty fight: it is won on the next frame.
    co_await engine::NextFrame();
    SetStatus(CompletionStatus::SUCCESS);
  }
  // When the token is cancelled this await throws, so nothing below runs, WaveFinished included.
  CompletionStatus result = co_await status.GetTask();
  // The status and both subscriptions are closed before the field is cleaned up, so troops removed
  // by OnFightFinished or ClearNow cannot count as kills or settle anything.
  _onStatusChanged.reset();
  killed.Reset();
  health.Reset();
  PostWave(NotificationGameplay::WaveFinished, this);
  if (result == CompletionStatus::SUCCESS) {
    _enemyManager->OnFightFinished();
    _allyManager->OnFightFinished();
    // The battle can be left after the status was settled but before this point; the check keeps
    // such a win from being celebrated or recorded.
    token.ThrowIfCancellationRequested();
    HapticService::Play(HapticIntensity::Success);
    SetState(GameStateManager::GameState::Transition);
    // After the last wave this method neither reports the win to analytics or progress nor pauses.
    if (!isLastWave) {
      if (IBattleAnalytics* analytics = ContextLookup::Find<IBattleAnalytics>())
        analytics->WinWave(fightIndex, false, EnemyMiniBossController::MiniBossThisWave(),
                           EnemyMiniBossController::MiniBossDefeatedThisWave());
      if (GameProgressManager* progress = GameProgressManager::Instance()) progress->OnWinWave();
      if (!_isSkipping) co_await engine::WaitForSeconds(2.0f);
    }
  } else {
    _enemyManager->ClearNow(true);
    _allyManager->ClearNow(false);
  }
  co_return result;
}

// ---- StructureWave -------------------------------------------------------------

TroopController* StructureWave::SpawnedStructure() const { return _structureSpawnWaveHook->SpawnedStructure(); }

void StructureWave::OnCharacterKilled(TroopController* troop) {
  CountKill(*troop);
  // Other kills only update the shown count; the wave is won when the structure itself dies.
  // Without a structure, no kill wins it.
  if (structureId_ == 0 || troop->GetInstanceID() != structureId_) return;
  if (skipPauseOnWin_) _isSkipping = true;
  SetStatus(CompletionStatus::SUCCESS);
}

// ---- BossWave --------------------------------------------------------------------

engine::Task<CompletionStatus> BossWave::StartWave(int32_t fightIndex, bool isLastWave,
                                                   engine::CancellationToken token) {
  // The head's sprite and position are copied before the fight because the mini-boss may no longer
  // exist once it is won.
  TroopController* structure = SpawnedStructure();
  auto* miniBoss = structure ? structure->GetGameObject().GetComponent<EnemyMiniBossController>() : nullptr;
  if (miniBoss) {
    _headSprite = miniBoss->HeadSprite();
    engine::Transform* head = miniBoss->HeadSpawnTransform();
    _headSpawnPosition = head ? head->Position() : structure->Position();
  }
  const CompletionStatus status = co_await PlayFight(fightIndex, isLastWave, token);
  // With no head sprite, the wave ends as an ordinary structure fight.
  if (status == CompletionStatus::SUCCESS && !_headSprite.empty()) {
    EnemyMiniBossController::MiniBossDefeatedThisWave() = true;
    auto* pools = Tallowmere::Managers::ResourceManager::Instance();
    if (engine::GameObject* thrown = pools ? pools->SpawnFromPool("MiniBossHead", _headSpawnPosition, nullptr) : nullptr)
      if (auto* head = thrown->GetComponent<MiniBossCollectableHead>()) head->Initialize(_headSprite, false, nullptr);
  }
  co_return status;
}

// ---- hooks ---------------------------------------------------------------------

engine::Task<> ShopWaveHook::Execute(engine::CancellationToken token) {
  SetState(GameStateManager::GameState::Store);
  engine::TaskCompletionSource<> closed;
  // Closing the shop completes the wait only while the battle is still running.
  _shop->Open([closed, token]() mutable {
    if (!token.IsCancellationRequested()) closed.TrySetResult();
  });
  auto cancel = token.Register([this] { CompleteNow(); });
  co_await closed.GetTask();
  // Turns a wait that ended through cancellation into a cancellation, so the hook is not taken as
  // finished normally.
  token.ThrowIfCancellationRequested();
}

engine::Task<> TransitionWaveHook::Execute(engine::CancellationToken token) {
  SetState(GameStateManager::GameState::Transition);
  if (!_cameraTracking) co_return;
  engine::Transform& target = _cameraTracking->GetTransform();
  // The goal is an absolute position taken once at the start, one fight offset to the right of
  // where the camera target stands now.
  engine::Vector3 to = target.Position();
  to.x += OFFSET_PER_FIGHT;
  engine::TaskCompletionSource<> done;
  _sequence = engine::Tweens::NewSequence();
  _sequence.Append(engine::DOMove(target, to, MOVE_DURATION).SetEase(engine::Ease::InOutCirc))
      .AppendInterval(0.5f);
  // Execute waits for the sequence to be killed, not merely completed, so CompleteNow releases it
  // by the same path as a normal end.
  _sequence.OnKill([done]() mutable { done.TrySetResult(); });
  auto cancel = token.Register([this] { CompleteNow(); });
  co_await done.GetTask();
}

void TransitionWaveHook::CompleteNow() {
  // Passing true completes the move before killing it, so a skipped transition still leaves the
  // camera target at its goal. The guard covers calls made before the sequence exists or after it
  // has ended.
  if (_sequence.IsActive()) _sequence.Kill(true);
}

engine::Task<> StructureSpawnWaveHook::Execute(engine::CancellationToken) {
  EnemyManager* enemies =
      CharacterManagerContainer::Instance() ? CharacterManagerContainer::Instance()->GetEnemyManager() : nullptr;
  if (_spawnedStructure) {
    // Replayed after a revive: the old structure leaves without dying, so it
    // neither drops its chest nor counts as a kill again.
    if (enemies) enemies->RemoveSilently(_spawnedStructure.Get());
    else engine::Object::Destroy(&_spawnedStructure->GetGameObject());
    // Cleared at once, so an early return below leaves the wave with no structure instead of the
    // old one.
    _spawnedStructure = nullptr;
  }
  // On the first run the camera has yet to travel to this fight, so the structure is placed one
  // fight offset ahead. On a replay the camera is taken to have arrived: from x = 10, both runs
  // give 10 + OFFSET_PER_FIGHT + spawnOffsetX.
  const bool offset = _firstSpawn;
  _firstSpawn = false;
  if (!_wave->Structure || !_cameraTracking) co_return;
  const float cameraX = _cameraTracking->GetTransform().Position().x;
  TroopController* structure = _wave->Structure->InstantiateAndInitializeTroop(false, _wave->FightGearPower, 1, 1);
  if (!structure) co_return;
  _spawnedStructure = structure;
  const auto* authored = structure->GetGameObject().GetComponent<EnemyStructureController>();
  const float spawnOffsetX = authored ? authored->spawnOffsetX : 0.0f;
  engine::Vector3 at = structure->Position();
  // Only x is computed; the troop keeps its own height, and z is set to 0.
  structure->GetTransform().SetPosition(
      {cameraX + (offset ? TransitionWaveHook::OFFSET_PER_FIGHT : 0.0f) + spawnOffsetX, at.y, 0});
}
