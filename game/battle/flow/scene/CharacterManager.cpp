/*
 * Keeps each side's list of troops, answers targeting queries from it and, for the enemies,
 * releases a fight's spawns over time. A troop enters through AddCharacterToList, which ties it to
 * its kill events, and a kill is relayed before the troop is dropped. StartFight turns a fight
 * into pending spawns, Update releases those that are due, and each joins the list once it has
 * landed. Paths that clear a side copy and empty the list before killing, so kill handlers cannot
 * change a list that is being walked.
 */
#include "game/battle/flow/scene/CharacterManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/Animator.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/loop/Player.h"
#include "engine/time/Time.h"
#include "game/battle/flow/BattleStreams.h"
#include "game/battle/flow/Gameplay.h"
#include "game/battle/flow/IBoardPort.h"
#include "game/battle/flow/scene/CameraManager2D.h"
#include "game/battle/flow/scene/FallingEntityController.h"
#include "game/battle/troops/EnemyStructureController.h"
#include "game/battle/troops/TroopAnimationController.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopHealthController.h"
#include "game/battle/troops/TroopMovementController.h"
#include "game/core/events/NotificationEvents.h"
#include "game/core/events/NotificationService.h"
#include "game/core/utilities/SceneSingleton.h"
#include "game/shop/BlessingsManager.h"

namespace {

bool IsBossOrStructure(const TroopController& troop) {
  auto category = troop.Category();
  return category == ScriptableTroop::TroopCategory::Boss || category == ScriptableTroop::TroopCategory::Structure;
}

// The health controller decides when there is one; IsDead is asked only of a troop without it.
bool Alive(const TroopController& troop) {
  return troop.HealthController() ? troop.HealthController()->Alive : !troop.IsDead();
}

// The checks both queries make of a troop before its position.
bool Candidate(const TroopController& troop, const TroopController* troopToIgnore, TroopMobility mobility,
               bool allowFrozen) {
  // The troop passes when all its own mobility bits lie in the mask: own 1 against mask 3 passes
  // (1 & 3 = 1), own 3 against mask 1 fails (3 & 1 = 1, not 3).
  const auto own = static_cast<int32_t>(troop.Data.Mobility);
  return &troop != troopToIgnore && !troop.IsDestroyed() && troop.IsTargetable && Alive(troop) &&
         (allowFrozen || !troop.Frozen()) && (own & static_cast<int32_t>(mobility)) == own;
}

}  // namespace

// ---- CharacterManager ------------------------------------------------------

CharacterManager::Link* CharacterManager::FindLink(const TroopController* troop) {
  for (Link& link : links_)
    if (link.troop == troop) return &link;
  return nullptr;
}

// Adding twice is harmless: a null or already listed troop is ignored, so its events are not
// hooked up again.
void CharacterManager::AddCharacterToList(TroopController* troop) {
  if (!troop || std::find(AllCharacters.begin(), AllCharacters.end(), troop) != AllCharacters.end()) return;
  Link* link = FindLink(troop);
  // A link can outlive the list entry, because UnregisterTroop keeps it; a troop added back reuses
  // it.
  if (!link) link = &links_.emplace_back(Link{troop});
  link->killed = troop->OnCharacterKilled.Subscribe([this](TroopController* t) { CharacterKilled(t); });
  RegisterTroop(troop);
  // The troop walks in this side's band from now on.
  if (TroopMovementController* movement = troop->MovementController()) movement->YPositionClamp = ySpawnRange;
  // Announced last, when the troop is listed, linked and held to its band.
  OnCharacterSpawned.Invoke(troop);
}

void CharacterManager::RegisterTroop(TroopController* troop) {
  Link* link = FindLink(troop);
  if (!link) link = &links_.emplace_back(Link{troop});
  link->unregister = troop->OnCharacterKilled.Subscribe([this](TroopController* t) { UnregisterTroop(t); });
  AllCharacters.push_back(troop);
}

// A missing troop is normal here: the clearing paths empty the list before the kills arrive.
void CharacterManager::UnregisterTroop(TroopController* troop) {
  if (Link* link = FindLink(troop)) link->unregister.Reset();
  auto it = std::find(AllCharacters.begin(), AllCharacters.end(), troop);
  if (it != AllCharacters.end()) AllCharacters.erase(it);
}

void CharacterManager::CharacterKilled(TroopController* troop) {
  // Listeners hear of the kill before this handler drops the troop and its link.
  OnCharacterKilled.Invoke(troop);
  UnregisterTroop(troop);
  // The troop is being destroyed: nothing of it can fire again.
  std::erase_if(links_, [troop](const Link& link) { return link.troop == troop; });
}

// After this a kill reaches neither OnCharacterKilled's listeners nor the notification service.
// The unregister link stays, so the troop still removes itself from the list.
void CharacterManager::DetachRelay(TroopController* troop) {
  if (Link* link = FindLink(troop)) {
    link->killed.Reset();
    link->notify.Reset();
  }
}

void CharacterManager::OnDestroy() {
  // The links are dropped before the kills, so a manager that is going away does not relay these
  // deaths.
  std::vector<TroopController*> remaining = AllCharacters;
  links_.clear();
  AllCharacters.clear();
  for (TroopController* troop : remaining)
    if (troop->HealthController()) troop->HealthController()->KillThis();
}

// Last resort of both queries. It skips their checks, so a sole boss or structure is returned even
// when it is frozen, untargetable, behind the asker or the troop to ignore.
TroopController* CharacterManager::LoneBossOrStructure() const {
  return IsEnemyManager() && AllCharacters.size() == 1 && IsBossOrStructure(*AllCharacters[0]) ? AllCharacters[0]
                                                                                               : nullptr;
}

// Compares x only; height plays no part. Enemies count as in front when their x is greater than
// the asker's, allies when it is smaller, and bosses and structures on the enemy side are exempt
// from that test. From x = 2 with ordinary enemies at 1, 5 and 4, the first is behind, the others
// are 3 and 2 away, and the one at 4 is chosen.
TroopController* CharacterManager::GetNearest(engine::Vector2 position, bool allowTargetingBehind,
                                              const TroopController* troopToIgnore, TroopMobility mobility,
                                              bool allowFrozen) const {
  const bool enemySide = IsEnemyManager();
  TroopController* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (TroopController* troop : AllCharacters) {
    if (!Candidate(*troop, troopToIgnore, mobility, allowFrozen)) continue;
    const float x = troop->Position().x;
    if (!allowTargetingBehind && (enemySide ? !(x > position.x) && !IsBossOrStructure(*troop) : !(x < position.x)))
      continue;
    const float distance = std::fabs(x - position.x);
    // At equal distance the troop listed later wins.
    if (distance <= bestDistance) {
      bestDistance = distance;
      best = troop;
    }
  }
  return best ? best : LoneBossOrStructure();
}

// Forward means towards the other side: the smallest x among enemies, the largest among allies.
// The asker's position matters only for leaving out troops behind it. From x = 2, enemies at 6 and
// 3 give the one at 3. The comparison is strict, so on a tie the troop listed first stays, unlike
// in GetNearest.
TroopController* CharacterManager::GetFurthestForward(engine::Vector2 position, bool allowTargetingBehind,
                                                      const TroopController* troopToIgnore, TroopMobility mobility,
                                                      bool allowFrozen) const {
  const bool enemySide = IsEnemyManager();
  TroopController* best = nullptr;
  float bestX = enemySide ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
  for (TroopController* troop : AllCharacters) {
    if (!Candidate(*troop, troopToIgnore, mobility, allowFrozen)) continue;
    const float x = troop->Position().x;
    if (enemySide) {
      if (!allowTargetingBehind && !IsBossOrStructure(*troop) && !(x > position.x)) continue;
      if (x < bestX) bestX = x, best = troop;
    } else {
      if (!allowTargetingBehind && !(x < position.x)) continue;
      if (x > bestX) bestX = x, best = troop;
    }
  }
  return best ? best : LoneBossOrStructure();
}

float CharacterManager::GetYSpawn() const {
  return BattleStreams::Range(BattleStreams::Stream::Spawn, ySpawnRange.x, ySpawnRange.y);
}

engine::Vector2 CharacterManager::GetSpawnPosition() const {
  // Both draws come from the same random stream, height first; swapping them would change the
  // positions a given sequence produces.
  const float y = GetYSpawn();
  const float wiggle = BattleStreams::Range(BattleStreams::Stream::Spawn, 0, _spawnWiggleX);
  // Starts half a unit past the side's edge and adds the wiggle the same way: edge 10, direction 1
  // and wiggle 0.3 give x = 10.8.
  return {GetSideBound() + 0.5f * GetSideDirection() + wiggle * GetSideDirection(), y};
}

void CharacterManager::ClearNow(bool ignoreStructures) {
  std::vector<TroopController*> copy = AllCharacters;
  // Everyone leaves the list here, including a boss or structure spared below, which stays alive
  // with its links intact.
  AllCharacters.clear();
  for (TroopController* troop : copy) {
    if (ignoreStructures && IsBossOrStructure(*troop)) continue;
    // A lost fight relays no kills and posts no kill notifications.
    DetachRelay(troop);
    if (troop->HealthController()) troop->HealthController()->InstantKillThis();
    else troop->DoKill();
  }
}

// ---- AllyManager -----------------------------------------------------------

float AllyManager::GetSideBound() const {
  // With no camera in the scene the edge is taken as x = 0.
  CameraManager2D* camera = CameraManager2D::Instance();
  return camera ? camera->GetLeftBound() : 0.0f;
}

AllyManager::AllyManager() : successHash(engine::Animator::StringToHash("Success")) {}

// The allies leave the list at once, so queries no longer return them, but their objects stay for
// the success pose until the delayed kill. Each wait varies by up to 0.2 seconds: 1.8 gives 1.6 to
// 2.0, and 0.3 gives 0.1 to 0.5. Their deaths are not relayed.
void AllyManager::Pose(float seconds, bool realtime) {
  std::vector<TroopController*> allies = AllCharacters;
  AllCharacters.clear();
  for (TroopController* ally : allies) {
    DetachRelay(ally);
    if (TroopAnimationController* animation = ally->AnimationController()) animation->SetBool(successHash, true);
    const float delay = seconds + BattleStreams::Range(BattleStreams::Stream::Spawn, -0.2f, 0.2f);
    // The troop may be destroyed during the wait, so the coroutine holds a checked reference
    // instead of the raw pointer.
    engine::Ref<TroopController> handle(ally);
    // The coroutine takes its data as parameters, not captures: the lambda is a temporary and is
    // gone by the time the coroutine resumes.
    StartCoroutine([](engine::Ref<TroopController> troop, float wait, bool real) -> engine::Task<> {
      if (real) co_await engine::WaitForSecondsRealtime(wait);
      else co_await engine::WaitForSeconds(wait);
      if (troop && troop->HealthController()) troop->HealthController()->KillThis();
    }(handle, delay, realtime));
  }
}

void AllyManager::OnFightFinished() {
  if (engine::AudioSource* sound = successSource.Get()) sound->Play();
  // Waits in real time, whereas Clear waits in game time.
  Pose(1.8f, true);
}

void AllyManager::Clear() { Pose(0.3f, false); }

// ---- EnemyManager ----------------------------------------------------------

float EnemyManager::GetSideBound() const {
  CameraManager2D* camera = CameraManager2D::Instance();
  return camera ? camera->GetRightBound() : 0.0f;
}

void EnemyManager::AddCharacterToList(TroopController* troop) {
  if (!troop || std::find(AllCharacters.begin(), AllCharacters.end(), troop) != AllCharacters.end()) return;
  // The link is only created by the base call, so the subscription is held here and moved in
  // afterwards.
  engine::Subscription notify = troop->OnCharacterKilled.Subscribe([this](TroopController* t) { EnemyKilled(t); });
  CharacterManager::AddCharacterToList(troop);
  // A spawn listener may already have removed the troop; then there is no link and the
  // subscription is simply dropped.
  if (Link* link = FindLink(troop)) link->notify = std::move(notify);
}

void EnemyManager::EnemyKilled(TroopController* enemy) {
  NotificationService* bus = NotificationEventExtensions::GetNotificationService();
  if (!bus) return;
  NotificationEventData data;
  data.SetValue(NOTIFICATION_KEY_TYPE, static_cast<int32_t>(enemy->Data.TroopCategory));  // the balancing category
  if (IGameplayImplementation* mode = GameplayModes::Current()) mode->SetBossLevelNotification(data);
  bus->Notify(NotificationGameplay::EntityKilled, std::move(data));
}

// Sets up the fight's rewards and release schedule and returns how many spawns are still to land.
// The caller's fight is changed: its kill count is reset, and a mini-boss empties its enemy list.
int32_t EnemyManager::StartFight(FightDetail& fightDetail, TroopController* spawnedStructure) {
  // Only the address is kept, so the fight must outlive the battle's use of it, until
  // OnFightFinished lets go.
  _activeFight = &fightDetail;
  const double value = (incomeSkillValue + fightDetail.ValueOfFight) *
                       static_cast<double>(BlessingsManager::CurrentIncreaseMultiplier(BlessingType::Currency));
  // At least 1, so a fight without enemies does not divide by zero.
  const int32_t n = std::max(static_cast<int32_t>(fightDetail.Enemies.size()), 1);
  // Shares are rounded down and the last enemy takes the rest: a value of 10 over 3 enemies gives
  // 3 each and a remainder of 1, paid as 3, 3, 4.
  _valuePerKill = static_cast<int32_t>(std::floor(value / n));
  _valueRemainder = std::max(0, static_cast<int32_t>(value) - n * _valuePerKill);
  structure_ = spawnedStructure;
  if (spawnedStructure) {
    AddCharacterToList(spawnedStructure);
    spawnedStructure->KillValue = fightDetail.ValueOfFight;
    // The structure carries the reward itself, so the enemies it releases are worth 0.
    _valuePerKill = _valueRemainder = 0;
    auto* marks = spawnedStructure->GetGameObject().GetComponent<EnemyStructureController>();
    // One that fights back does not also wither while no ally stands.
    if (marks && spawnedStructure->CombatController()) marks->DamageWhenNoAllies = false;
    // A mini-boss fights alone: nothing else spawns in its fight.
    if (dynamic_cast<EnemyMiniBossController*>(marks)) fightDetail.Enemies.clear();
    engine::Transform* marker = spawnedStructure->GetTransform().Find("ReleasePoint");
    engine::Vector3 at = marker ? marker->Position() : spawnedStructure->Position();
    releasePoint_ = {at.x, at.y, 5.5f};
  }
  fightDetail.SetNumberKilled(0);

  const IBoardPort* board = BoardPort::Get();
  const float production = board ? board->GetTroopSpawnerProduction() : 0.0f;
  // Fast troop production shortens the delays and slow production never lengthens them: 10 gives a
  // factor of 0.5, while 4 would give 1.25 and is capped at 1.
  const float factor = production > 0 ? std::min(5.0f / production, 1.0f) : 1.0f;

  pending_.clear();
  const int32_t count = static_cast<int32_t>(fightDetail.Enemies.size());
  // Counts spawns that have not landed, including bodies still falling, so it stays above zero
  // after pending_ has run empty.
  numSpawnsRemaining_ = count;
  float longest = 0;
  for (const auto& enemy : fightDetail.Enemies) longest = std::max(longest, enemy.Delay);
  const double now = engine::Time::time();
  for (int32_t i = 0; i < count; ++i) {
    const float delay = factor * fightDetail.Enemies[i].Delay;
    const int32_t share = _valuePerKill + (i == count - 1 ? _valueRemainder : 0);
    // The structure releases its enemies as it loses health: the first at once, the last as it falls.
    double threshold = -1;
    // Delays of 0, 2 and 4 give thresholds of 1, 0.5 and 0. The factor cancels out, so production
    // does not move them. If every delay is 0, all thresholds are 1, which also avoids dividing by
    // zero. The -1 above marks a spawn that goes by time alone.
    if (spawnedStructure) threshold = factor * longest > 0 ? 1.0 - delay / (factor * longest) : 1.0;
    pending_.push_back({static_cast<size_t>(i), now + delay, threshold, share});
  }
  NotePending();
  OnFightStarted.Invoke(_activeFight);
  return numSpawnsRemaining_;
}

// Caches the earliest due time and the highest threshold so Update can usually stop after two
// comparisons. It has to run again whenever pending_ changes while spawns are left in it.
void EnemyManager::NotePending() {
  nextDue_ = std::numeric_limits<double>::infinity();
  highestThreshold_ = -1;
  for (const PendingSpawn& p : pending_) {
    nextDue_ = std::min(nextDue_, p.due);
    highestThreshold_ = std::max(highestThreshold_, p.threshold);
  }
}

void EnemyManager::Update() {
  if (pending_.empty()) return;
  const double now = engine::Time::time();
  double health = 1;
  // Health is read only if some spawn depends on it. A missing structure counts as 0, which meets
  // every threshold and releases the rest.
  if (highestThreshold_ >= 0) health = structure_ && structure_->HealthController() ? structure_->HealthController()->GetHealthPercentage() : 0;
  if (now < nextDue_ && health > highestThreshold_) return;
  // Walk a copy: a spawn can start or end the fight.
  std::vector<PendingSpawn> due;
  std::erase_if(pending_, [&](const PendingSpawn& p) {
    // Whichever comes first releases the spawn: its time, or the structure's health falling to the
    // threshold.
    bool release = now >= p.due || (p.threshold >= 0 && health <= p.threshold);
    if (release) due.push_back(p);
    return release;
  });
  NotePending();
  for (const PendingSpawn& p : due) Spawn(p);
}

void EnemyManager::Spawn(const PendingSpawn& pending) {
  // An earlier spawn in the same pass may have ended the fight, so the fight and the index are
  // checked each time.
  if (!_activeFight || pending.enemy >= _activeFight->Enemies.size()) return;
  const FightDetail::EnemyDetail& enemy = _activeFight->Enemies[pending.enemy];
  if (!enemy.Character) {
    // An entry that yields no troop is still counted off; otherwise the count could never reach
    // zero.
    --numSpawnsRemaining_;
    return;
  }
  // The threshold tells the two kinds apart, even when a structure's spawn came out by time.
  const bool released = pending.threshold >= 0;
  engine::Vector3 at = releasePoint_;
  int32_t value = pending.value;
  if (!released) {
    engine::Vector2 spawn = GetSpawnPosition();
    at = {spawn.x, spawn.y, 0};
    // A timed enemy pays at least 1: a value of 2 over 5 enemies has shares of 0, 0, 0, 0, 2 and
    // pays 1, 1, 1, 1, 2.
    value = std::max(value, 1);
  }
  const bool beast = enemy.IsBeast;
  // May run long after Spawn has returned, so value and beast are captured as copies. Everything
  // is set before AddCharacterToList, whose listeners then see a finished enemy.
  auto landed = [this, value, beast](TroopController* troop) {
    troop->KillValue = value;
    troop->IsFightEnemy = true;
    if (beast) troop->ActivateBeastMode();
    --numSpawnsRemaining_;
    AddCharacterToList(troop);
  };
  // Enemies drop in through their falling template; a definition without one lands at once.
  FallingTroopController* body = enemy.Character->InstantiateAndInitializeFallingTroop(false, enemy.Power, 1, 1);
  if (!body) {
    TroopController* troop = enemy.Character->InstantiateAndInitializeTroop(false, enemy.Power, 1, 1);
    if (!troop) {
      --numSpawnsRemaining_;
      return;
    }
    troop->GetTransform().SetPosition(at);
    landed(troop);
    return;
  }
  body->GetTransform().SetPosition(at);
  if (released) body->OverrideYPosition(at.y);
  // Holding the subscription keeps the landing connected; clearing falling_ at the fight's end
  // stops bodies still in the air from joining the list.
  falling_.push_back(body->OnSpawned.Subscribe(landed));
}

// Destroys the object without killing the troop, with both the relay and the notification cut
// first.
void EnemyManager::RemoveSilently(TroopController* troop) {
  if (!troop) return;
  DetachRelay(troop);
  std::erase(AllCharacters, troop);
  engine::Object::Destroy(&troop->GetGameObject());
}

// Bosses and structures do not count as fighters here, and an empty list gives false.
bool EnemyManager::HasLiveFighter(const TroopController* except) const {
  return std::any_of(AllCharacters.begin(), AllCharacters.end(), [except](const TroopController* troop) {
    // One that can never be beaten (untargetable and undamageable) would hold the fight forever.
    return troop != except && Alive(*troop) && !IsBossOrStructure(*troop) && troop->CanBlockWin();
  });
}

void EnemyManager::OnFightFinished() {
  // Spawns still waiting or falling are dropped first, so no enemy can join after the list is
  // emptied.
  pending_.clear();
  falling_.clear();
  std::vector<TroopController*> remaining = AllCharacters;
  AllCharacters.clear();
  for (TroopController* enemy : remaining) {
    // Only the notification is cut. These deaths still reach OnCharacterKilled's listeners, unlike
    // those in ClearNow.
    if (Link* link = FindLink(enemy)) link->notify.Reset();
    // Spreads the deaths over a quarter of a second.
    const float delay = BattleStreams::Range(BattleStreams::Stream::Spawn, 0, 0.25f);
    engine::Ref<TroopController> handle(enemy);
    StartCoroutine([](engine::Ref<TroopController> troop, float wait) -> engine::Task<> {
      co_await engine::WaitForSeconds(wait);
      if (troop && troop->HealthController()) troop->HealthController()->KillThis();
    }(handle, delay));
  }
  // Listeners get the fight while it is still set. One started from inside this event would be
  // cleared by the lines below.
  OnFightEnded.Invoke(_activeFight);
  _activeFight = nullptr;
  structure_ = nullptr;
}

// ---- CharacterManagerContainer ----------------------------------------------

CharacterManagerContainer* CharacterManagerContainer::Instance() {
  return SceneSingleton<CharacterManagerContainer>::Instance();
}

void CharacterManagerContainer::Awake() {
  (void)SceneSingleton<CharacterManagerContainer>::Claim(this);
}

void CharacterManagerContainer::OnDestroy() {
  (void)SceneSingleton<CharacterManagerContainer>::Release(this);
}

CharacterManager* CharacterManagerContainer::SideOf(const TroopController& troop) const {
  // The cast gives both branches the base type; the two manager pointers have no common type of
  // their own. The result is null when that side's manager is not set.
  return troop.IsAlly ? static_cast<CharacterManager*>(allyManager.Get()) : enemyManager.Get();
}

CharacterManager* CharacterManagerContainer::OpponentsOf(const TroopController& troop) const {
  return troop.IsAlly ? static_cast<CharacterManager*>(enemyManager.Get()) : allyManager.Get();
}
