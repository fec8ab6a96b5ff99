#pragma once
// The popups after a successful level-up or rank-up: the card in its new
// state with each stat's and the power's gain over the record before; the
// level-up also shows the levels gained and the experience fed, the rank-up
// lights the star just gained and shows the new rank's level range.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/meta/collection/views/GearView.h"
#include "game/ui/screens/Popup.h"

namespace Items {

class UpgradedGearPopup : public Popup {
 public:
  // Set by the template.
  engine::Ref<GearView> _view;
  engine::Ref<engine::Button> _continue;

  virtual void Initialize(const std::shared_ptr<Gear>& gear, const GearSerializer& before);

 protected:
  void Awake() override;

 private:
  engine::Subscription _click;
};

class GearLevelupPopup : public UpgradedGearPopup {
 public:
  engine::Ref<engine::GameObject> _maxLevelNotif;  // set by the template

  using UpgradedGearPopup::Initialize;
  // The sacrifice form: the experience fed and whether the maximum was reached.
  void Initialize(const std::shared_ptr<Gear>& gear, const GearSerializer& before, double expFed, bool maxLevel);
};

class MaxLevelView : public engine::Behaviour {
 public:
  std::string _currentLevelFormat = "{0}";
  engine::Ref<engine::Text> _currentLevel, _maxLevel;
  void Initialize(int32_t current, int32_t max);
};

class GearRankupPopup : public UpgradedGearPopup {
 public:
  static constexpr float kStarDelay = 1;  // seconds, unscaled
  engine::Ref<MaxLevelView> _currentLevel;  // set by the template

  void Initialize(const std::shared_ptr<Gear>& gear, const GearSerializer& before) override;
  // The star of the rank just gained, once it has landed (null before).
  engine::GameObject* NewStar() const { return _newStar.Get(); }

 private:
  void LightStar(engine::Transform& target);
  engine::Ref<engine::GameObject> _newStar;
};

}  // namespace Items
