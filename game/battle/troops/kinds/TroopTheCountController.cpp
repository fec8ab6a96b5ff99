#include "game/battle/troops/kinds/TroopTheCountController.h"

#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/battle/troops/SummonHelper.h"
#include "game/battle/troops/kinds/TroopKinds.h"
#include "game/items/balancing/EntityDataProvider.h"

void TroopTheCountController::InitializeComponents() {
  TroopController::InitializeComponents();
  TheCountComponent component;
  summons_ = Provider && Provider->TryGet(ItemID(), component);
  // Without his figures a cooldown of 0 would start a sequence every frame.
  if (!summons_) engine::Log::Error("No TheCountComponent for " + GetName() + ": he does not summon.");
  _cooldown = specialAttackCooldown = component.SpawnAbilityCooldown;
}

void TroopTheCountController::Start() {
  TroopController::Start();
  // The effects stay where a sequence placed them while he walks on.
  if (rootSystem) rootSystem->SetParent(nullptr, true);
}

void TroopTheCountController::Update() {
  TroopController::Update();
  if (!summons_) return;
  // Counted down on the frame that fires too, and refilled by adding: the
  // frame's overshoot below zero counts towards the next cycle, so the period
  // holds whatever the frame rate.
  specialAttackCooldown -= engine::Time::deltaTime();
  if (specialAttackCooldown > 0) return;
  if (rootSystem) rootSystem->SetPosition(Position());
  specialAttackCooldown += _cooldown;
  for (const ParticleDelay& step : allDelays) StartCoroutine(PlayStep(step));
}

engine::Task<> TroopTheCountController::PlayStep(ParticleDelay step) {
  co_await engine::WaitForSeconds(step.Delay);
  if (step.System) step.System->Play();
  if (step.Source) step.Source->Play();
  if (!step.DoSpawn || !spawnObject) co_return;
  SummonHelper::Spawn(*spawnObject, IsAlly, Power, step.System ? step.System->GetTransform().Position() : Position(),
                      this);
}

void TroopTheCountController::OnDestroy() {
  TroopController::OnDestroy();
  if (rootSystem) engine::Object::Destroy(&rootSystem->GetGameObject());
}

std::vector<TroopController::SkillExecution> TroopTheCountController::GetSkillExecutions() {
  TroopKinds::ReportIdle("TroopTheCountController", "data-driven skills");
  return {};
}
