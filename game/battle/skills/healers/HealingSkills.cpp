/*
 * Runs three kinds of healing: a lasting link that heals in ticks, a heal set off by enemy deaths,
 * and orbs that are stored up and then launched together. The link and the orbs go through a
 * condition that is polled and an Execute that reports completion, while the death heal bypasses
 * that path and works from a subscription. Game time stamps held in each skill pace the work.
 * Heals in flight are carried by projectile or tween callbacks, which look their target up again
 * on arrival because it may have vanished on the way.
 */
#include "game/battle/skills/healers/HealingSkills.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Templates.h"
#include "engine/loop/Player.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/battle/troops/ITroopBattle.h"
#include "game/battle/troops/ProjectileController.h"
#include "game/battle/troops/TroopAnimationController.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopHealthController.h"
#include "game/battle/troops/TroopHelper.h"
#include "game/battle/troops/effects/TroopReferenceContainer.h"
#include "game/core/utilities/MiscUtility.h"
#include "game/items/balancing/EntityDataProvider.h"

namespace {

// A troop without health data, or with a maximum of 0, counts as 0 and so ranks among the most
// hurt; the test also keeps the division away from a zero maximum.
double HealthFraction(const TroopController& t) {
  const TroopHealthController* h = t.HealthController();
  return h && h->MaxHealth > 0 ? h->Health / h->MaxHealth : 0;
}

// The last fallen enemy whose soul a Mummy used, shared by every Mummy: an
// instance id, never a pointer, and forgotten with the battle.
int32_t& LastConsumedSoul() {
  static int32_t soul = 0;
  // The static initialiser runs on the first call only, so the reset hook is registered once
  // however many Mummies ask for the soul.
  static const bool hooked = [] {
    engine::AddResetHook([] { soul = 0; });
    return true;
  }();
  (void)hooked;
  return soul;
}

// A unit's combat stream as the shuffle's generator (always handed one).
struct StreamDraws {
  engine::SeededRandom* stream;
  static StreamDraws Unseeded() { return {nullptr}; }
  int32_t Next(int32_t count) { return stream->Range(0, count); }
};

}  // namespace

AstralConnectionSkill::AstralConnectionSkill(TroopController& troop, double /*power*/, engine::Transform* motionRoot,
                                             engine::GameObject* connectionRoot)
    : Skill(troop),
      _connectionRoot(connectionRoot),
      _motionRoot(motionRoot),
      _healingPerSecond(troop.GetHealing()),
      _lastHealTime(engine::Time::time()) {
  if (troop.Provider) troop.Provider->TryGet(ItemNames::GearMechaFairy, _data);
  // They ride on the linked ally, not on the fairy.
  if (_connectionRoot) _connectionRoot->GetTransform().SetParent(nullptr, true);
  if (_motionRoot) _motionRoot->SetParent(nullptr, true);
}

AstralConnectionSkill::SkillExecution AstralConnectionSkill::GetSkillExecution() {
  return {[this](TroopController*) {
            // `_skillCheckCooldown` holds the time of the last cast, not a remaining wait. The
            // count must exceed one because the side's list can include the fairy, which cannot
            // link to itself.
            if (!(engine::Time::time() - _skillCheckCooldown > _data.HealingRecheckTimer)) return false;
            const auto& side = TroopHelper::GetAllyTroops(_source);
            return std::count_if(side.begin(), side.end(), [](const TroopController* t) { return t->IsTargetable; }) > 1;
          },
          this};
}

// The reflection was added with this skill as its key, so the same key takes it off. Clearing both
// references also stops the ticks in HealUpdate and makes MoveUpdate hide the beam.
void AstralConnectionSkill::Unlink() {
  if (TroopController* linked = _currentTargetTroop.Get())
    if (linked->HealthController()) linked->HealthController()->RemoveDamageReflection(this);
  _currentTargetTroop = nullptr;
  _attachedRenderer = nullptr;
}

void AstralConnectionSkill::Execute(TroopController& /*source*/, std::function<void()> onComplete) {
  _skillCheckCooldown = engine::Time::time();
  // The old link is dropped before the new choice. If the same ally is picked again, its
  // reflection is replaced and not added a second time.
  Unlink();
  TroopController* chosen = nullptr;
  for (TroopController* t : TroopHelper::GetAllyTroops(_source))
    if (t != &_source && t->IsTargetable && (!chosen || HealthFraction(*t) < HealthFraction(*chosen))) chosen = t;
  if (chosen) {
    _currentTargetTroop = chosen;
    if (chosen->HealthController())
      chosen->HealthController()->AddDamageReflection(_data.MechaSkinDamageReflectionPercent, this);
    if (TroopReferenceContainer* references = chosen->ReferenceContainer())
      _attachedRenderer = references->displaySprite;
  }
  engine::Ref<TroopController> fairy(&_source);
  // Completion is held back for the whole recheck period, even when no ally was found. CleanUp
  // kills this call, and the reference test keeps it from reporting for a fairy that is gone.
  _hold = engine::Tweens::DelayedCall(_data.HealingRecheckTimer, [fairy, onComplete = std::move(onComplete)] {
    if (fairy && onComplete) onComplete();
  });
}

void AstralConnectionSkill::Update() {
  HealUpdate();
  MoveUpdate();
}

void AstralConnectionSkill::HealUpdate() {
  const double now = engine::Time::time();
  // Pays for the time that really passed, not for a fixed tick: at 10 healing per second, a frame
  // that arrives after 0.25 s heals 2.5. The stamp also advances while nobody is linked, so a new
  // ally gets no backlog of healing.
  if (now - _lastHealTime < _healTick) return;
  const double elapsed = now - _lastHealTime;
  _lastHealTime = now;
  if (TroopController* linked = _currentTargetTroop.Get())
    if (linked->HealthController()) linked->HealthController()->HealThis(_healingPerSecond * elapsed, false);
}

void AstralConnectionSkill::MoveUpdate() {
  engine::SpriteRenderer* sprite = _attachedRenderer.Get();
  // The sprite doubles as the visibility switch: no linked sprite, no beam. SetActive is called
  // only on a change, and this root is handled before the return below, since either root may be
  // absent.
  if (_connectionRoot && _connectionRoot->ActiveSelf() != (sprite != nullptr)) _connectionRoot->SetActive(sprite);
  if (!_motionRoot) return;
  if (_motionRoot->GetGameObject().ActiveSelf() != (sprite != nullptr)) _motionRoot->GetGameObject().SetActive(sprite);
  if (sprite) {
    _motionRoot->SetPosition(sprite->GetTransform().Position());
    _motionRoot->SetEulerAngles(sprite->GetTransform().EulerAngles());
  }
}

void AstralConnectionSkill::CleanUp() {
  // The link's reflection goes with the fairy: the ally must not keep it.
  Unlink();
  _hold.Kill();
  // The constructor detached both roots from the fairy, so they would outlive it unless destroyed
  // here.
  if (_connectionRoot) engine::Object::Destroy(_connectionRoot.Get());
  if (_motionRoot) engine::Object::Destroy(&_motionRoot->GetGameObject());
}

// Listens for deaths on the opposing side. The next heal time starts at the present moment and
// OnCooldown compares strictly, so the first death can already set off a heal.
SkillMummyPassiveHeal::SkillMummyPassiveHeal(TroopController& troop, MummyComponent data,
                                             const engine::Prefab* projectile)
    : Skill(troop),
      _projectilePrefab(projectile),
      _cooldown(data.HealCooldown),
      _healValue(troop.GetHealing()),
      _nextHealTime(engine::Time::time()) {
  if (ITroopBattle* battle = TroopBattle::Get())
    killed_ = battle->SubscribeKilled(!troop.IsAlly, [this](TroopController* dead) { OnTroopKilled(dead); });
}

void SkillMummyPassiveHeal::Execute(TroopController& /*source*/, std::function<void()> onComplete) {
  if (onComplete) onComplete();
}

SkillMummyPassiveHeal::SkillExecution SkillMummyPassiveHeal::GetSkillExecution() {
  // The condition is constantly false, which leaves OnTroopKilled as the one way this skill heals.
  return {[](TroopController*) { return false; }, this};
}

bool SkillMummyPassiveHeal::OnCooldown() const { return _nextHealTime > engine::Time::time(); }

void SkillMummyPassiveHeal::OnTroopKilled(TroopController* dead) {
  // Several Mummies may hear of the same death. The first with a hurt ally records the soul's id,
  // and the id test turns the others away.
  if (!dead || OnCooldown() || dead->GetInstanceID() == LastConsumedSoul() || _source.IsDestroyed()) return;
  for (TroopController* ally : TroopHelper::GetAllyTroops(_source)) {
    TroopHealthController* health = ally->HealthController();
    // Takes the first hurt troop in list order, not the weakest. When nobody is hurt the loop ends
    // without spending the soul or the cooldown, so another Mummy may still use this death.
    if (!health || !(health->Health < health->MaxHealth)) continue;
    LastConsumedSoul() = dead->GetInstanceID();
    static const int32_t trigger = engine::Animator::StringToHash("Special1Trigger");
    if (auto* animation = _source.AnimationController()) animation->SetTrigger(trigger);
    if (_projectilePrefab)
      if (ProjectileController* heal = ProjectileController::Spawn(*_projectilePrefab, dead->Position()))
        heal->Launch(ally, 0, [amount = _healValue](TroopController* hit) {
          if (hit && hit->HealthController()) hit->HealthController()->HealThis(amount, true);
        }, nullptr);
    _nextHealTime = engine::Time::time() + _cooldown;
    return;
  }
}

WhisperOrbsSkill::WhisperOrbsSkill(TroopController& troop, std::vector<engine::Transform*> orbPositions,
                                   const engine::Prefab* orbTemplate, WhisperComponent data)
    : Skill(troop), _orbControllerPrefab(orbTemplate), _whisperData(data), _healing(troop.GetHealing()) {
  for (engine::Transform* at : orbPositions) _orbPositions.emplace_back(at);
}

WhisperOrbsSkill::SkillExecution WhisperOrbsSkill::GetSkillExecution() {
  return {[this](TroopController*) { return SkillExecutionCondition(); }, this};
}

bool WhisperOrbsSkill::SkillExecutionCondition() {
  const double now = engine::Time::time();
  // Limits the work below to one pass per interval. The initial value of minus one interval lets a
  // check at time 0 through.
  if (now - _recheckTimer < RecheckInterval) return false;
  _recheckTimer = now;
  std::erase_if(_activeOrbs, [](const auto& orb) { return !orb; });
  if (_activeOrbs.size() < _orbPositions.size()) return now - _lastSkillExecution >= _whisperData.DelayPerWhisp;
  // GetTargets shuffles with the unit's combat stream and so uses up draws whenever two or more
  // troops are hurt. Testing the delay first keeps those draws out of the waiting time; swapping
  // the two tests would change every later roll from that stream.
  return now - _lastSkillExecution >= _whisperData.DelayBeforeWhispLaunch && !GetTargets().empty();
}

std::vector<TroopHealthController*> WhisperOrbsSkill::GetTargets() {
  std::vector<TroopHealthController*> candidates;
  for (TroopController* t : TroopHelper::GetAllyTroops(_source))
    if (t->IsTargetable && t->HealthController() && t->HealthController()->IsHurt())
      candidates.push_back(t->HealthController());
  if (candidates.empty()) return {};
  StreamDraws draws{&_source.CombatRandom()};
  Tallowmere::Utility::MiscUtility::Shuffle(candidates, &draws);
  std::vector<TroopHealthController*> targets;
  // Wraps round when orbs outnumber hurt troops: five orbs and two candidates give 0, 1, 0, 1, 0.
  // The list therefore has one entry per waiting orb, or none at all.
  for (size_t i = 0; i < _activeOrbs.size(); ++i) targets.push_back(candidates[i % candidates.size()]);
  return targets;
}

void WhisperOrbsSkill::Execute(TroopController& /*source*/, std::function<void()> onComplete) {
  _lastSkillExecution = engine::Time::time();
  if (_activeOrbs.size() < _orbPositions.size()) {
    // The number of waiting orbs is also the index of the next position, so the slots fill in list
    // order.
    engine::Transform* at = _orbPositions[_activeOrbs.size()].Get();
    engine::GameObject* copy =
        _orbControllerPrefab && at ? engine::Instantiate(*_orbControllerPrefab, at->Position()) : nullptr;
    if (auto* orb = copy ? copy->GetComponent<WhisperOrbController>() : nullptr) {
      orb->Initialize(at, _healing);
      _activeOrbs.emplace_back(orb);
    }
  } else {
    static const int32_t attack = engine::Animator::StringToHash("Attack");
    if (auto* animation = _source.AnimationController()) animation->SetTrigger(attack);
    // This is a fresh shuffle, not the one the condition made, so the order of targets may differ
    // from the one seen there.
    const std::vector<TroopHealthController*> targets = GetTargets();
    for (size_t i = 0; i < _activeOrbs.size() && i < targets.size(); ++i)
      if (WhisperOrbController* orb = _activeOrbs[i].Get())
        orb->HealTarget(targets[i], DelayPerOrb * static_cast<float>(i));
    // The stamp is set in the future, which makes the elapsed time negative during the rest.
    // Launched at 10 with a rest of 3 and a DelayPerWhisp of 1, the next orb comes at 14 at the
    // earliest.
    _lastSkillExecution = engine::Time::time() + _whisperData.CooldownAfterAbility;
    // Launched orbs steer and destroy themselves from here on. Forgetting them frees every slot
    // for the next round.
    _activeOrbs.clear();
  }
  if (onComplete) onComplete();
}

void WhisperOrbController::Awake() {
  if (!_gfxRoot) _gfxRoot = &GetTransform();
  // The template's scale has to be read before it is zeroed, as LateUpdate grows the orb back
  // towards it.
  _startingScale = _gfxRoot->LocalScale();
  _gfxRoot->SetLocalScale({0, 0, 0});
}

void WhisperOrbController::Initialize(engine::Transform* hover, double healingAmount) {
  _positionTarget = hover;
  _healingAmount = healingAmount;
  if (hover) GetTransform().SetPosition(hover->Position());
}

void WhisperOrbController::LateUpdate() {
  // After launch the flight tween sets the position. Without this return the hover motion would
  // fight it, and an orb in the air would be destroyed along with its hover point.
  if (_sent) return;
  engine::Transform* hover = _positionTarget.Get();
  if (!hover) {
    engine::Object::Destroy(&GetGameObject());
    return;
  }
  const float dt = engine::Time::deltaTime();
  // Each frame closes a share dt of the remaining gap, so growth is quick at first and then slows.
  // The clamp prevents overshoot in a long frame; the follow below is eight times as fast and
  // catches up fully once a frame lasts 0.125 s.
  const float grow = std::clamp(dt, 0.0f, 1.0f);
  const engine::Vector3 scale = _gfxRoot->LocalScale();
  _gfxRoot->SetLocalScale(scale + (_startingScale - scale) * grow);
  const float follow = std::clamp(8 * dt, 0.0f, 1.0f);
  const engine::Vector3 at = GetTransform().Position();
  GetTransform().SetPosition(at + (hover->Position() - at) * follow);
}

// The delay is spent twice, here and again before the flight. Orb 2 gets 2 x 0.15 = 0.3, so it
// waits 0.6 in all and then flies for `_motionTime`.
void WhisperOrbController::HealTarget(TroopHealthController* target, float delay) {
  _sent = true;
  _targetTroop = target;
  engine::Ref<WhisperOrbController> self(this);
  engine::Tweens::DelayedCall(delay, [self, delay] {
    if (!self) return;
    TroopHealthController* target = self->_targetTroop.Get();
    if (!target) {
      engine::Object::Destroy(&self->GetGameObject());
      return;
    }
    // The flight waits its delay once more, then meets the target where it has gone.
    auto from = std::make_shared<engine::Vector3>();
    engine::Tweens::Custom(
        self->_motionTime,
        [self, from] {
          // The starting point is read when the flight begins. It sits in shared storage because
          // the update callback needs the same value.
          if (!self) return;
          *from = self->GetTransform().Position();
          self->departedAt_ = engine::Time::time();
        },
        [self, from](float t, int32_t) {
          TroopHealthController* goal = self ? self->_targetTroop.Get() : nullptr;
          // Interpolates towards the target's present position, so t = 1 lands on it even if it
          // moved. If the target vanishes the orb stops where it is, and the completion step
          // removes it without a heal.
          if (goal) self->GetTransform().SetPosition(*from + (goal->GetTransform().Position() - *from) * t);
        })
        .SetDelay(delay)
        .SetLink(self.Get())
        .OnComplete([self] {
          if (!self) return;
          if (TroopHealthController* goal = self->_targetTroop.Get()) goal->HealThis(self->_healingAmount, true);
          engine::Object::Destroy(&self->GetGameObject());
        });
  });
}
