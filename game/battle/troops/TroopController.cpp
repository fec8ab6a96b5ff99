/*
 * Drives one fighting unit from spawn to removal. Awake finds the sibling components, and
 * Initialize sets side and power, loads balancing figures, joins the battle's list, builds the
 * modules and then sets health. A coroutine waits for combat before it fills the skill list. From
 * then on Update runs skills, keeps a target and tests the kill line. Death arrives from the
 * health component through OnKilled, crossing the line goes straight to DoKill, and both end in
 * OnDestroy, where coins are paid and listeners are told.
 */
#include "game/battle/troops/TroopController.h"

#include <algorithm>
#include <cmath>

#include "engine/async/Waits.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Math.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/battle/flow/scene/CameraManager2D.h"
#include "game/battle/troops/ITroopBattle.h"
#include "game/battle/troops/skillsystem/ActionsContainer.h"
#include "game/battle/troops/skillsystem/TroopAIModule.h"
#include "game/battle/troops/skillsystem/TroopStatsModule.h"
#include "game/battle/troops/CombatStreams.h"
#include "game/battle/troops/EnemyStructureController.h"
#include "game/battle/troops/Status.h"
#include "game/battle/troops/TroopAnimationController.h"
#include "game/battle/troops/TroopCombatController.h"
#include "game/battle/troops/TroopHealthController.h"
#include "game/battle/troops/TroopHelper.h"
#include "game/battle/troops/TroopMovementController.h"
#include "game/battle/troops/effects/TroopReferenceContainer.h"
#include "game/battle/troops/effects/TroopView.h"
#include "game/items/balancing/DataProvider.h"

namespace {
using State = GameStateManager::GameState;

}  // namespace

// Defined here and not in the header, because the module types held by unique_ptr are only forward
// declared there and their destructors need the full types.
TroopController::TroopController() = default;
TroopController::~TroopController() = default;

void TroopController::Awake() {
  healthController_ = GetComponent<TroopHealthController>();
  combatController_ = GetComponent<TroopCombatController>();
  movementController_ = GetComponent<TroopMovementController>();
  animationController_ = GetComponent<TroopAnimationController>();
  view_ = GetComponent<TroopView>();
  troopReferenceContainer = GetComponent<TroopReferenceContainer>();
  // Without a health component nothing is attached, and IsDead then answers true for the unit from
  // the start.
  if (!healthController_) return;
  healthController_->AttachTroop(this);
  healthKilled_ = healthController_->OnKilled.Subscribe([this](TroopHealthController* h) { OnKilled(h); });
}

bool TroopController::IsDead() const { return !healthController_ || !healthController_->Alive; }

void TroopController::Initialize(bool isAlly, const ScriptableTroop* troop, double power, float healthMultiplier,
                                 float damageMultiplier) {
  // Side, definition and power come first: LoadFigures picks its provider by IsAlly and scales
  // health by Power, and GetKillPositionX reads the side too.
  IsAlly = isAlly;
  Troop = troop;
  Power = power;
  spawnSerial_ = CombatStreams::NextSpawnSerial();
  // The stream is derived from the serial, so a unit's combat draws are its own and do not depend
  // on how often other units draw.
  combatRandom_ = CombatStreams::StreamFor(spawnSerial_);

  // A unit of no item skips the balancing tables, and the same flag later keeps its health and
  // dodge from being overwritten.
  bool figures = ItemID() != ItemNames::UNDEFINED;
  double balancingHealth = figures ? LoadFigures() : 0;
  killPositionX = GetKillPositionX();
  if (TroopReferenceContainer* references = ReferenceContainer(); references && references->displaySprite && troop) {
    const std::string& sprite = isAlly ? troop->DisplaySpriteAlly : troop->DisplaySpriteEnemy;
    if (!sprite.empty()) references->displaySprite->sprite = sprite;
    references->MatchFreezeOverlay();
  }
  if (auto* battle = TroopBattle::Get()) battle->AddCharacterToList(*this);

  // The skill tree raises the player's troops only (an enemy has no gear provider).
  double dodge = 0, healthBonus = 0;
  if (gearProvider_) {
    if (gearProvider_->DodgeSkillValue) dodge = gearProvider_->DodgeSkillValue();
    if (gearProvider_->HealthSkillValue) healthBonus = gearProvider_->HealthSkillValue();
  }
  // The skill-tree bonus is added after the multiplier and is not scaled by it: a bonus of 10 on
  // 50 balancing health at 1.25 gives 72.5, which half-even rounding turns into 72.
  double health =
      engine::Mathf::RoundHalfEven(healthBonus + balancingHealth * static_cast<double>(healthMultiplier));
  // LoadFigures leaves Provider null when it fails and a unit of no item never sets it, so neither
  // gets modules. Code that uses AIModule or StatsModule has to allow for null.
  if (Provider) InitializeModules();
  // Before the skill list can be built: the skills read DAMAGE when they are made.
  if (StatsModule && damageMultiplier != 1)
    StatsModule->GetStat(StatNames::DAMAGE)
        .AddModifier(StatModifier::Make(static_cast<double>(damageMultiplier) - 1, StatModType::PercentMult));
  InitializeComponents();
  // When LoadFigures failed, both figures and bonus are 0 here, and SetHealth(0) is what starts
  // that unit's death.
  if (healthController_ && figures) {
    healthController_->SetDodge(static_cast<float>(dodge));
    healthController_->SetHealth(health);
  }
  // In combat already, the coroutine's wait loop is skipped, so the stats and InitializeComponents
  // must be done before this call.
  StartCoroutine(DelaySkillExecutions());
  if (view_) view_->Init(*this);
}

TroopReferenceContainer* TroopController::ReferenceContainer() {
  if (!troopReferenceContainer) troopReferenceContainer = GetComponent<TroopReferenceContainer>();
  return troopReferenceContainer;
}

void TroopController::ShowFrozen(bool shown) {
  TroopReferenceContainer* references = ReferenceContainer();
  if (references && references->freezeObject) references->freezeObject->GetGameObject().SetActive(shown);
}

void TroopController::ShowStunned(bool shown) {
  TroopReferenceContainer* references = ReferenceContainer();
  if (references && references->stunnedObject) references->stunnedObject->SetActive(shown);
}

// Fills Data, CombatData and the provider pointers together and returns the unscaled health.
// gearProvider_ is set only for an ally found in the player's gears, so a summoned ally with enemy
// figures also gets no skill-tree bonus.
double TroopController::LoadFigures() {
  try {
    DataProvider& data = DataProviderExtensions::GetDataProvider();
    // An ally whose item the player's gears do not list is an enemy's summon
    // fighting for the player (a Cheese's lure rats): it keeps its enemy figures.
    const bool playerGear = IsAlly && data.Gears().TryGet(ItemID(), Data);
    gearProvider_ = playerGear ? &data.Gears() : nullptr;
    Provider = playerGear ? static_cast<const EntityDataProvider*>(&data.Gears()) : &data.Enemies();
    Data = Provider->Get<TroopComponent>(ItemID());
    CombatData = Provider->Get<CombatComponent>(ItemID());
    return Provider->GetHealth(ItemID(), Power);
  } catch (const std::exception& e) {
    // A unit without figures stands with none (and dies at once): a broken
    // balancing entry must not take the battle down.
    engine::Log::Error("No balancing figures for " + GetName() + ": " + e.what());
    // Clearing both pointers undoes a load that failed halfway, so that no later step asks a
    // provider which has no entry for this unit.
    Provider = nullptr;
    gearProvider_ = nullptr;
    return 0;
  }
}

void TroopController::InitializeModules() {
  StatsModule = std::make_unique<TroopStatsModule>(*this);
  AIModule = std::make_unique<TroopAIModule>(*this, Troop ? Troop->AIModule : TroopAIModuleData{});
}

double TroopController::GetHealing() const {
  if (!Provider) return 0;
  HealingComponent healing;
  // The component is an output the call requires; only the returned amount is used.
  return Provider->GetHealing(ItemID(), Power, healing);
}

engine::Task<> TroopController::DelaySkillExecutions() {
  while (!GameStateManager::InCombat()) co_await engine::NextFrame();
  // The list exists, empty, before the kind builds its skills. If GetSkillExecutions throws, the
  // loop below still has a list to walk and the unit fights on without skills.
  _skillExecutions.emplace();
  // When the AI module drives the unit, the list stays empty and UpdateSkills calls the module
  // instead.
  if (!AIModule || !AIModule->Debug_ShouldUse()) {
    try {
      *_skillExecutions = GetSkillExecutions();
    } catch (const std::exception& e) {
      engine::Log::Error("No skills for " + GetName() + ": " + e.what());
    }
  }
  if (combatController_)
    for (auto& e : *_skillExecutions) combatController_->SkillController().AddSkill(e.Skill);
}

void TroopController::Start() {
  // Without a battle state (a bare scene) there is no "between fights" to leave.
  if (!GameStateManager::Instance() || GameStateManager::InCombat()) return;
  // A unit that starts outside combat is removed, except for a structure, which may stand there
  // early. Destroy is called directly and not through DoKill, so no coins are flagged, but
  // OnDestroy still tells the listeners.
  if (!GetComponent<EnemyStructureController>()) {
    engine::Object::Destroy(&GetGameObject());
    return;
  }
  if (auto* manager = GameStateManager::Instance())
    stateChanged_ = manager->OnStateChanged.Subscribe([this](State s) { OnStateChanged(static_cast<int32_t>(s)); });
}

// Serves structures that were placed before the fight. The first change to Combat drops the
// subscription and reads the camera bound again, since the one taken in Initialize may belong to
// another view.
void TroopController::OnStateChanged(int32_t state) {
  if (static_cast<State>(state) != State::Combat) return;
  stateChanged_.Reset();
  killPositionX = GetKillPositionX();
}

void TroopController::Update() {
  if (GameStateManager::InCombat()) {
    UpdateSkills();
    TroopController* target = TargetEnemy.Get();
    // A lost, untargetable or dead target is replaced at once. A good one is still searched anew
    // after RetargetInterval, so a unit can turn to a better target.
    if (!target || !target->IsTargetable || target->IsDead() ||
        engine::Time::time() - lastCheckTime >= RetargetInterval) {
      TargetEnemy = TryFindTarget(TargetStrategy, false);
      // The time moves only when something was found. With no target, the search therefore repeats
      // every frame until one appears.
      if (TargetEnemy) lastCheckTime = engine::Time::time();
    }
  }
  CheckKillLine();
}

// Runs outside combat too. Only an enemy costs the base damage; an ally that walks off the far
// side is just removed. The IsDestroyed test keeps a unit already marked for removal from damaging
// the base a second time.
void TroopController::CheckKillLine() {
  if (!IsPastKillPosition(killPositionX) || IsDestroyed()) return;
  if (!IsAlly) {
    if (auto* battle = TroopBattle::Get()) battle->TakeBaseDamage(Data.DamageWhenReachingOtherSide);
  }
  DoKill();
}

void TroopController::UpdateSkills() {
  // Blocked while a skill runs or a stun holds, and until DelaySkillExecutions has created the
  // list. The AI module is held back by the same flag.
  if (!_canExecuteSkill || !_skillExecutions) return;
  if (AIModule && AIModule->Debug_ShouldUse()) {
    AIModule->Update(engine::Time::deltaTime());
    return;
  }
  // By index: a skill may complete at once and let the next one start this frame.
  for (size_t i = 0; i < _skillExecutions->size(); ++i) {
    SkillExecution& e = (*_skillExecutions)[i];
    if (!e.Condition || !e.Condition(this)) continue;
    // Both fields are set before Execute, because a skill may complete inside that call. Set
    // afterwards, they would overwrite what SkillCompleted did and leave the troop blocked.
    _canExecuteSkill = false;
    _currentExecutingSkill = e.Skill;
    // The completion belongs to this execution: a skill that kept running past
    // a stun or a cancel must not free the troop while a later skill runs.
    const uint64_t execution = ++_executionSerial;
    // If a stun cancels execution 7, CancelSkill moves the serial to 8. A late callback still
    // carries 7 and is dropped, and the next skill runs as 9.
    e.Skill->Execute(*this, [this, execution] {
      if (execution == _executionSerial) SkillCompleted();
    });
    // Still false means the skill is running on, so nothing behind it may start. Earlier entries
    // in the list thus have precedence.
    if (!_canExecuteSkill) break;
  }
}

void TroopController::SkillCompleted() {
  _currentExecutingSkill = nullptr;
  _canExecuteSkill = true;
}

// Ends by freeing the troop even when no skill was running. A caller that wants it blocked, as
// StunThis does, must clear _canExecuteSkill after this call.
void TroopController::CancelSkill() {
  if (_currentExecutingSkill) _currentExecutingSkill->Cancel();
  ++_executionSerial;  // a late completion of the cancelled execution is ignored
  SkillCompleted();
}

TroopController* TroopController::TryFindTarget(TargetingStrategies strategy, bool getTroopsFromSameTeam) {
  if (!combatController_ || !Troop) return nullptr;
  ITroopBattle* battle = TroopBattle::Get();
  if (!battle) return nullptr;
  // The battle is asked for a side, not for friend or foe: true names the allies. An enemy looking
  // for opponents passes !false and so gets allies.
  bool side = getTroopsFromSameTeam ? IsAlly : !IsAlly;
  engine::Vector2 at = Position();
  bool behind = Troop->TargetEnemiesBehind;
  bool frozen = !Troop->IgnoreFrozenEnemies;
  switch (strategy) {
    case TargetingStrategies::Nearest: return battle->GetNearest(side, at, TroopMobility::All, behind, this, frozen);
    case TargetingStrategies::FurthestForward:
      return battle->GetFurthestForward(side, at, TroopMobility::All, behind, this, frozen);
    default: return nullptr;
  }
}

void TroopController::RefreshTarget() { TargetEnemy = TryFindTarget(TargetStrategy, false); }

// True while the unit has to hold its attacks, which IsTargetInRange turns into "not in range".
// Without a camera there is no view to test and the answer is false.
bool TroopController::AttacksOnlyFromTheView() const {
  auto* camera = CameraManager2D::Instance();
  return !IsAlly && Priority <= 49 && camera && !camera->IsInBounds(Position(), 0);
}

bool TroopController::IsTargetInRange() const {
  TroopController* target = TargetEnemy.Get();
  if (!target || AttacksOnlyFromTheView()) return false;
  // An ordinary target must be inside the view as well, while one with priority 50 or more can be
  // attacked beyond the edge.
  if (target->Priority <= 49) {
    auto* camera = CameraManager2D::Instance();
    if (camera && !camera->IsInBounds(target->Position(), 0)) return false;
  }
  float width = AIModule ? AIModule->Width() : troopWidth;
  // Without an AI module the gap counts as 0, so the distance does not hold such a unit back.
  float gap = AIModule ? TroopHelper::GetDistance(*AIModule, *target) : 0;
  // The larger reach wins: a width of 0.5 and an AttackRange of 5 allow a gap of 3, while an
  // AttackRange of 0.5 gives 0.3 and the width of 0.5 decides.
  return gap <= std::max(width, Data.AttackRange * 0.6f);
}

float TroopController::GetKillPositionX() const {
  auto* camera = CameraManager2D::Instance();
  // Without a camera the line lies at infinity on the far side, so the comparison in
  // IsPastKillPosition can never succeed.
  if (!camera) return IsAlly ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
  return IsAlly ? camera->GetRightBound() : camera->GetLeftBound();
}

bool TroopController::IsPastKillPosition(float x) const {
  float own = Position().x;
  // Half a unit of margin lets the troop leave the edge first: with bounds at -8 and 8, an ally
  // goes beyond 8.5 and an enemy below -8.5.
  return IsAlly ? own > x + 0.5f : own < x - 0.5f;
}

void TroopController::OnKilled(TroopHealthController* /*characterKilled*/) {
  if (AIModule) AIModule->Interrupt();
  if (_skillExecutions) {
    for (auto& e : *_skillExecutions) e.Skill->CleanUp();
    // Emptied so that OnDestroy, which cleans up the skills of units removed by another way, does
    // not do it twice.
    _skillExecutions->clear();
  }
  // Sounds in progress play out: they leave the unit and go a little later.
  for (engine::AudioSource* source : GetGameObject().GetComponentsInChildren<engine::AudioSource>(true)) {
    // A source on the unit's own object cannot be detached without detaching the unit, so it ends
    // with it.
    if (&source->GetGameObject() == &GetGameObject()) continue;
    source->GetTransform().SetParent(nullptr, true);
    engine::Object::Destroy(&source->GetGameObject(), DeathSoundLifetime);
  }
  if (TroopReferenceContainer* references = ReferenceContainer()) {
    engine::GameObject* death = IsAlly ? references->deathObjectAllies.Get() : references->DeathObjectEnemies.Get();
    if (death) {
      death->SetActive(true);
      // Detached with its world position kept, or the death effect would be destroyed together
      // with the unit.
      death->GetTransform().SetParent(nullptr, true);
    }
  }
  DoKill();
}

void TroopController::DoKill() {
  // Only flags the payment; OnDestroy makes it. An object destroyed without passing here, such as
  // at scene teardown, therefore pays nothing.
  _shouldCollectCoins = KillValue > 0;
  engine::Object::Destroy(&GetGameObject());
}

void TroopController::OnDestroy() {
  engine::Tweens::Kill(&GetTransform());
  if (_shouldCollectCoins) {
    if (auto* battle = TroopBattle::Get()) battle->CollectCoins(Position(), KillValue);
  }
  if (_skillExecutions)
    for (auto& e : *_skillExecutions) e.Skill->CleanUp();
  // Listeners are told last, after coins and skill clean-up, while the pointer they receive is
  // still valid.
  OnCharacterKilled.Invoke(this);
  OnThisKilled.Invoke();
  stateChanged_.Reset();
}

void TroopController::AddStatus(Status* status) {
  // A status is held once; adding it again raises no event.
  if (std::find(_statuses.begin(), _statuses.end(), status) != _statuses.end()) return;
  _statuses.push_back(status);
  OnStatusAdded.Invoke(status);
}

void TroopController::RemoveStatus(Status* status) {
  auto it = std::find(_statuses.begin(), _statuses.end(), status);
  if (it == _statuses.end()) return;
  // Takes the status off the list without deleting it. The list does not own its entries, so
  // listeners can still read the pointer.
  _statuses.erase(it);
  OnStatusRemoved.Invoke(status);
}

