// The sacrifice screen's level-up module: the shared grid, reset at every
// activation, with the automatic selection of cheap spare gears, the hint to
// select, the can-level-up lists and the explanation of a locked card.
#include <algorithm>

#include "engine/core/Math.h"
#include "engine/tween/Shortcuts.h"
#include "game/core/localization/Localization.h"
#include "game/items/transactions/CurrencyTransactions.h"
#include "game/meta/collection/GearService.h"
#include "game/meta/collection/upgrade/UpgradeScreen.h"
#include "game/meta/collection/views/CollectionViews.h"
#include "game/meta/menu/InfoPopupController.h"
#include "game/ui/screens/PopupSystem.h"

namespace Items::UI {

// Can run again for another gear. The grid is built before the scan below, which needs its gears,
// statuses, maximum level and empty slot count.
void LevelupModule::Initialize(const GearPtr& gear) {
  UpgradeModule::Initialize(gear);
  BuildGrid(gear);
  GearService* service = CollectionViews::Service();
  if (!gear || !service) return;
  // The wiring is done once; a second subscription would run AutoSelect twice for one tap.
  if (!_isInitialized) {
    _isInitialized = true;
    if (_purchaseButton) _purchaseButton->_screen = this;
    if (_autoSelect) _subscriptions.push_back(_autoSelect->onClick.Subscribe([this] { AutoSelect(); }));
  }
  // Can one unequipped gear be fed affordably now?
  const GearUpgradeSystem& rules = service->UpgradeSystem();
  bool affordable = false;
  if (ShouldLockGearSelection() == LockReason::None)
    for (const GearPtr& other : _gears) {
      if (other->IsEquipped()) continue;
      // Each gear is priced as if it were fed alone, and the first affordable one settles the
      // question. A null price counts as not affordable.
      auto price = rules.GetLevelupTransaction(*gear, static_cast<double>(rules.GetSacrificeExp(*gear, *other)));
      if (price && price->PurchasableChecker().IsPurchasable()) {
        affordable = true;
        break;
      }
    }
  SetAllActive(_cantLevelup, !affordable);
  SetAllActive(_canLevelup, affordable);
  // Shown again for a gear below its maximum: nothing else brings these back after a close.
  ShowMaxLevel();
}

// Goes by the gear's real level, not the preview's, so selecting enough food for the maximum does
// not switch these lists.
void LevelupModule::ShowMaxLevel() {
  if (!_levelingUpGear) return;
  const bool max = _levelingUpGear->Level() >= _maxLevel;
  SetAllActive(_deactivateOnMaxLevel, !max);
  SetAllActive(_activateOnMaxLevel, max);
}

void LevelupModule::Activate() {
  if (_scrollRect) _scrollRect->SetVerticalNormalizedPosition(1);
  // The selection is emptied before the price, the text and the lock are worked out, since all
  // three read it.
  ResetSelection();
  UpgradeModule::Activate();
  UpdateLevelupTransaction();
  UpdateSelectedText();
  PopIn();
  // ResetSelection left the lock at Unitialized, so this call takes effect whatever the reason is,
  // even None.
  SetGearSelectionLock(ShouldLockGearSelection(), true);
  if (_rootSelectAmount) _rootSelectAmount->SetActive(Lock() == LockReason::None);
  ShowMaxLevel();
  if (_scrollGrid) _scrollGrid->UpdateShowable(true);
}

void LevelupModule::ExplainLockedTap(const GearPtr& gear, GearView& view) {
  // Being equipped is tested first, so such a card gives that reason even when the preview is at
  // the maximum. For other cards, a preview below the maximum means that too few spare gears are
  // left.
  const std::string key = gear->IsEquipped()                ? "l_gear_used"
                          : _previewData.Level < _maxLevel ? "l_not_enough_gear"
                                                           : "l_gear_has_enough_xp";
  const std::string text = Orvane::Distribution::Localization::GetTranslation(key);
  // The card may be gone by the time the popup opens; the handle then reads as empty and nothing
  // is explained.
  engine::Ref<GearView> card(&view);
  Popup::New<InfoPopupController>().OnOpen([text, card](InfoPopupController* popup) {
    if (card) popup->Activate(text, card->GetTransform());
  });
}

void LevelupModule::ShowSelectHint(bool show) {
  if (_rootSelectAmount) _rootSelectAmount->SetActive(show);
}

std::function<void()> LevelupModule::OnResultClosed() {
  return [self = engine::Ref<LevelupModule>(this)] {
    if (self) self->CloseScreen();
  };
}

// Feeds gears in grid order until the maximum level, the selection lock or the player's means stop
// it. Candidates are unequipped, unselected gears of rarity order 1 or less at effective level 1,
// with no faction or that of the gear being upgraded.
void LevelupModule::AutoSelect() {
  GearService* service = CollectionViews::Service();
  if (!service || !_levelingUpGear) return;
  const GearUpgradeSystem& rules = service->UpgradeSystem();
  std::vector<GearPtr> candidates;
  for (const GearPtr& gear : _gears)
    if (gear->RarityOrder() <= 1 && (!gear->Faction() || gear->Faction() == _levelingUpGear->Faction()) &&
        gear->ELevel == 1 && !gear->IsEquipped() && StatusOf(gear) != GearStatus::Selected)
      candidates.push_back(gear);
  // Tracks the level inside the loop, because _previewData is not refreshed until UpdateExperience
  // below.
  GearSerializer running = _previewData;
  bool took = false;
  for (const GearPtr& gear : candidates) {
    const double exp = rules.GetSacrificeExp(*_levelingUpGear, *gear);
    const GearSerializer next = rules.CreateGearSerializerWithExp(*_levelingUpGear, _totalExp + exp);
    // With a maximum of 10, the gear that lifts the level from 9 to 10 is still taken; the next
    // one finds both levels at 10 and ends the loop.
    if (running.Level >= _maxLevel && next.Level >= _maxLevel) break;
    if (ShouldLockGearSelection() != LockReason::None) break;
    // The price covers everything selected so far plus this gear, so what is tested is the whole
    // purchase and not one step of it.
    auto price = rules.GetLevelupTransaction(*_levelingUpGear, _totalExp + exp);
    if (!price || !price->PurchasableChecker().IsPurchasable()) break;
    MarkSelected(gear, exp);
    running = next;
    took = true;
  }
  if (!took) return;
  ShowSelectHint(false);
  UpdateSelectedText();
  // Runs before the lock is worked out, which reads the preview level set here.
  UpdateExperience();
  UpdateLevelupTransaction();
  SetGearSelectionLock(ShouldLockGearSelection(), false);
  // The loop marked gears without touching their cards, and SetGearSelectionLock returns early
  // when the reason has not changed, so the grid is refreshed here in any case.
  if (_scrollGrid) _scrollGrid->Refresh();
}

void LevelupModule::ScrollToGear(GearView& card, std::function<void()> onComplete) {
  engine::RectTransform* content = _scrollRect ? _scrollRect->content.Get() : nullptr;
  engine::RectTransform* viewport = _scrollRect ? _scrollRect->ViewRect() : nullptr;
  if (!content || !viewport) return;
  // The target puts the point half a card above the card's position a quarter of the view below
  // the top. For y -1000, height 200, view 800 and content 2000, v is (-100 + 1000 - 200) / 1200 =
  // 0.58, and the scroll goes to 0.42, as 1 is the top.
  const float y = static_cast<engine::RectTransform&>(card.GetTransform()).AnchoredPosition().y;
  const float h = static_cast<engine::RectTransform&>(card.GetTransform()).GetRect().height;
  const float H = content->GetRect().height;
  const float V = viewport->GetRect().height;
  // A grid no taller than its view has nowhere to scroll: the top.
  const float v = H > V ? (-0.5f * h - y - 0.25f * V) / (H - V) : 0;
  engine::DOVerticalNormalizedPos(*_scrollRect, 1 - engine::Mathf::Clamp01(v), 0.25f)
      .SetEase(engine::Ease::InOutQuad)
      .OnComplete([done = std::move(onComplete)] {
        if (done) done();
      });
}

void LevelupModule::OnClose() {
  ClearGrid();
  SetAllActive(_deactivateOnMaxLevel, false);
  SetAllActive(_activateOnMaxLevel, false);
}

}  // namespace Items::UI
