#pragma once
// The sacrifice grid shared by the deck tab's level-up module and the
// standalone level-up screen: which of the player's other gears may be fed,
// picking them, the preview and blue-coin price of their experience, and
// feeding them on a successful purchase. Every card's marks come from the
// statuses at binding time, so recycled cards never keep another gear's state.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Templates.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/meta/collection/upgrade/ILevelupScreen.h"
#include "game/meta/collection/upgrade/LevelupTutorialPort.h"
#include "game/meta/collection/views/GearPreview.h"
#include "game/meta/collection/views/GearView.h"
#include "game/shop/purchase/PurchaseButton.h"
#include "game/ui/lists/ScrollGrid.h"
#include "game/ui/screens/Popup.h"

class ITransaction;

namespace Items::UI {

using GearPtr = std::shared_ptr<Gear>;

// The level-up's buy button: nothing without a selection, and a question
// first when a valuable gear (rank above 3, or of a 4-star rarity) is fed.
class LevelupPurchaseButton : public PurchaseButton {
 public:
  engine::Ref<engine::GameObject> _noGearSelected;
  engine::Ref<engine::Behaviour> _screen;  // an ILevelupScreen, set at its first initialisation

  void SetStateNogear(bool noGear);
  void ExecutePurchase() override;
  static bool NeedsConfirmation(const std::vector<GearPtr>& selection);
};

class SacrificeGrid : public ILevelupScreen {
 public:
  SacrificeGrid() : _tutorialPort(*this) {}

  enum class GearStatus : int32_t { None = 0, Selected = 1, Locked = 2 };
  enum class LockReason : int32_t { Unitialized = 0, None = 1, MaxLevel = 2, NotEnoughGearInDeck = 3 };

  // Set by the template.
  engine::Ref<engine::Text> _currentlySelectedAmount;
  engine::Ref<LevelupPurchaseButton> _purchaseButton;
  engine::Ref<engine::ScrollRect> _scrollRect;
  engine::Ref<ScrollGrid> _scrollGrid;
  engine::Prefab _gearViewPrefab;
  engine::Ref<engine::RectTransform> _autoScrollRect;
  float _autoScrollOffset = 55;

  std::vector<GearPtr> SelectedGears() const override;
  const GearPtr& LevelingUpGear() const override { return _levelingUpGear; }
  std::vector<GearView*> GetViews() const override;
  bool IsPreviewMaxLevel() const override { return _previewData.Level >= _maxLevel; }

  // A tap on a grid card.
  void OnGearSelected(const GearPtr& gear, GearView& view);

  const std::vector<GearPtr>& Gears() const { return _gears; }
  GearStatus StatusOf(const GearPtr& gear) const;
  LockReason Lock() const { return _lockGearSelection; }
  double TotalExp() const { return _totalExp; }
  ITransaction* CurrentTransaction() const { return _currentTransaction.get(); }

 protected:
  // The preview card that follows the selection.
  virtual GearPreview* Preview() const = 0;
  // What a tap on a locked card says besides its shake.
  virtual void ExplainLockedTap(const GearPtr&, GearView&) {}
  // The lock once a gear left the selection.
  virtual LockReason LockAfterUnselect() const { return ShouldLockGearSelection(); }
  virtual void ShowSelectHint(bool) {}
  // Run when the level-up's result popup closes.
  virtual std::function<void()> OnResultClosed() = 0;

  // The gear, its rank's maximum, the deck's empty slots, and the grid of
  // every other gear (created at the first call), with no selection.
  void BuildGrid(const GearPtr& gear);
  // Back to no selection, the gear's own record as the preview, lock unset.
  void ResetSelection();
  void ClearGrid();
  // The shown cards pop in one after another.
  void PopIn();
  LockReason ShouldLockGearSelection() const;
  void SetGearSelectionLock(LockReason reason, bool popup);
  void MarkSelected(const GearPtr& gear, double exp);
  void UpdateExperience();
  void UpdateLevelupTransaction();
  void UpdateSelectedText();
  bool IsSameFaction(const Gear& gear) const;

  GearPtr _levelingUpGear;
  LevelupTutorialPort _tutorialPort;
  GearSerializer _previewData;
  int32_t _maxLevel = 0;
  double _totalExp = 0;
  std::vector<GearPtr> _gears;

 private:
  void RebuildStatuses();
  void BindCell(engine::RectTransform& cell, int32_t index);
  void Select(const GearPtr& gear, GearView& view);
  void Unselect(const GearPtr& gear, GearView& view);
  void ScrollIntoView(GearView& view);
  void OnLevelupPurchased(bool success);
  int32_t UnequippedInGrid() const;

  int32_t _emptySlotAmount = 0;
  LockReason _lockGearSelection = LockReason::Unitialized;
  bool _gridCreated = false;
  std::map<const Gear*, GearStatus> _status;
  std::map<const engine::RectTransform*, engine::Ref<GearView>> _views;
  std::shared_ptr<ITransaction> _currentTransaction;
};

}  // namespace Items::UI
