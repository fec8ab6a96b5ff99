/*
 * Runs two timed skills and the marker that shows the first one's victim. Both skills offer a
 * condition that turns true once more than a second has passed since their last tick, and Execute
 * then scales its damage or healing by the time really elapsed. The mind lock hands its victim to
 * the display through Initialize; from there the display follows the troop in its own Update and
 * fades out by itself when the troop dies or disappears. Both clocks are set back to now at each
 * combat start.
 */
#include "game/battle/skills/possession/MindSkills.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/time/Time.h"
#include "engine/tween/Shortcuts.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopHealthController.h"
#include "game/battle/troops/TroopHelper.h"
#include "game/battle/troops/effects/TroopReferenceContainer.h"
#include "game/battle/troops/skillsystem/TroopStatsModule.h"

namespace {
// Calls `restart` whenever a fight starts.
engine::Subscription OnCombatStarts(std::function<void()> restart) {
  // With no game state manager the subscription is empty, and the clock then runs on from
  // construction or the last tick.
  auto* state = GameStateManager::Instance();
  if (!state) return {};
  return state->OnStateChanged.Subscribe([restart = std::move(restart)](GameStateManager::GameState s) {
    if (s == GameStateManager::GameState::Combat) restart();
  });
}
}  // namespace

// The offset is mirrored in x for the opposing side: {0.3, 0.6, 0} becomes {-0.3, 0.6, 0}.
void MindLockDisplayController::SetSide(bool isAlly) {
  _currentOffset = isAlly ? _targetOffset : engine::Vector3{-_targetOffset.x, _targetOffset.y, _targetOffset.z};
}

// The troop's own top offset grows with its local scale, while the display's offset is added
// unscaled. With a top of 1.5, a scale of 2 and an offset of 0.6, the point lies 3.6 above the
// troop. Without a troop it is the display's present position, so nothing moves.
engine::Vector3 MindLockDisplayController::FollowPoint() const {
  TroopHealthController* health = _attachedTroopHealthController.Get();
  if (!health) return GetTransform().Position();
  const engine::Vector3 scale = health->GetTransform().LocalScale();
  const engine::Vector3 top = health->topObjectsOffset;
  const engine::Vector3 at = health->GetTransform().Position();
  return {at.x + top.x * scale.x + _currentOffset.x, at.y + top.y * scale.y + _currentOffset.y,
          at.z + top.z * scale.z + _currentOffset.z};
}

void MindLockDisplayController::Initialize(TroopReferenceContainer* references, TroopHealthController* health) {
  _following = true;
  _attachedReferenceContainer = references;
  _attachedTroopHealthController = health;
  const engine::SpriteRenderer* sprite = references ? references->displaySprite.Get() : nullptr;
  // A troop without a display sprite still gets the brain, just no copy. The image is taken here
  // once; Update only refreshes the copy's place, turn and size.
  ShowCharacter(sprite != nullptr);
  if (sprite && _characterRenderer) _characterRenderer->sprite = sprite->sprite;
  engine::Transform* brain = _brainGFX ? _brainGFX.Get() : &GetTransform();
  // Placed directly on the troop, so that the smoothing in Update does not make it glide over from
  // the previous one.
  GetTransform().SetPosition(FollowPoint());
  // A running tween is stopped and the new one grows on from the scale it had reached; only a
  // display at rest starts from nothing.
  if (_fadeTween.IsActive()) _fadeTween.Kill();
  else brain->SetLocalScale({0, 0, 1});
  GetGameObject().SetActive(true);
  _fadeTween = engine::DOScale(*brain, _targetScale, _fadeDuration);
}

// Disappears at once, without the shrinking of FadeOut. Dropping both references and the flag
// keeps Update from touching the old troop.
void MindLockDisplayController::Hide() {
  _following = false;
  _attachedReferenceContainer = nullptr;
  _attachedTroopHealthController = nullptr;
  GetGameObject().SetActive(false);
}

void MindLockDisplayController::ShowCharacter(bool shown) {
  if (_characterRenderer) _characterRenderer->SetEnabled(shown);
}

void MindLockDisplayController::CopySprite(const engine::SpriteRenderer& sprite) {
  if (!_characterRenderer || !_characterRenderer->Enabled()) return;
  const engine::Transform& from = sprite.GetTransform();
  engine::Transform& copy = _characterRenderer->GetTransform();
  copy.SetPosition(from.Position());
  copy.SetEulerAngles(from.EulerAngles());
  // The world scale through the copy's parents: local = wanted / the parents' own.
  const engine::Vector3 wanted = from.LossyScale();
  // Without a parent the divisor is 1. A wanted size of 2 under parents scaled 0.5 gives a local
  // 4.
  const engine::Vector3 parents = copy.Parent() ? copy.Parent()->LossyScale() : engine::Vector3{1, 1, 1};
  // A parent scale of zero would divide by zero, so the wanted value is used as it is.
  auto part = [](float w, float p) { return p != 0 ? w / p : w; };
  copy.SetLocalScale({part(wanted.x, parents.x), part(wanted.y, parents.y), part(wanted.z, parents.z)});
}

// Shrinks the brain in x and y, then switches the object off. Clearing the flag first makes Update
// return early, so the fade is started once and not again each frame.
void MindLockDisplayController::FadeOut() {
  _following = false;
  _attachedReferenceContainer = nullptr;
  _attachedTroopHealthController = nullptr;
  engine::Transform* brain = _brainGFX ? _brainGFX.Get() : &GetTransform();
  if (_fadeTween.IsActive()) _fadeTween.Kill();
  // The display may be destroyed before the tween ends, so the callback holds a checked reference
  // instead of this.
  engine::Ref<engine::GameObject> self(&GetGameObject());
  _fadeTween = engine::DOScale(*brain, {0, 0, brain->LocalScale().z}, _fadeDuration).OnComplete([self] {
    if (self) self->SetActive(false);
  });
}

void MindLockDisplayController::Update() {
  if (!_following) return;
  TroopHealthController* health = _attachedTroopHealthController.Get();
  TroopReferenceContainer* references = _attachedReferenceContainer.Get();
  if (!references || !health || !health->Alive) {
    // The copy vanishes immediately; only the brain shrinks.
    ShowCharacter(false);
    FadeOut();
    return;
  }
  const engine::SpriteRenderer* sprite = references->displaySprite.Get();
  if (sprite) CopySprite(*sprite);
  // The share of the remaining way covered this frame: 8 * 0.02 s gives 0.16. A long frame of 0.2
  // s would give 1.6 and overshoot the troop, hence the cap at 1.
  const float t = std::min(_motionLerp * engine::Time::deltaTime(), 1.0f);
  const engine::Vector3 at = GetTransform().Position(), to = FollowPoint();
  GetTransform().SetPosition({at.x + (to.x - at.x) * t, at.y + (to.y - at.y) * t, at.z + (to.z - at.z) * t});
  if (_plasmaRoot) {
    const engine::Vector3 from = _plasmaRoot->Position();
    const engine::Vector3 aim = (sprite ? sprite->GetTransform().Position() : health->GetTransform().Position()) +
                                engine::Vector3{0, 0.5f, 0};
    // Aim one unit right and one up of the root gives 45 degrees, straight left gives 180.
    const float degrees = std::atan2(aim.y - from.y, aim.x - from.x) * 180 / std::numbers::pi_v<float>;
    _plasmaRoot->SetEulerAngles({0, 0, degrees});
  }
}

// Damage is read once here, and is 0 without a stats module; the crit chance can still be replaced
// through SetCritChance01.
CthulhuMindLockSkill::CthulhuMindLockSkill(TroopController& source, MindLockDisplayController* display)
    : Skill(source),
      _lastDamageTime(engine::Time::time()),
      _damagePerSecond(source.StatsModule ? source.StatsModule->GetStatValue(StatNames::DAMAGE) : 0),
      _critChance01(source.CombatData.CritChance),
      _mindLockDisplayController(display) {
  if (display) {
    display->Hide();
    display->SetSide(source.IsAlly);
    // Detached from its parent so that it can follow the victim instead of the caster; CleanUp
    // therefore has to destroy it.
    display->GetTransform().SetParent(nullptr, true);
  }
  _combatStarts = OnCombatStarts([this] { _lastDamageTime = engine::Time::time(); });
}

CthulhuMindLockSkill::SkillExecution CthulhuMindLockSkill::GetSkillExecution() {
  return {[this](TroopController*) { return engine::Time::time() - _lastDamageTime > _timeBetweenDamageTicks; },
          this};
}

void CthulhuMindLockSkill::Execute(TroopController& source, std::function<void()> onComplete) {
  const double now = engine::Time::time();
  const double elapsed = now - _lastDamageTime;
  // Reset even if no target is found below, so idle time is not saved up for a later victim.
  _lastDamageTime = now;
  std::vector<TroopController*> targetable;
  for (TroopController* t : TroopHelper::GetEnemyTroops(source))
    if (t && t->IsTargetable && !t->IsDead()) targetable.push_back(t);
  // The lowest health decides first, and distance to the caster only among the troops that share
  // it.
  TroopController* target = TroopHelper::GetClosestTroop(source, TroopHelper::GetLowestHealthTroops(targetable));
  MindLockDisplayController* display = _mindLockDisplayController.Get();
  if (target) {
    const float crit = source.CombatRandom().Value() < _critChance01 ? 2.0f : 1.0f;
    // Damage per second times elapsed time: 20 a second after 1.25 s deals 25, with the crit
    // factor passed separately.
    if (TroopHealthController* health = target->HealthController()) health->DamageThis(_damagePerSecond * elapsed, crit, nullptr);
    // Only a change of victim restarts the display; doing it each tick would replay the placing
    // and the fade on the same troop.
    if (target != _currentTarget.Get() && display) {
      if (TroopReferenceContainer* references = target->ReferenceContainer())
        display->Initialize(references, target->HealthController());
      else
        display->Hide();
    }
    _currentTarget = target;
  } else if (display) {
    display->Hide();
  }
  if (onComplete) onComplete();
}

void CthulhuMindLockSkill::CleanUp() {
  if (MindLockDisplayController* display = _mindLockDisplayController.Get())
    engine::Object::Destroy(&display->GetGameObject());
}

CthulhuMindSootheSkill::CthulhuMindSootheSkill(TroopController& source)
    : Skill(source), _lastHealTime(engine::Time::time()), _healPerSecond(source.GetHealing()) {
  _combatStarts = OnCombatStarts([this] { _lastHealTime = engine::Time::time(); });
}

CthulhuMindSootheSkill::SkillExecution CthulhuMindSootheSkill::GetSkillExecution() {
  return {[this](TroopController*) { return engine::Time::time() - _lastHealTime > _timeBetweenHeals; }, this};
}

// Splits one amount of healing by missing health share. With 10 a second and 1.2 s elapsed there
// are 12 to give; allies missing 0.5 and 0.25 get 8 and 4. The caster itself is left out.
void CthulhuMindSootheSkill::Execute(TroopController& source, std::function<void()> onComplete) {
  const double now = engine::Time::time();
  const double elapsed = now - _lastHealTime;
  _lastHealTime = now;
  std::vector<std::pair<TroopController*, double>> hurt;
  double sum = 0;
  for (TroopController* t : TroopHelper::GetAllyTroops(source)) {
    if (!t || t == &source || !t->IsTargetable || !t->HealthController()) continue;
    const double missing = 1 - t->HealthController()->GetHealthPercentage();
    // Unhurt allies are skipped, so each entry in the list adds a positive share and the division
    // by the sum below cannot be by zero.
    if (missing <= 0) continue;
    hurt.emplace_back(t, missing);
    sum += missing;
  }
  for (auto& [troop, missing] : hurt) troop->HealthController()->HealThis(_healPerSecond * elapsed * (missing / sum), true);
  if (onComplete) onComplete();
}
