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
#include "game/meta/collection/views/GearPreview.h"
#include "game/meta/collection/views/GearUpgradePopups.h"
#include "game/shop/purchase/PurchaseButton.h"
#include "game/ui/lists/ScrollGrid.h"
#include "game/ui/screens/Popup.h"
#include "game/ui/screens/Screen.h"

class ITransaction;

namespace Items::UI {

using GearPtr = std::shared_ptr<Gear>;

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

class LevelupModule;

// The level-up's buy button: nothing without a selection, and a question
// first when a valuable gear (rank above 3, or of a 4-star rarity) is fed.
class LevelupPurchaseButton : public PurchaseButton {
 public:
  engine::Ref<engine::GameObject> _noGearSelected;
  engine::Ref<LevelupModule> _screen;

  void SetStateNogear(bool noGear);
  void ExecutePurchase() override;
  static bool NeedsConfirmation(const std::vector<GearPtr>& selection);
};

class LevelupModule : public UpgradeModule {
 public:
  enum class GearStatus : int32_t { None = 0, Selected = 1, Locked = 2 };
  enum class LockReason : int32_t { Unitialized = 0, None = 1, MaxLevel = 2, NotEnoughGearInDeck = 3 };

  // Set by the template.
  engine::Ref<engine::GameObject> _rootSelectAmount;
  engine::Ref<engine::Text> _currentlySelectedAmount;
  engine::Ref<LevelupPurchaseButton> _purchaseButton;
  engine::Ref<engine::Button> _autoSelect;
  std::vector<engine::Ref<engine::GameObject>> _activateOnMaxLevel, _deactivateOnMaxLevel, _canLevelup, _cantLevelup;
  engine::Ref<engine::ScrollRect> _scrollRect;
  engine::Ref<ScrollGrid> _scrollGrid;
  engine::Prefab _gearViewPrefab;
  engine::Ref<engine::RectTransform> _autoScrollRect;
  float _autoScrollOffset = 55;

  void Initialize(const GearPtr& gear) override;
  void Activate() override;
  void OnClose() override;

  // Taps on a grid card, and the automatic selection.
  void OnGearSelected(const GearPtr& gear, GearView& view);
  void AutoSelect();

  const std::vector<GearPtr>& Gears() const { return _gears; }
  std::vector<GearPtr> SelectedGears() const;
  GearStatus StatusOf(const GearPtr& gear) const;
  LockReason Lock() const { return _lockGearSelection; }
  double TotalExp() const { return _totalExp; }
  bool IsPreviewMaxLevel() const { return _previewData.Level >= _maxLevel; }
  const GearPtr& LevelingUpGear() const { return _upgradingGear; }
  ITransaction* CurrentTransaction() const { return _currentTransaction.get(); }

 private:
  void SetupOnce();
  void RebuildStatuses();
  void BindCell(engine::RectTransform& cell, int32_t index);
  LockReason ShouldLockGearSelection() const;
  void SetGearSelectionLock(LockReason reason, bool popup);
  void Select(const GearPtr& gear, GearView& view);
  void Unselect(const GearPtr& gear, GearView& view);
  void UpdateExperience();
  void UpdateLevelupTransaction();
  void UpdateSelectedText();
  void OnLevelupPurchased(bool success);
  bool IsSameFaction(const Gear& gear) const;
  int32_t UnequippedInGrid() const;

  GearSerializer _previewData;
  int32_t _maxLevel = 0;
  double _totalExp = 0;
  int32_t _emptySlotAmount = 0;
  LockReason _lockGearSelection = LockReason::Unitialized;
  bool _isInitialized = false;
  std::vector<GearPtr> _gears;
  std::map<const Gear*, GearStatus> _status;
  std::map<const engine::RectTransform*, engine::Ref<GearView>> _views;
  std::shared_ptr<ITransaction> _currentTransaction;
  std::vector<engine::Subscription> _subscriptions;
};

class RankupModule : public UpgradeModule {
 public:
  // Set by the template.
  std::vector<engine::Ref<engine::GameObject>> _activateOnMaxRank, _deactivateOnMaxRank, _activateOnCantRankup,
      _activateOnCanRankup;
  engine::Ref<engine::Text> _levelRequirementText;
  engine::Ref<PurchaseButton> _purchaseRankup;
  engine::Ref<GearView> _gearView, _gearViewEvolved, _maxRankGearView;

  void Initialize(const GearPtr& gear) override;
  void Activate() override;

 private:
  void ShowRequirement();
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
