#pragma once
// The bar over a troop or structure (a pooled object): health, shield, recent
// damage and healing as layered fills that follow with short delays, the
// health fill coloured by side, and an optional health number. A fall shows
// at once in the health fill while the damage fill trails it; a rise shows at
// once in the healing fill while the health fill follows. Health and shield
// are shown as whole numbers (the ceiling). Nothing is allocated per frame.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/pools/IPooledObject.h"

class TroopHealthController;

class HealthBarController final : public engine::Behaviour, public IPooledObject {
 public:
  enum class HealthTextFormat : int32_t { None = 0, KMD = 1 };
  static constexpr float FollowDelay = 0.5f;     // game seconds before a fill follows its value
  static constexpr float DamageCatchUp = 4;      // share of the gap closed per second

  engine::Ref<engine::Image> healthImage, shieldingImage, damageImage, healingImage;
  engine::Ref<engine::Canvas> canvas;
  engine::Color alliedHealthColor = engine::Color::white();
  engine::Color enemyHealthColor = engine::Color::white();
  engine::Ref<engine::Text> displayHealth;

  void Initialize(TroopHealthController& health, bool destroyOnComplete, bool enabledByDefault,
                  engine::Transform* anchor);
  void OnObjectSpawn() override;
  void RefreshHealthImageColor(bool isAlly);
  void UpdateHealthText(HealthTextFormat format);

  double HealthPercent01() const { return healthPercent01; }
  float HealthFill() const { return healthDisplayValue; }
  float DamageFill() const { return damageDisplayValue; }
  double Health() const { return health; }
  bool Shown() const { return canvas && canvas->Enabled(); }

 protected:
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void OnHealthChanged(double value);
  void OnShieldingChanged(double value);
  void OnMaxHealthChanged(double value);
  void UpdateDisplay(bool instant);
  void ShowCanvas(bool shown);
  static void SetFill(engine::Image* image, float fill);

  double healthPercent01 = 1, shieldingPercent01 = 0;
  double maxHealth = 0, health = 0, shielding = 0;
  float healthDisplayValue = 1, shieldingDisplayValue = 0, damageDisplayValue = 1;
  float healthImageDelay = 0, shieldingImageDelay = 0, damageImageDelay = 0;
  bool enabledByDefault = true, destroyOnComplete = true;
  engine::Ref<TroopHealthController> healthController;
  engine::Ref<engine::Transform> anchor_;
  engine::Vector3 offset;
  engine::Subscription healthChanged_, maxHealthChanged_, shieldingChanged_, killed_;
};
