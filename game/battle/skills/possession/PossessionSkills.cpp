/*
 * Makes opponents change sides when the caster's attack clip lands its hit. In both skills Execute
 * stores the callback and starts the clip, the hit event picks and converts the troops, and the
 * completion event starts the cooldown and reports back. The first skill takes random troops in
 * reach and returns them after a set time; the second takes those around the nearest valid target
 * and schedules no return.
 */
#include "game/battle/skills/possession/PossessionSkills.h"

#include <cmath>
#include <limits>

#include "engine/anim/Animator.h"
#include "engine/async/Waits.h"
#include "engine/time/Time.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/battle/troops/TroopAnimationController.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopHelper.h"
#include "game/battle/troops/TroopMovementController.h"

namespace {
const int32_t kAttack = engine::Animator::StringToHash("Attack");

// Without a game state manager this counts as combat, so the wait in ReturnAfter cannot hang
// there.
bool InCombat() {
  auto* state = GameStateManager::Instance();
  return !state || state->CurrentGameState() == GameStateManager::GameState::Combat;
}

// Only the horizontal gap counts; troops at different heights can be at distance 0.
float DistanceX(const TroopController& a, const TroopController& b) {
  return std::abs(a.Position().x - b.Position().x);
}

// Subscribes the hit and completion handlers to the caster's attack clip and starts it.
void StartAttackClip(TroopController& caster, engine::Subscription& hit, std::function<void()> onHit,
                     engine::Subscription& completed, std::function<void()> onCompleted) {
  // Without an animation controller no event would ever arrive, so hit and completion run right
  // here, in that order, before Execute returns.
  TroopAnimationController* animation = caster.AnimationController();
  if (!animation) {
    onHit();
    onCompleted();
    return;
  }
  // Both handlers are in place before the trigger, so neither event can be missed.
  hit = animation->OnAttackAnimationHit.Subscribe(std::move(onHit));
  completed = animation->OnAttackAnimationCompleted.Subscribe(std::move(onCompleted));
  animation->SetTrigger(kAttack);
}
}  // namespace

CthulhuPossessionSkill::CthulhuPossessionSkill(TroopController& troop, const CthulhuPossessionData& data)
    : Skill(troop), _data(data) {}

void CthulhuPossessionSkill::Update() { _cooldown -= engine::Time::deltaTime(); }

// The limit itself is out of reach here: at a Range of 5, a troop exactly 5 away does not count.
bool CthulhuPossessionSkill::InReach(const TroopController& troop) const {
  return troop.CanChangeSide(_source.IsAlly) && DistanceX(troop, _source) < _data.Range;
}

CthulhuPossessionSkill::SkillExecution CthulhuPossessionSkill::GetSkillExecution() {
  return {[this](TroopController*) {
            if (_cooldown > 0) return false;
            for (TroopController* t : TroopHelper::GetEnemyTroops(_source))
              if (t && InReach(*t)) return true;
            return false;
          },
          this};
}

void CthulhuPossessionSkill::Execute(TroopController& source, std::function<void()> onComplete) {
  // Callback and movement blocker are set before the clip starts, because OnComplete may run
  // inside StartAttackClip and needs to find both.
  _onExecutionComplete = std::move(onComplete);
  if (TroopMovementController* movement = source.MovementController()) movement->AddMovementBlocker(this);
  StartAttackClip(source, _hit, [this] { OnHit(); }, _completed, [this] { OnComplete(); });
}

void CthulhuPossessionSkill::OnHit() {
  // Dropping the subscription limits the skill to one hit per clip, even if the clip raises the
  // event again.
  _hit.Reset();
  // Candidates are gathered in full before anyone changes sides, since a change alters the
  // opponents list being walked.
  std::vector<TroopController*> candidates;
  const auto& opponents = TroopHelper::GetEnemyTroops(_source);
  for (size_t i = opponents.size(); i-- > 0;)
    if (opponents[i] && InReach(*opponents[i])) candidates.push_back(opponents[i]);
  const bool casterSide = _source.IsAlly;
  std::vector<engine::Ref<TroopController>> taken;
  // Draws without repetition until the limit or the supply runs out: with a MaxHitCount of 3 and
  // two candidates, both are taken.
  while (static_cast<int32_t>(taken.size()) < _data.MaxHitCount && !candidates.empty()) {
    const auto pick = static_cast<size_t>(_source.CombatRandom().Range(0, static_cast<int32_t>(candidates.size())));
    TroopController* troop = candidates[pick];
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
    troop->ChangeSide(casterSide, false);
    taken.emplace_back(troop);
  }
  // Targets are refreshed only after all changes, so no taken troop picks one that is about to
  // join its side.
  for (auto& troop : taken) troop->RefreshTarget();
  if (!taken.empty()) _source.StartCoroutine(ReturnAfter(std::move(taken), casterSide));
}

// The side is the caster's at the moment of the hit, passed by value, so a later change of the
// caster does not alter where the troops return. The references are checked again after the wait
// because troops may be gone by then.
engine::Task<> CthulhuPossessionSkill::ReturnAfter(std::vector<engine::Ref<TroopController>> taken, bool casterSide) {
  co_await engine::WaitForSeconds(_data.Duration);
  // A return in the shop would put an opponent on the field with no fight to
  // end: it waits for the next fight instead.
  if (!InCombat()) co_await engine::WaitUntil(InCombat);
  for (auto& troop : taken)
    if (troop && troop->CanChangeSide(!casterSide)) troop->ChangeSide(!casterSide, true);
}

// The cooldown counts from the end of the clip, not from its start.
void CthulhuPossessionSkill::OnComplete() {
  _completed.Reset();
  _cooldown = _data.Cooldown;
  if (TroopMovementController* movement = _source.MovementController()) movement->RemoveMovementBlocker(this);
  // Called last and from a local, so a new Execute begun inside the callback can store its own
  // without being overwritten.
  if (auto complete = std::move(_onExecutionComplete)) complete();
}

DraculaPossessionSkill::DraculaPossessionSkill(TroopController& troop, const DraculaPossessionComponent& data)
    : Skill(troop), _data(data) {}

void DraculaPossessionSkill::Update() { _cooldown -= engine::Time::deltaTime(); }

// Finds the nearest convertible opponent that is not a healer; on equal distance the earlier one
// in the list stays. Range is tested at the end, inclusively: with a Range of 6, a nearest troop
// at 6 is returned and one at 7 gives null.
TroopController* DraculaPossessionSkill::FindTarget() const {
  TroopController* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (TroopController* t : TroopHelper::GetEnemyTroops(_source)) {
    if (!t || !t->CanChangeSide(_source.IsAlly) || t->Category() == TroopCategory::Healer) continue;
    const float d = DistanceX(*t, _source);
    if (d < bestDistance) {
      best = t;
      bestDistance = d;
    }
  }
  return best && bestDistance <= _data.Range ? best : nullptr;
}

DraculaPossessionSkill::SkillExecution DraculaPossessionSkill::GetSkillExecution() {
  return {[this](TroopController*) { return _cooldown <= 0 && FindTarget(); }, this};
}

void DraculaPossessionSkill::Execute(TroopController& source, std::function<void()> onComplete) {
  _onExecutionComplete = std::move(onComplete);
  StartAttackClip(source, _hit, [this] { OnHit(); }, _completed, [this] { OnComplete(); });
}

void DraculaPossessionSkill::OnHit() {
  _hit.Reset();
  // Searched anew, as troops may have moved or died since the condition was checked. With nobody
  // left the hit does nothing, yet the completion still starts the cooldown.
  TroopController* target = FindTarget();
  if (!target) return;
  std::vector<TroopController*> taken;
  // A snapshot: each change takes its troop out of the list walked.
  const std::vector<TroopController*> opponents = TroopHelper::GetEnemyTroops(_source);
  for (TroopController* t : opponents) {
    if (static_cast<int32_t>(taken.size()) >= _data.MaxHitCount) break;
    // Distance is measured from the target, not the caster, so troops beyond Range can be taken
    // too. Healers are excluded only as the target, not here.
    if (t && t->CanChangeSide(_source.IsAlly) && DistanceX(*t, *target) <= _data.AoERange) taken.push_back(t);
  }
  for (TroopController* t : taken) t->ChangeSide(_source.IsAlly, false);
  // A second pass, so that targets are chosen with all sides already settled.
  for (TroopController* t : taken) t->RefreshTarget();
}

void DraculaPossessionSkill::OnComplete() {
  _completed.Reset();
  _cooldown = _data.Cooldown;
  if (auto complete = std::move(_onExecutionComplete)) complete();
}
