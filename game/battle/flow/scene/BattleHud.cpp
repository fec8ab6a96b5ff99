/*
 * Drives the battle screen's displays from events of the battle's managers. Each display takes its
 * manager when enabled, subscribes, and draws the current value at once, so it needs no event to
 * be correct at the start. The coin counter subtracts the particles still in flight, the enemy
 * counter follows one fight at a time, and the progress bar computes a target on each fight change
 * that Update then eases towards.
 */
#include "game/battle/flow/scene/BattleHud.h"

#include <algorithm>
#include <string>

#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "game/battle/flow/FightDetail.h"
#include "game/battle/flow/GameProgressManager.h"
#include "game/battle/flow/GameWorldStatsManager.h"
#include "game/battle/flow/scene/CharacterManager.h"
#include "game/core/localization/Localization.h"
#include "game/core/utilities/NumberConverter.h"

// ---- CoinDisplayController

void CoinDisplayController::OnEnable() {
  _stats = GameWorldStatsManager::Instance();
  // Coins still flying from an earlier battle are owed to no counter now.
  if (particleImage) {
    particleImage->Clear();
    _arrived = particleImage->onParticlesArrived.Subscribe([this](int32_t) { PayDownOutstanding(); });
  }
  if (particleImageBurst) {
    particleImageBurst->Clear();
    _burstArrived = particleImageBurst->onParticlesArrived.Subscribe([this](int32_t) { PayDownOutstanding(); });
  }
  if (!_stats) return;
  _collected = _stats->OnCoinsCollected.Subscribe(
      [this](engine::Vector2 position, int32_t amount) { BurstCurrency(position, amount); });
  _changed = _stats->OnCoinsChanged.Subscribe([this](float coins) { CoinsChanged(coins); });
  // Both emitters were just cleared, so nothing is in flight and the full amount can be shown
  // without the lag.
  UpdateDisplayValue(_stats->Coins());
}

void CoinDisplayController::OnDisable() {
  _collected.Reset();
  _changed.Reset();
  _arrived.Reset();
  _burstArrived.Reset();
  _stats.Reset();
}

// The counter lags behind the coins by those still flying into it, but
// never shows fewer than none: coins spent while others fly leave fewer
// coins than particles.
double CoinDisplayController::Lagging(double coins) const {
  const int32_t inFlight = (particleImage ? particleImage->ParticleCount() : 0) +
                           (particleImageBurst ? particleImageBurst->ParticleCount() : 0);
  // With 120 coins and 20 particles alive the counter shows 100; with 10 coins and 20 particles it
  // shows 0 instead of -10.
  return std::max(coins - inFlight, 0.0);
}

void CoinDisplayController::CoinsChanged(float coins) { UpdateDisplayValue(Lagging(coins)); }

// The emitter has already let go of the arriving particles: what is still
// alive is what the counter still owes.
void CoinDisplayController::Refresh() {
  if (_stats) UpdateDisplayValue(Lagging(_stats->Coins()));
}

void CoinDisplayController::BurstCurrency(engine::Vector2 screenPosition, int32_t amount) {
  if (particleImageBurst && amount > 0) {
    _burstPosition = screenPosition;
    particleImageBurst->GetTransform().SetPosition({screenPosition.x, screenPosition.y, 0});
    particleImageBurst->Play();
    // The burst is capped, so a large gain is not matched coin for coin: for 50 coins, 35
    // particles fly, the other 15 show in the counter at once, and the 35 follow as particles
    // arrive.
    particleImageBurst->Emit(std::min(amount, kMaxBurst));
  }
  // This has to come after Emit, so that the new particles are already counted as in flight and
  // the counter does not jump ahead of them.
  Refresh();
}

// Recounts the live particles instead of subtracting the number that arrived, so the counter
// cannot drift when arrivals from the two emitters mix.
void CoinDisplayController::PayDownOutstanding() {
  Refresh();
  if (source) source->Play();
}

void CoinDisplayController::UpdateDisplayValue(double value) {
  if (displayText) displayText->SetText(NumberConverter::ReturnIdleMoneyString(value, 2, "", false));
}

// ---- PlayerHealthDisplayer

void PlayerHealthDisplayer::OnEnable() {
  GameWorldStatsManager* stats = GameWorldStatsManager::Instance();
  if (!stats) return;
  if (animator) animator->keepAnimatorStateOnDisable = true;
  _changed = stats->OnHealthChanged.Subscribe([this](int32_t health) { Show(health, true); });
  // Storing the current health first gives later changes a correct value to compare with, even
  // when health changed while the display was disabled.
  lastCheckedHealthValue = stats->CurrentHealth();
  Show(lastCheckedHealthValue, false);
}

void PlayerHealthDisplayer::Show(int32_t health, bool animate) {
  if (displayValue) {
    displayValue->SetText(std::to_string(health));
    displayValue->GetGameObject().SetActive(health > 0);
  }
  // The comparison needs the previous value, so the field is updated only afterwards. Going from 5
  // to 3 fires the decrement trigger, from 3 to 5 the increment one, and an unchanged value fires
  // neither.
  if (animate && animator) {
    if (health < lastCheckedHealthValue) animator->SetTrigger("Deincrement");
    else if (health > lastCheckedHealthValue) animator->SetTrigger("Increment");
  }
  lastCheckedHealthValue = health;
}

// ---- FightEnemyRemainingDisplayer

void FightEnemyRemainingDisplayer::OnEnable() {
  auto* sides = CharacterManagerContainer::Instance();
  _enemies = sides ? sides->GetEnemyManager() : nullptr;
  SetShown(false);
  if (!_enemies) return;
  _started = _enemies->OnFightStarted.Subscribe([this](FightDetail* fight) { FightStarted(fight); });
  _ended = _enemies->OnFightEnded.Subscribe([this](FightDetail*) { FightEnded(); });
  // Enabled in the middle of a fight (the screen back after a pause or a revive).
  if (FightDetail* running = _enemies->ActiveFight()) FightStarted(running);
}

void FightEnemyRemainingDisplayer::OnDisable() {
  // Drops the kill subscription and the raw fight pointer before the manager is released, so
  // nothing here refers to a fight after disabling.
  FightEnded();
  _started.Reset();
  _ended.Reset();
  _enemies.Reset();
}

void FightEnemyRemainingDisplayer::FightStarted(FightDetail* fight) {
  // The previous fight's subscription goes first; otherwise its kills would be counted against the
  // new fight's enemies.
  _killed.Reset();
  _fight = fight;
  if (!fight) return;
  _killed = fight->OnNumberKilledChanged.Subscribe([this](int32_t killed) { CountChanged(killed); });
  CountChanged(fight->NumberKilled());
}

void FightEnemyRemainingDisplayer::CountChanged(int32_t numberKilled) {
  if (!_fight) {
    SetShown(false);
    return;
  }
  // A fight of 8 enemies with 3 killed shows 5; at 8 killed the result is 0 and the display hides,
  // even before the fight's end is announced.
  const int32_t left = static_cast<int32_t>(_fight->Enemies.size()) - numberKilled;
  if (displayValue) displayValue->SetText(std::to_string(left));
  SetShown(left >= 1);
}

void FightEnemyRemainingDisplayer::FightEnded() {
  _killed.Reset();
  _fight = nullptr;
  SetShown(false);
}

void FightEnemyRemainingDisplayer::SetShown(bool shown) {
  if (root) root->SetActive(shown);
}

// ---- ProgressIndicator

void ProgressIndicator::OnEnable() {
  _progress = GameProgressManager::Instance();
  sliderNodeDetailUsed = nullptr;
  if (!_progress || allNodeDetails.empty()) {
    // Without segments there is nothing to fill.
    SetBarShown(false);
    return;
  }
  SetBarShown(true);
  const auto structures = static_cast<int32_t>(_progress->AllStructureIndices.size());
  // Three structures pick entry 2, none picks entry 0, and more structures than entries pick the
  // last one. The pointer refers into allNodeDetails, so that vector must not be resized while the
  // pointer is in use.
  sliderNodeDetailUsed =
      &allNodeDetails[static_cast<size_t>(std::clamp(structures - 1, 0, static_cast<int32_t>(allNodeDetails.size()) - 1))];
  if (backgroundImage) backgroundImage->sprite = sliderNodeDetailUsed->BackgroundSprite;
  if (fillImage) fillImage->sprite = sliderNodeDetailUsed->FillSprite;
  _fightChanged = _progress->FightIndexChanged.Subscribe([this](int32_t) { ComputeTarget(); });
  ComputeTarget();
  if (fillImage) fillImage->fillAmount = 0;  // the bar grows from empty
}

void ProgressIndicator::SetBarShown(bool shown) {
  if (backgroundImage) backgroundImage->GetGameObject().SetActive(shown);
  if (fillImage) fillImage->GetGameObject().SetActive(shown);
}

// Segment j runs from the structure fight before it to structure j. A level
// without structures fills evenly; a segment of no length counts as passed;
// past the last structure the bar is full.
void ProgressIndicator::ComputeTarget() {
  if (!_progress || !sliderNodeDetailUsed) return;
  const int32_t f = _progress->FightIndex;
  const auto fights = static_cast<int32_t>(_progress->AllFights.size());
  const std::vector<int32_t>& structures = _progress->AllStructureIndices;
  const auto& starts = sliderNodeDetailUsed->NodeFillStart;
  const auto& ends = sliderNodeDetailUsed->NodeFillEnd;
  const size_t segments = std::min(starts.size(), ends.size());
  // Finds the first structure at or after the current fight, which relies on the indices being in
  // ascending order. A fight that is itself a structure still belongs to the segment ending there
  // and fills it completely.
  const auto next = std::find_if(structures.begin(), structures.end(), [f](int32_t s) { return s >= f; });
  if (structures.empty()) {
    // With 5 fights, index 2 gives 2 / 4 = 0.5. A level of one fight or none is shown full, which
    // also avoids dividing by zero.
    targetPercent = fights > 1 ? std::clamp(static_cast<float>(f) / static_cast<float>(fights - 1), 0.0f, 1.0f) : 1.0f;
  } else if (next == structures.end() || segments == 0) {
    targetPercent = 1;
  } else {
    const auto j = static_cast<size_t>(next - structures.begin());
    const int32_t prev = j == 0 ? 0 : structures[j - 1];
    const int32_t span = *next - prev;
    // For structures at 4 and 9 and fight 6, the segment starts at 4 and spans 5, so a is 2 / 5 =
    // 0.4. If that segment fills from 0.5 to 1.0, the target is 0.7.
    const float a = span <= 0 ? 1.0f : std::clamp(static_cast<float>(f - prev) / static_cast<float>(span), 0.0f, 1.0f);
    // Structures beyond the configured segments reuse the last segment rather than reading past
    // the arrays.
    const size_t k = std::min(j, segments - 1);
    targetPercent = starts[k] + a * (ends[k] - starts[k]);
  }
  if (progressText)
    progressText->SetText(engine::Strings::Format(Orvane::Distribution::Localization::GetTranslation("l_wave"),
                                                  std::clamp(f + 1, 1, std::max(fights, 1)), fights));
}

void ProgressIndicator::Update() {
  if (!fillImage || !sliderNodeDetailUsed) return;
  // Each frame closes a share of the remaining gap: a frame of 0.1 seconds closes 40 percent. The
  // clamp keeps frames longer than a quarter of a second from overshooting the target.
  const float step = std::clamp(4.0f * engine::Time::deltaTime(), 0.0f, 1.0f);
  fillImage->fillAmount += (targetPercent - fillImage->fillAmount) * step;
}
