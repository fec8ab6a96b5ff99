/*
 * Initialize ties the bar to one unit: it subscribes to that unit's events, snaps the health,
 * shield and damage fills to the current values and then sets healthController, which lets Update
 * run. From there the event handlers set target fractions and delays, and UpdateDisplay moves the
 * drawn fills toward them. OnDisable cuts the tie, so a reused bar needs Initialize again before
 * it follows anything.
 */
#include "game/battle/flow/scene/HealthBarController.h"

#include <algorithm>
#include <cmath>

#include "engine/text/NumberFormat.h"
#include "engine/time/Time.h"
#include "game/battle/flow/scene/CameraManager2D.h"
#include "game/battle/troops/TroopController.h"
#include "game/battle/troops/TroopHealthController.h"
#include "game/core/config/records/BattleRecords.h"
#include "game/core/utilities/NumberConverter.h"

namespace {
// 0 for a bar of no maximum: a fill is never NaN.
double Fraction(double value, double max) { return max > 0 ? value / max : 0.0; }
}  // namespace

void HealthBarController::Initialize(TroopHealthController& health, bool destroy, bool enabled,
                                     engine::Transform* anchor) {
  enabledByDefault = enabled;
  destroyOnComplete = destroy;
  // A bar stands in the world over its unit: the battle camera places it.
  if (const CameraManager2D* cameras = CameraManager2D::Instance(); canvas && !canvas->worldCamera && cameras)
    canvas->worldCamera = cameras->cam;
  ShowCanvas(enabled);
  anchor_ = anchor;
  if (TroopController* troop = health.Troop()) RefreshHealthImageColor(troop->IsAlly);
  // The gap is measured from where the bar stands now, so it must be placed over its unit before
  // Initialize; LateUpdate keeps that gap.
  if (anchor) offset = GetTransform().Position() - anchor->Position();
  healthChanged_ = health.OnHealthChanged.Subscribe([this](TroopHealthController*, double v) { OnHealthChanged(v); });
  maxHealthChanged_ =
      health.OnMaxHealthChanged.Subscribe([this](TroopHealthController*, double v) { OnMaxHealthChanged(v); });
  shieldingChanged_ =
      health.OnShieldingChanged.Subscribe([this](TroopHealthController*, double v) { OnShieldingChanged(v); });
  killed_ = health.OnKilled.Subscribe([this](TroopHealthController*) {
    if (destroyOnComplete)
      engine::Object::Destroy(&GetGameObject());
    else
      GetGameObject().SetActive(false);
  });
  healthImageDelay = shieldingImageDelay = damageImageDelay = 0;
  maxHealth = health.MaxHealth;
  // Rounding up keeps a living unit from showing zero: 0.3 health left reads as 1.
  this->health = std::ceil(health.Health);
  healthPercent01 = Fraction(this->health, maxHealth);
  UpdateDisplay(true);
  healthController = &health;
  UpdateHealthText(HealthTextFormat::KMD);
}

void HealthBarController::OnObjectSpawn() { ShowCanvas(false); }

void HealthBarController::ShowCanvas(bool shown) {
  if (canvas) canvas->SetEnabled(shown);
}

void HealthBarController::RefreshHealthImageColor(bool isAlly) {
  if (healthImage) healthImage->color = isAlly ? alliedHealthColor : enemyHealthColor;
}

void HealthBarController::UpdateHealthText(HealthTextFormat format) {
  if (!displayHealth) return;
  if (!GameplayConfig::GetConfig().ShowHealthBarText) {
    displayHealth->GetGameObject().SetActive(false);
    return;
  }
  displayHealth->SetText(format == HealthTextFormat::KMD ? NumberConverter::ReturnIdleMoneyString(health, 2, "", true)
                                                         : engine::Strings::ToString(health));
}

void HealthBarController::OnHealthChanged(double value) {
  const double v = std::ceil(value);
  // A change within one whole number is ignored and restarts no delay: 49.8 to 49.1 is 50 both
  // times.
  if (v == health) return;
  damageImageDelay = FollowDelay;
  if (v < health) {
    // Zero lets the UpdateDisplay below drop the health fill at once, while the damage fill holds
    // for FollowDelay.
    healthImageDelay = 0;
    if (!Shown() && v != maxHealth) ShowCanvas(true);
  } else {
    healthImageDelay = FollowDelay;
  }
  health = v;
  UpdateHealthText(HealthTextFormat::None);
  if (displayHealth && health <= 0) displayHealth->GetGameObject().SetActive(false);
  healthPercent01 = Fraction(health, maxHealth);
  SetFill(healingImage.Get(), static_cast<float>(healthPercent01));
  // At least 1 and not exactly 1, since rounding up can pass the maximum: 101 over 100.5. Bars
  // enabled by default stay up at full health.
  if (healthPercent01 >= 1 && !enabledByDefault) ShowCanvas(false);
  UpdateDisplay(false);
}

void HealthBarController::OnShieldingChanged(double value) {
  const double v = std::ceil(value);
  if (v == shielding) return;
  damageImageDelay = FollowDelay;
  if (v < shielding) {
    shieldingImageDelay = 0;
    ShowCanvas(true);
  } else {
    shieldingImageDelay = FollowDelay;
  }
  shielding = v;
  if (shielding > 0) ShowCanvas(true);
  // Shield is measured against maximum health: 50 shield on 200 health fills a quarter.
  shieldingPercent01 = Fraction(shielding, maxHealth);
  UpdateDisplay(false);
}

void HealthBarController::OnMaxHealthChanged(double value) {
  maxHealth = value;
  healthPercent01 = Fraction(health, maxHealth);
}

void HealthBarController::Update() {
  if (!healthController) return;
  UpdateDisplay(false);
  // Cancels any turn taken over from a parent, so the bar stays level.
  GetTransform().SetEulerAngles({0, 0, 0});
}

void HealthBarController::LateUpdate() {
  // Placed after the frame's updates, so a unit moved in Update does not leave its bar a frame
  // behind.
  if (anchor_) GetTransform().SetPosition(anchor_->Position() + offset);
}

void HealthBarController::OnDisable() {
  healthChanged_.Reset();
  maxHealthChanged_.Reset();
  shieldingChanged_.Reset();
  killed_.Reset();
  healthController = nullptr;
}

void HealthBarController::UpdateDisplay(bool instant) {
  const float dt = engine::Time::deltaTime();
  if (instant || healthImageDelay <= 0)
    healthDisplayValue = static_cast<float>(healthPercent01);
  else
    healthImageDelay -= dt;
  if (instant || shieldingImageDelay <= 0)
    shieldingDisplayValue = static_cast<float>(shieldingPercent01);
  else
    shieldingImageDelay -= dt;
  if (!instant && damageImageDelay > 0) {
    damageImageDelay -= dt;
  } else {
    const float gap = static_cast<float>(healthPercent01) - damageDisplayValue;
    // The step is a share of the remaining gap, so the fill slows as it closes in: a frame of 0.05
    // s takes 20% of it. The clamp stops a frame longer than 0.25 s from overshooting.
    damageDisplayValue += instant ? gap : gap * std::clamp(DamageCatchUp * dt, 0.0f, 1.0f);
  }
  SetFill(healthImage.Get(), healthDisplayValue);
  SetFill(shieldingImage.Get(), shieldingDisplayValue);
  SetFill(damageImage.Get(), damageDisplayValue);
}

void HealthBarController::SetFill(engine::Image* image, float fill) {
  if (image && image->fillAmount != fill) image->fillAmount = fill;
}
