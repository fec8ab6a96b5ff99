#pragma once
// The deck tab's first screen: the battle deck as a row of slots over the
// collection grid (every gear not in the deck, virtualised), a sort bar, the
// power and collected lines, and the action panel opened on a tapped card
// (Upgrade, Add or Remove, Break). Taps go to the deck model; the row and the
// grid change only in answer to the model's events, and cards fly between
// them.
//
// The gear service rebuilds its inventory, deck builder and upgrade rules at
// every load, so the screen follows the objects it finds at each opening.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/meta/collection/GearService.h"
#include "game/meta/collection/views/DeckViews.h"
#include "game/meta/collection/views/UpgradeTooltip.h"
#include "game/ui/lists/ScrollGrid.h"
#include "game/ui/screens/Screen.h"

namespace Items {

class DeckBuildingScreen;

class DeckScreen : public ::UI::Screen {
 public:
  using GearPtr = std::shared_ptr<Gear>;
  static constexpr const char* TWEEN_SORTING_GEAR_ID = "sorting_gear";
  static constexpr float kScrollOffset = 215;

  // Set by the template.
  engine::Ref<DeckBuildingScreen> _deckBuildingScreen;
  engine::Ref<engine::Text> _deckInfos, _deckCount;
  engine::Ref<engine::RectTransform> _autoScrollRect;
  engine::Ref<engine::ScrollRect> _scrollRect;
  std::vector<engine::Ref<engine::Button>> _oustideClickable;
  engine::Ref<engine::GameObject> _collectionSorting;
  engine::Ref<ScrollGrid> _scrollGrid;
  engine::Ref<GearSortingView> _sortingView;
  engine::Ref<engine::RectTransform> _gearContainer, _fakeGear, _gearSlotContainer;
  engine::Prefab _gearViewPrefab, _gearSlotPrefab;
  engine::Ref<engine::GameObject> _replacer, _bottomGrad;
  engine::Ref<GearView> _replaceGearView;
  // The banner of the sacrifice front end and the one of the GXP front end.
  engine::Ref<Game::DeckSystem::UpgradeBanner> _upgradeBanner, _upgradeBannerVariant;

  // Raised each time an equip animation ends (the tutorials wait on it).
  engine::Event<> OnEquipAnimationEnd;
  // The last gear whose panel was opened (the tutorials read it).
  GearPtr UpgradingGear;

  engine::ScrollRect* ScrollRect() const { return _scrollRect.Get(); }
  SortBehaviour CurrentSortBehaviour() const { return _sortBehaviour; }
  bool SortDirection() const { return _sortDirection; }
  const std::vector<engine::Ref<GearSlotView>>& Slots() const { return _slots; }
  GearActionView* ActionView() const { return _actionView.Get(); }
  void SetActionView(GearActionView* view) { _actionView = view; }
  bool IsAnimating() const { return _isAnimating; }
  bool IsSelectingGearToUnequip() const { return _isSelectingGearToUnequip; }
  const GearPtr& SelectedGear() const { return _selectedGear; }
  // The grid's content in display order: element i is cell i.
  const std::vector<GearPtr>& UnequipedGears() const { return _unequipedGears; }

  void ScrollToGear(const GearPtr& gear, std::function<void()> onComplete = {}, bool center = false);
  void ScrollToGear(GearView* view, std::function<void()> onComplete = {}, bool center = false);
  // The cards of the shown cells, by element index.
  std::vector<GearView*> GetViews() const;
  GearView* GetGearView(const GearPtr& gear) const;
  // The next (previous) gear of the cycle deck slots then grid, with its card (may be null).
  std::pair<GearPtr, GearView*> GetNextGear(const GearPtr& gear, int32_t step);
  void OpenNextGearUpgrade() { OpenNextGearInDirection(true); }
  void OpenPrevGearUpgrade() { OpenNextGearInDirection(false); }
  void ReopenGearAction();

  // Taps, as the template wires them (public for the tutorials and tests).
  void OnGearSelected(GearView& view, const GearPtr& gear);
  void OnEquipedGearSelected(int32_t slot);
  void OnClickOutside();
  void EquipGear(bool unlocked);
  void UnequipGear();
  void BreakGear(bool unlocked);
  void OpenUpgradePopup(bool unlocked);
  void OnSortingSettingChanged(SortBehaviour behaviour, bool descending, bool animated);

 protected:
  void OnOpen() override;
  void OnClose() override;

 private:
  GearService* Service() const;
  void Initialize();
  void Follow(GearService& service);
  void Reload();
  void ReloadSlots();
  void ResetInventorySettings();
  void RecalculateGrid(bool animated);
  void RefreshUnequipped();
  void UpdateContentIndex();
  engine::RectTransform* SpawnGearView(engine::Transform& parent);
  void SetGearView(engine::RectTransform& cell, int32_t index);
  void ForceOpenGearAction(const GearPtr& gear, GearView* view);
  bool CanShowBreakButton(const Gear& gear) const;
  void OnCloseGearAction();
  void SetGearReplacerActive(bool on);
  void ReplaceGearAction(int32_t slot);
  void OpenNextGearInDirection(bool next);
  void ShowInfo(const std::string& key);

  void OnEquip(const EquipEvent& event);
  void OnUnEquip(const EquipEvent& event);
  void OnSwap(const EquipEvent& removed, const EquipEvent& added);
  void OnInventoryAdd(int32_t index);
  void OnInventoryRemove(int32_t index);
  void OnUpgradeGear(int32_t index);
  void OnNotifUpdate();
  bool IsInBounds(const EquipEvent& event) const;
  int32_t IndexInGrid(const Gear* gear) const;

  void AnimateEquip(GearView& flying, int32_t slot, int32_t inventoryIndex);
  void AnimateUnequip(int32_t slot, int32_t gridIndex, const GearPtr& gear);
  GearView* TemporaryCard(engine::Transform& parent, const GearPtr& gear);
  void AnimateScreen();
  void UpdateInfoText();
  void UpdateDeckCountText();
  void RefreshUpgradeBanner();
  void HideUpgradeBanner();

  bool _isInitialized = false;
  bool _reCalculateUnequipedGears = false;
  bool _isAnimating = false;
  bool _isSelectingGearToUnequip = false;
  SortBehaviour _sortBehaviour = SortBehaviour::Rarity;
  bool _sortDirection = true;
  std::vector<GearPtr> _unequipedGears;
  std::map<const engine::RectTransform*, engine::Ref<GearView>> _views;
  std::vector<engine::Ref<GearSlotView>> _slots;
  engine::Ref<GearActionView> _actionView;
  GearPtr _selectedGear;
  engine::Ref<GearView> _selectedView;
  // What the subscriptions follow; a load of the gear service replaces them.
  uint64_t _followedLoad = 0;
  std::vector<engine::Subscription> _modelSubscriptions;
  std::vector<engine::Subscription> _viewSubscriptions;
};

}  // namespace Items
