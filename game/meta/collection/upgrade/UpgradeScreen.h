#pragma once
// The sacrifice front end of the deck tab (while GearGxpUpgradeSystem::Activate
// is off): the gear in a live preview and two modules, the level-up module
// whose grid picks the gears to feed and sells their experience for blue
// coins, and the rank-up module that sells the next rank at the maximum level.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/meta/collection/upgrade/SacrificeGrid.h"
#include "game/meta/collection/views/GearPreview.h"
#include "game/meta/collection/views/GearUpgradePopups.h"
#include "game/shop/purchase/PurchaseButton.h"
#include "game/ui/screens/Popup.h"
#include "game/ui/screens/Screen.h"

class ITransaction;

namespace Items::UI {

class UpgradeModule : public engine::Behaviour {
 public:
  engine::Ref<AccessControlButton> AccessButton;  // set by the template
  std::vector<engine::Ref<engine::GameObject>> _toActivate;

  virtual void Initialize(const GearPtr& gear) { _upgradingGear = gear; }
  virtual void Activate() { SetAllActive(_toActivate, true); }
  virtual void Deactivate() { SetAllActive(_toActivate, false); }
  virtual void OnClose() {}
  virtual bool LockedCondition(const Gear&) const { return false; }

  void SetPreview(GearPreview* preview) { _preview = preview; }
  void SetCloseScreen(std::function<void()> close) { _closeScreen = std::move(close); }
  void CloseScreen() const {
    if (_closeScreen) _closeScreen();
  }

 protected:
  engine::Ref<GearPreview> _preview;
  GearPtr _upgradingGear;

 private:
  std::function<void()> _closeScreen;
};

// The level-up module of the sacrifice screen: the shared grid, with the
// automatic selection, the select hint and the can-level-up lists.
class LevelupModule : public UpgradeModule, public SacrificeGrid {
 public:
  // Set by the template.
  engine::Ref<engine::GameObject> _rootSelectAmount;
  engine::Ref<engine::Button> _autoSelect;
  std::vector<engine::Ref<engine::GameObject>> _activateOnMaxLevel, _deactivateOnMaxLevel, _canLevelup, _cantLevelup;

  void Initialize(const GearPtr& gear) override;
  void Activate() override;
  void OnClose() override;
  void AutoSelect();

  engine::Behaviour& Object() override { return *this; }
  void ScrollToGear(GearView& card, std::function<void()> onComplete) override;

 protected:
  GearPreview* Preview() const override { return _preview.Get(); }
  void ExplainLockedTap(const GearPtr& gear, GearView& view) override;
  void ShowSelectHint(bool show) override;
  std::function<void()> OnResultClosed() override;

 private:
  void ShowMaxLevel();

  bool _isInitialized = false;
  std::vector<engine::Subscription> _subscriptions;
};

class RankupModule : public UpgradeModule {
 public:
  // Set by the template.
  std::vector<engine::Ref<engine::GameObject>> _activateOnMaxRank, _deactivateOnMaxRank;
  RankupRequirement _requirement;
  engine::Ref<PurchaseButton> _purchaseRankup;
  engine::Ref<GearView> _gearView, _gearViewEvolved, _maxRankGearView;

  void Initialize(const GearPtr& gear) override;
  void Activate() override;

 private:
  void OnRankupPurchased(bool success);

  bool _isMaxRank = false;
  int32_t _maxLevel = 0;
  GearSerializer _previewData;  // the record before the rank-up
};

class UpgradeScreen : public ::UI::Screen {
 public:
  // Set by the template.
  engine::Ref<engine::Button> _close;
  engine::Ref<GearPreview> _preview;
  std::vector<engine::Ref<UpgradeModule>> _modules;
  engine::Ref<UpgradeModule> _default;

  void Initialize(const GearPtr& gear, std::function<void()> onClose);
  void ActivateModule(UpgradeModule* module);
  void CloseScreen();
  UpgradeModule* ActiveModule() const { return _activeModule.Get(); }
  template <class T>
  T* GetModule() const {
    for (const auto& module : _modules)
      if (UpgradeModule* m = module.Get(); m && typeid(*m) == typeid(T)) return static_cast<T*>(m);
    return nullptr;
  }

 protected:
  void Awake() override;
  void OnClose() override;

 private:
  std::function<void()> _onClose;
  engine::Ref<UpgradeModule> _activeModule;
  GearPtr _upgradingGear;
  std::vector<engine::Subscription> _subscriptions;
};

// Asks before valuable gears are fed; its confirm runs after it closed.
class SacrificePopup : public Popup {
 public:
  engine::Ref<engine::Text> _message;
  engine::Ref<engine::Button> _cancel, _confirm;
  void SetMessage(const std::string& text, std::function<void()> cancel, std::function<void()> confirm);

 protected:
  void Awake() override;

 private:
  std::vector<engine::Subscription> _clicks;
};

// Tells that feeding the gear would leave too few gears to fill the deck.
class CannotSacrificePopup : public Popup {
 public:
  engine::Ref<engine::Button> _close;

 protected:
  void Awake() override;

 private:
  engine::Subscription _click;
};

}  // namespace Items::UI
