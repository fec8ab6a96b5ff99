#pragma once
// The GXP front end of the deck tab (while GearGxpUpgradeSystem::Activate is
// on): the upgrade popup with its card preview and level-up module, where a
// slider buys up to ten levels at once for GXP and blue coins, and the break
// popup that turns one gear into GXP.
#include <functional>
#include <memory>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/meta/collection/Gear.h"
#include "game/meta/collection/views/GearView.h"
#include "game/meta/collection/views/RankupRequirement.h"
#include "game/ui/screens/AccessControlButton.h"
#include "game/ui/screens/Popup.h"

class PurchaseButton;

namespace Items {

// The popup's card: the gear, or the gear as a planned upgrade would leave it.
class UpgradeGearView : public engine::Behaviour {
 public:
  engine::Ref<GearView> _view;  // set by the template

  void Initialize(const std::shared_ptr<Gear>& gear);
  void ResetPreview();
  void PreviewLevelup(int32_t levelGain, bool maxLevel);
  // The gear at level 1 of its next rank, whose star pulses; nothing past the last rank.
  void PreviewRankup(bool maxRank);
  // Each stat and the power of `record` with its gain over the gear's own.
  void UpdateStats(const GearSerializer& record);
  void UpdatePower(const GearSerializer& record);

 private:
  std::shared_ptr<Gear> _gear;
  int32_t _maxRank = 0;
  int32_t _maxLevel = 0;
};

class UpgradeModuleView : public engine::Behaviour {
 public:
  engine::Ref<AccessControlButton> AccessButton;  // set by the template
  std::vector<engine::Ref<engine::GameObject>> _toActivate;

  virtual void Initialize(const std::shared_ptr<Gear>& gear) { _upgradingGear = gear; }
  virtual void Activate() { SetAllActive(_toActivate, true); }
  virtual void Deactivate() { SetAllActive(_toActivate, false); }
  virtual void OnClose() {}
  virtual bool LockedCondition(const Gear&) const { return false; }

  void SetPreview(UpgradeGearView* preview) { _preview = preview; }
  void SetCloseScreen(std::function<void()> close) { _closeScreen = std::move(close); }
  void CloseScreen() const {
    if (_closeScreen) _closeScreen();
  }

 protected:
  engine::Ref<UpgradeGearView> _preview;
  std::shared_ptr<Gear> _upgradingGear;

 private:
  std::function<void()> _closeScreen;
};

class LevelingUpModuleView : public UpgradeModuleView {
 public:
  // Set by the template.
  std::vector<engine::Ref<engine::GameObject>> _activateOnMaxLevel, _deactivateOnMaxLevel;
  engine::Ref<PurchaseButton> _purchaseLevelup;
  engine::Ref<engine::Slider> _slider;
  engine::Ref<engine::Button> _minusBtn, _plusBtn;
  engine::Ref<engine::Text> _levelupAmount;
  std::vector<engine::Ref<engine::GameObject>> _activateOnCanLevelup, _activateOnCantLevelup;

  void Initialize(const std::shared_ptr<Gear>& gear) override;
  void Activate() override;

  bool CanLevelup() const { return _canLevelup; }
  int32_t LevelGain() const { return _levelGain; }
  // Levels the GXP balance pays for, from the gear's level up to its rank's maximum.
  static int32_t AffordableLevels(const Gear& gear, double gxpBalance);

 protected:
  void Awake() override;

 private:
  void OnSliderValueChanged(float value);
  void OnLevelupPurchased(bool success);

  bool _canLevelup = false;
  bool _isMaxLevel = false;
  bool _sliderUsed = false;
  int32_t _levelGain = 0;
  int32_t _maxLevel = 0;
  std::vector<engine::Subscription> _subscriptions;
};

// The rank-up at the rank's maximum level, for rank tokens and blue coins:
// two rows of stars, the rank now and the rank it buys.
class RankingUpModuleView : public UpgradeModuleView {
 public:
  // Set by the template.
  std::vector<engine::Ref<engine::GameObject>> _activateOnMaxRank, _deactivateOnMaxRank;
  RankupRequirement _requirement;
  engine::Ref<PurchaseButton> _purchaseRankup;
  engine::Ref<engine::Transform> _rootCurrentRankStar, _rootRankUpStar;

  void Initialize(const std::shared_ptr<Gear>& gear) override;
  void Activate() override;

  const std::vector<engine::Ref<engine::GameObject>>& CurrentRankStars() const { return _currentStars; }
  const std::vector<engine::Ref<engine::GameObject>>& RankUpStars() const { return _rankUpStars; }

 private:
  void OnRankupPurchased(bool success);

  bool _isMaxRank = false;
  int32_t _maxLevel = 0;
  GearSerializer _previewData;  // the record before the rank-up
  std::vector<engine::Ref<engine::GameObject>> _currentStars, _rankUpStars;
};

class GearUpgradePopup : public Popup {
 public:
  // Set by the template.
  engine::Ref<engine::Button> _close, _nextGear, _prevGear;
  engine::Ref<UpgradeGearView> _view;
  std::vector<engine::Ref<UpgradeModuleView>> _modules;
  engine::Ref<UpgradeModuleView> _default;

  void Initialize(const std::shared_ptr<Gear>& gear, std::function<void()> next, std::function<void()> previous);
  void ActivateModule(UpgradeModuleView* module);
  UpgradeModuleView* ActiveModule() const { return _activeModule.Get(); }
  template <class T>
  T* GetModule() const {
    for (const auto& module : _modules)
      if (UpgradeModuleView* view = module.Get(); view && typeid(*view) == typeid(T)) return static_cast<T*>(view);
    return nullptr;
  }

  void OnClose() override;

 protected:
  void Awake() override;

 private:
  engine::Ref<UpgradeModuleView> _activeModule;
  std::shared_ptr<Gear> _upgradingGear;
  std::vector<engine::Subscription> _subscriptions;
  engine::Subscription _next, _previous;
};

class BreakGearPopup : public Popup {
 public:
  // Set by the template.
  engine::Ref<GearView> _gearView;
  engine::Ref<engine::Text> _refundQuestion, _refundInfo, _refund;
  engine::Ref<engine::Button> _cancel, _break;

  void Initialize(const std::shared_ptr<Gear>& gear, std::function<void()> onBreak);
  // Breaks the gear into GXP, shows what it gave and closes.
  void Break();

 protected:
  void Awake() override;

 private:
  std::shared_ptr<Gear> _gear;
  std::function<void()> _onBreak;
  std::vector<engine::Subscription> _clicks;
};

}  // namespace Items
