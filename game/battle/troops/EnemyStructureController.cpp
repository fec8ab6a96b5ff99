/*
 * Runs the units that stand in a wave as structures. The base controller hooks its unit's death to
 * drop the chest and, on each update during combat, drains health under one of two decay rules.
 * The mini-boss builds on it: Awake hides the body, Start launches a coroutine that waits, lets
 * the entrance object play its rock phases and then reveals the body, and the death hook adds a
 * sound and a music fade. The two mini-boss flags are process-wide and go back to their defaults
 * through a reset hook.
 */
#include "game/battle/troops/EnemyStructureController.h"

#include "engine/anim/Animator.h"
#include "engine/async/Waits.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/battle/flow/MiniBossPopups.h"
#include "game/ui/screens/PopupSystem.h"
#include "engine/core/Exceptions.h"
#include "engine/loop/Player.h"
#include "engine/time/Time.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/battle/troops/ITroopBattle.h"
#include "game/battle/troops/TroopAnimationController.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopHealthController.h"
#include "game/core/pools/ResourceManager.h"
#include "game/battle/flow/scene/MiniBossCollectableHead.h"

namespace {
using State = GameStateManager::GameState;

int32_t LivingUnits(const std::vector<TroopController*>& side) {
  int32_t n = 0;
  for (TroopController* t : side)
    if (t && !t->IsDestroyed() && !t->IsDead()) ++n;
  return n;
}
}  // namespace

engine::Vector3 EnemyStructureController::SpawnPosition() const {
  return spawnTransform ? spawnTransform->Position() : GetTransform().Position();
}

void EnemyStructureController::Awake() {
  // Subscribed before the troop's own death sequence, which destroys the
  // unit with its door: the chest must still find the door.
  healthController = GetComponent<TroopHealthController>();
  if (healthController)
    killed_ = healthController->OnKilled.Subscribe([this](TroopHealthController* h) { OnKilled(h); });
}

void EnemyStructureController::Start() {
  troop = GetComponent<TroopController>();
  if (troop) troop->CanPushMovementControllers = false;
}

void EnemyStructureController::Heal() {
  if (healthController) healthController->SetHealth(healthController->MaxHealth);
}

void EnemyStructureController::ApplyDamageOverTime() {
  auto* state = GameStateManager::Instance();
  if (!DamageWhenNoAllies || !state || state->CurrentGameState() != State::Combat || !healthController) return;
  ITroopBattle* battle = TroopBattle::Get();
  if (!battle) return;
  // The limit is 1 and not 0 to leave room for the structure itself, which stands in its own
  // side's list. Alone, with no spawns pending, it counts 1 and enemiesLeft is false.
  bool enemiesLeft = battle->PendingEnemySpawns() > 0 || LivingUnits(battle->AllCharacters(false)) > 1;
  switch (_decayStrategy) {
    case DecayStrategy::DecayWhenNoAllies:
      // The ally test reads the registered list, not the living units, so this decay starts once
      // the last ally has been unregistered. The other strategy ignores allies altogether.
      if (enemiesLeft || !battle->AllCharacters(true).empty()) return;
      break;
    case DecayStrategy::DecayWhenNoEnemiesRemaining:
      if (enemiesLeft) return;
      break;
    default: throw engine::ArgumentOutOfRange("_decayStrategy");
  }
  // Damage is passed as a negative amount. With 500 maximum health and a step of 0.02 s this is
  // -(500 * 0.1 * 0.02) = -1; since the share is of the maximum and not of what is left, the drain
  // is linear and adds up to the full maximum in ten seconds.
  healthController->DamageThis(-(healthController->MaxHealth * DecayPerSecond * engine::Time::deltaTime()), 1,
                               nullptr);
}

void EnemyStructureController::OnKilled(TroopHealthController* /*killed*/) {
  if (!DropChest) return;
  // A battle without the pool (headless) drops no chest: the chest is only
  // picked up by the player.
  auto* resources = Tallowmere::Managers::ResourceManager::Instance();
  const engine::Vector3 door = SpawnPosition();
  if (engine::GameObject* chest = resources ? resources->SpawnFromPool("StructureChest", door, nullptr) : nullptr) {
    chest->GetTransform().SetPosition(door);
    if (auto* head = chest->GetComponent<MiniBossCollectableHead>()) head->Initialize("", true, nullptr);
  }
}

namespace {
struct MiniBossFlags {
  bool thisWave = true;
  bool defeatedThisWave = false;
};
MiniBossFlags& Flags() {
  static MiniBossFlags flags;
  static const bool hooked = [] {
    engine::AddResetHook([] { flags = MiniBossFlags{}; });
    return true;
  }();
  (void)hooked;
  return flags;
}
}  // namespace

bool& EnemyMiniBossController::MiniBossThisWave() { return Flags().thisWave; }
bool& EnemyMiniBossController::MiniBossDefeatedThisWave() { return Flags().defeatedThisWave; }

void EnemyMiniBossController::Awake() {
  EnemyStructureController::Awake();
  _type = Type::MiniBoss;
  MiniBossDefeatedThisWave() = false;
  ShowBody(false);
  if (auto* state = GameStateManager::Instance())
    stateChanged_ = state->OnStateChanged.Subscribe([this](State s) {
      // Only the first Store state counts: it ends the subscription, so later shops do not raise
      // the flag again through this mini-boss.
      if (s != State::Store) return;
      stateChanged_.Reset();
      MiniBossThisWave() = true;
    });
}

void EnemyMiniBossController::ShowBody(bool shown) {
  if (rootDisplayObject) rootDisplayObject->SetActive(shown);
  if (rootShadowObject) rootShadowObject->SetActive(shown);
}

void EnemyMiniBossController::Start() {
  EnemyStructureController::Start();
  StartCoroutine(Entrance());
}

// Awaiting the entrance holds back everything below until its last phase has fired. Without an
// entrance template the body shows right after startingDelay.
engine::Task<> EnemyMiniBossController::Entrance() {
  co_await engine::WaitForSeconds(startingDelay);
  if (entranceController)
    if (auto* entrance = engine::Instantiate<EnemyMiniBossEntranceController>(*entranceController))
      co_await entrance->Initialize(*this);
  if (bossMusic) {
    bossMusic->Play();
    // The music outlives the mini-boss: it fades out after its death.
    bossMusic->GetTransform().SetParent(nullptr, true);
  }
  ShowBody(true);
  visible_ = true;
  // A headless battle has no UI to announce it in.
  if (UIManager::Instance())
    Popup::New<MiniBossSpottedCanvasController>("").OnOpen(
        [sprite = headSpottedSprite](MiniBossSpottedCanvasController* popup) { popup->Initialize(sprite); });
  static const int32_t hit = engine::Animator::StringToHash("Hit");
  if (auto* animation = GetComponent<TroopAnimationController>()) animation->SetTrigger(hit);
}

void EnemyMiniBossController::OnKilled(TroopHealthController* killed) {
  EnemyStructureController::OnKilled(killed);
  // A mini-boss removed before a later wave (health left) goes quietly.
  if (!healthController || healthController->Health > 0) return;
  if (dieSoundEffect) {
    // Detached before it plays, because a child would be destroyed together with the unit and the
    // sound cut off. On its own it needs the timed Destroy below to be removed.
    dieSoundEffect->GetTransform().SetParent(nullptr, true);
    dieSoundEffect->Play();
    engine::Object::Destroy(&dieSoundEffect->GetGameObject(), TroopController::DeathSoundLifetime);
  }
  if (engine::AudioSource* music = bossMusic.Get()) {
    // The fade runs on after this controller is gone, so both closures hold a reference to the
    // source itself and test it, and neither captures this.
    engine::Ref<engine::AudioSource> source = music;
    engine::Tweens::To<float>([source] { return source ? source->volume : 0.0f; },
                              [source](float v) {
                                if (source) source->volume = v;
                              },
                              0.0f, MusicFade)
        .SetLink(&music->GetGameObject());
    // Uses the same time as the fade, so the detached music object goes when its volume reaches
    // zero.
    engine::Object::Destroy(&music->GetGameObject(), MusicFade);
  }
}

engine::Task<> EnemyMiniBossEntranceController::Initialize(const EnemyStructureController& miniBoss) {
  engine::Ref<EnemyMiniBossEntranceController> self = this;
  GetTransform().SetPosition(miniBoss.GetTransform().Position());
  for (const ActionPhase& phase : allPhases)
    if (phase.Rocks) phase.Rocks->SetActive(false);
  // Each delay counts from the phase before: delays of 0.5 and 0.3 fire at 0.5 s and 0.8 s.
  for (size_t i = 0; i < allPhases.size(); ++i) {
    co_await engine::WaitForSeconds(allPhases[i].DelayBefore);
    // The entrance may have been destroyed during the wait. No member may be touched before this
    // test, which is why the phase reference is taken after it and not held across the wait.
    if (!self) co_return;
    const ActionPhase& phase = allPhases[i];
    if (phase.Rocks) phase.Rocks->SetActive(true);
    if (phase.ExplodeSystem)
      for (auto* system : phase.ExplodeSystem->GetGameObject().GetComponentsInChildren<engine::ParticleSystem>(true))
        system->Play();
    if (phase.FeedbackPlayer) phase.FeedbackPlayer->GenerateImpulse();
  }
  // The rocks stand a while after the mini-boss shows itself, then fade out.
  for (auto* sprite : GetGameObject().GetComponentsInChildren<engine::SpriteRenderer>(true))
    engine::DOColor(*sprite, {0, 0, 0, 0}, FadeDuration).SetDelay(FadeDelay);
  // Removal comes 2 + 0.5 = 2.5 s after the last phase, as the fade ends. Nothing here waits for
  // it, so the caller resumes at once and reveals the mini-boss among standing rocks.
  engine::Object::Destroy(&GetGameObject(), FadeDelay + FadeDuration);
}
