/*
 * Follows a burst of flying particles from emission to the last arrival. The constructor hooks the
 * systems to the attractor, Animate raises the expected total, and each arrival raises the count
 * that Progress reports. Once the count is full and no particle is left, End tells the listeners,
 * detaches and hands the particle back.
 */
#include "game/items/views/ParticleItemAnimation.h"

#include "engine/time/Time.h"
#include "game/core/platform/Haptics/HapticService.h"
#include "game/kernel/ContextLookup.h"
#include "game/items/IFlyingCurrency.h"

ParticleItemAnimation::ParticleItemAnimation(UIParticle& particle, UIParticleAttractor& attractor,
                                             ItemNames itemName)
    : _uiParticle(&particle), _attractor(&attractor), _itemNames(itemName) {
  // Cancels the game's time scale: at 2 the multiplier is 0.5. A paused game, at 0, would divide
  // by zero and gets 1 instead.
  float scale = engine::Time::timeScale();
  SetTimeScale(scale > 0 ? 1 / scale : 1);
  Attach(true);
}

ParticleItemAnimation::~ParticleItemAnimation() { Attach(false); }

// The burst counts its own systems' arrivals, and is told of them before the
// attractor passes them on: a counter that reads the progress on an arrival
// then sees that particle counted.
void ParticleItemAnimation::Attach(bool attach) {
  _arrivals.clear();
  if (!_attractor || !_uiParticle) return;
  for (const auto& system : _uiParticle->Systems()) {
    if (!system) continue;
    if (!attach) {
      _attractor->RemoveParticleSystem(*system);
      continue;
    }
    _arrivals.push_back(system->onParticlesArrived.Subscribe([this](int32_t count) {
      for (int32_t i = 0; i < count; ++i) OnParticleArrived();
    }));
    _attractor->AddParticleSystem(*system);
  }
}

float ParticleItemAnimation::Progress() const {
  // 5 of 20 gives 0.25. With nothing expected the answer is 1, which also holds after End has
  // reset the counts.
  return _totalAttracting < 1 ? 1.0f : static_cast<float>(_attractedCount) / static_cast<float>(_totalAttracting);
}

void ParticleItemAnimation::Animate(int32_t amount, engine::Vector2 screenPosition) {
  if (!_uiParticle) return;
  _uiParticle->GetTransform().SetPosition({screenPosition.x, screenPosition.y, 0});
  // Adds up, so a second call during a running burst extends it.
  _totalAttracting += amount;
  for (const auto& system : _uiParticle->Systems())
    if (system) system->Emit(amount);
  _isAnimating = true;
}

void ParticleItemAnimation::OnParticleArrived() {
  // The cap keeps progress at 1 or below, even when several systems each emit the full amount.
  if (_attractedCount < _totalAttracting) {
    ++_attractedCount;
    HapticService::Play(HapticIntensity::Soft);
  }
  CheckCompletion();
}

// Catches the end when particles were still alive at the last counted arrival.
void ParticleItemAnimation::Tick() { CheckCompletion(); }

void ParticleItemAnimation::CheckCompletion() {
  if (!_isAnimating || _attractedCount < _totalAttracting) return;
  if (_uiParticle)
    for (const auto& system : _uiParticle->Systems())
      if (system && system->ParticleCount() > 0) return;
  End();
}

void ParticleItemAnimation::End() {
  if (!_isAnimating) return;
  _isAnimating = false;
  // Reset before the listeners run, so one that reads the progress sees 1.
  _totalAttracting = _attractedCount = 0;
  OnBurstEnded.Invoke(_itemNames);
  OnBurstEnded.Clear();
  Attach(false);
  // Handed back last, after the arrivals and the attractor have been detached from it.
  if (auto* flying = ContextLookup::Find<IFlyingCurrency>(); flying && _uiParticle) flying->ReturnParticle(*_uiParticle);
}

void ParticleItemAnimation::Cancel() {
  // Clears the live particles, then ends without waiting for the count; listeners still get their
  // call if a burst was running.
  if (_uiParticle)
    for (const auto& system : _uiParticle->Systems())
      if (system) system->Stop(engine::ParticleSystem::StopBehavior::StopEmittingAndClear);
  End();
}

void ParticleItemAnimation::SetTimeScale(float timeScale) {
  _timeScale = timeScale;
  if (_uiParticle) _uiParticle->SetTimeScaleMultiplier(timeScale);
}
