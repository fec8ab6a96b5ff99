/*
 * Drives two full screens: one feeds chosen gears into another for experience, the other buys a
 * gear its next rank. Each set-up stores the close callback, subscribes the close button once,
 * fades the menu tabs and fills the views from the gear passed in. Leaving, by the button or by
 * the result popup closing, ends in that callback. The level-up screen leaves picking and paying
 * to its grid base and adds the order of the set-up and the scroll to a card. The rank-up screen
 * keeps a copy of the record from before the purchase and hands it to its popups together with the
 * gear.
 */
#include "game/meta/collection/upgrade/StandaloneScreens.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/text/Format.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LayoutRebuilder.h"
#include "game/core/localization/Localization.h"
#include "game/items/transactions/CurrencyTransactions.h"
#include "game/meta/collection/GearService.h"
#include "game/meta/collection/stats/StatCalculator.h"
#include "game/meta/collection/stats/views/StatView.h"
#include "game/meta/collection/upgrade/UpgradeAnimationPopups.h"
#include "game/meta/collection/views/CollectionViews.h"
#include "game/ui/screens/PopupSystem.h"
#include "game/ui/screens/TabsController.h"

namespace Items {

namespace {

void FadeMenuTabsOut() {
  if (TabsController* tabs = CollectionViews::MenuTabs()) tabs->FadeOut(true);
}

// The record a rank-up leaves: the next rank at level 1, no experience.
GearSerializer NextRank(const GearSerializer& record) {
  GearSerializer next = record;  // a preview: never saved
  next.Exp = 0;
  next.Level = 1;
  next.Rank = static_cast<int16_t>(next.Rank + 1);
  return next;
}

}  // namespace

// BuildGrid and ResetSelection run first and leave no selection and an unset lock, so the
// transaction, the selected text and the lock set at the end are worked out for the new gear.
void GearLevelupScreen::Initialize(const UI::GearPtr& gear, std::function<void()> onClose) {
  _onClose = std::move(onClose);
  if (_scrollRect) _scrollRect->SetVerticalNormalizedPosition(1);
  BuildGrid(gear);
  ResetSelection();
  if (!gear || !CollectionViews::Service()) return;
  if (_gearPreview) _gearPreview->Initialize(gear);
  // Later set-ups skip this block, so the button keeps a single subscription; its handler reads
  // _onClose at the click and so runs the newest callback.
  if (!_isInitialized) {
    _isInitialized = true;
    if (_purchaseButton) _purchaseButton->_screen = this;
    if (_close) _click = _close->onClick.Subscribe([this] { Leave(); });
  }
  FadeMenuTabsOut();
  UpdateLevelupTransaction();
  UpdateSelectedText();
  PopIn();
  SetGearSelectionLock(ShouldLockGearSelection(), true);
}

void GearLevelupScreen::Leave() {
  if (_onClose) _onClose();
}

std::function<void()> GearLevelupScreen::OnResultClosed() {
  // The popup closes later and may outlive this screen, so the callback holds a Ref and does
  // nothing once the screen is gone.
  return [self = engine::Ref<GearLevelupScreen>(this)] {
    if (self) self->Leave();
  };
}

void GearLevelupScreen::OnClose() {
  ::UI::Screen::OnClose();
  ClearGrid();
}

void GearLevelupScreen::ScrollToGear(GearView& card, std::function<void()> onComplete, float duration) {
  if (!_scrollGrid || !_scrollRect) return;
  engine::RectTransform* viewport = _scrollRect->ViewRect();
  engine::RectTransform* grid = _scrollRect->content.Get();
  if (!viewport || !grid) return;
  int32_t index = -1;
  for (const ScrollElement& element : _scrollGrid->ScrollElements())
    if (element.Rect.Get() == &card.GetTransform()) index = element.Index;
  if (index < 0) return;
  // The cell's middle is brought to the view's middle. With y 500, V 400, G 1000 and c 100, v is
  // (500 - 200 + 50) / 600, about 0.58. The normalised position runs from 1 at the top to 0 at the
  // bottom, so the target is about 0.42. With y 0, v is -0.25 and the clamp makes the target 1,
  // the top.
  const float y = std::abs(_scrollGrid->GetPosition(index).y);
  const float V = viewport->GetRect().height;
  const float G = grid->GetRect().height;
  const float c = _scrollGrid->CellSize().y;
  // A grid no taller than its view has nowhere to scroll: the top.
  const float v = G > V ? (y - 0.5f * V + 0.5f * c) / (G - V) : 0;
  const float target = 1 - engine::Mathf::Clamp01(v);
  _scrollRect->movementType = engine::ScrollRect::MovementType::Clamped;
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
  // Within 0.05 of the target counts as arrived: at 0.45 with a target of 0.42 the callback runs
  // at once and no tween starts.
  if (std::abs(_scrollRect->VerticalNormalizedPosition() - target) <= 0.05f) {
    if (onComplete) onComplete();
    return;
  }
  engine::Tweens::Kill(_scrollRect.Get());
  // The tween's end tests this copy instead of reading the member through the screen, which may be
  // gone by then.
  engine::Ref<engine::ScrollRect> scroll = _scrollRect;
  engine::DOVerticalNormalizedPos(*_scrollRect, target, duration)
      .SetEase(engine::Ease::OutCubic)
      .OnComplete([scroll, done = std::move(onComplete)] {
        if (done) done();
        if (scroll) scroll->movementType = engine::ScrollRect::MovementType::Elastic;
      });
}

void StatRankupView::Initialize(const FormatSettings& format, double before, double after, engine::Color upgradeColor) {
  if (_icon) _icon->sprite = format.Icon;
  if (_name) _name->SetText(format.GetName(_useAcronym));
  SetValue(format, _value.Get(), before);
  SetValue(format, _upgradeValue.Get(), after);
  if (_upgradeValue) _upgradeValue->color = upgradeColor;
}

void StatRankupView::SetValue(const FormatSettings& format, engine::Text* text, double value) {
  if (text) text->SetText(Gameplay::Stats::Views::FormatStatValue(format, value));
}

void GearRankupScreen::Initialize(const UI::GearPtr& gear, std::function<void()> onClose) {
  if (!_isInitialized) {
    _isInitialized = true;
    if (_close) _click = _close->onClick.Subscribe([this] { Leave(); });
  }
  FadeMenuTabsOut();
  _gear = gear;
  _onClose = std::move(onClose);
  GearService* service = CollectionViews::Service();
  if (!gear || !service) return;
  const GearUpgradeSystem& rules = service->UpgradeSystem();
  // Copied by value before any purchase, because the popups need the old record after the gear
  // itself has been ranked up.
  _preUpgradeData = *gear->Data;
  const GearSerializer next = NextRank(*gear->Data);
  if (_gearView) _gearView->Initialize(gear);
  if (_gearViewEvolved) {
    // Both cards show the same gear; this one draws it with the next record. A rank 3 gear has
    // next.Rank 4, so index 3 is pulsed.
    _gearViewEvolved->Initialize(gear, next);
    PulseStar(_gearViewEvolved->Stars, next.Rank - 1);
  }
  ShowStats(*gear, next);
  const int32_t maxLevel = rules.GetMaxLevel(*gear);
  if (_upgradeLevel) _upgradeLevel->Initialize(maxLevel, rules.GetMaxLevel(next, gear->Rarity()));
  _requirement.Show(gear->Level(), maxLevel);
  if (_purchaseRankup) {
    _purchaseRankup->Initialize(std::shared_ptr<ITransaction>(rules.GetRankupTransaction(*gear)),
                                [this](bool success) { OnRankupPurchased(success); });
    // Only a gear at its rank's maximum may rank up: level 9 of 10 keeps the button blocked
    // whatever the price, level 10 of 10 lifts the block.
    _purchaseRankup->SetForceBlockPurchase(gear->Level() < maxLevel);
  }
}

void GearRankupScreen::ShowStats(const Gear& gear, const GearSerializer& next) {
  // The screen can be set up again for a gear with fewer changed stats, so rows from the last gear
  // are hidden before any is filled.
  for (const auto& row : _statRankupViews)
    if (row) row->GetGameObject().SetActive(false);
  const FormatSO* formats = FormattedText::StatFormat();
  if (!formats) return;
  using Gameplay::Stats::StatCalculator::GetStats;
  const GearCurves& curves = CollectionViews::Curves();
  StatsContainer now = GetStats(*gear.Data, gear.Power);
  // The gear's own Power belongs to its current record, so the power for the next one is worked
  // out from that record's level and the rarity.
  StatsContainer then = GetStats(next, curves.GetPower(gear.Rarity(), curves.GetELevel(next, gear.Rarity())));
  size_t row = 0;
  for (StatNames stat : gear.GearSettings->StatsToShow) {
    if (row >= _statRankupViews.size()) break;
    // Skipped stats take no row, so the shown ones stay packed from the top. The raw values are
    // compared, not their text, so a change too small for the format still gets a row.
    if (!now.HasStat(stat) || !then.HasStat(stat) || now[stat].Value() == then[stat].Value()) continue;
    const std::string key = Gameplay::Stats::Views::StatKey(stat);
    auto format = formats->Formats.find(key);
    if (format == formats->Formats.end()) continue;
    StatRankupView* view = _statRankupViews[row].Get();
    // Rows start one after another: with the default timings row 0 waits 0.2 s, row 1 0.3 s and
    // row 2 0.4 s.
    const float delay = _statSpawnDelay + static_cast<float>(row) * _delayInBetweenStatSpawn;
    ++row;
    if (!view) continue;
    view->GetGameObject().SetActive(true);
    view->Initialize(format->second, now[stat].Value(), then[stat].Value(), formats->UpgradeColor);
    if (engine::RectTransform* root = view->Root.Get()) {
      engine::Tweens::Kill(root, true);  // a slide cut short ends in its place
      // Must be read after the kill: a row caught halfway, say at x -300, would otherwise take
      // -300 as its resting place and drift at each set-up.
      const engine::Vector2 place = root->AnchoredPosition();
      root->SetAnchoredPosition({_statXStartPos, place.y});
      engine::DOAnchorPosX(*root, place.x, _statAnimDuration).SetEase(_statAnimEase).SetDelay(delay);
    }
  }
}

void GearRankupScreen::OnRankupPurchased(bool success) {
  GearService* service = CollectionViews::Service();
  if (!success || !service || !_gear) return;
  // The popups open after this call returns, so they capture these local copies, which a later
  // set-up of the screen can't change.
  const UI::GearPtr gear = _gear;
  const GearSerializer before = _preUpgradeData;
  service->UpgradeSystem().RankUpGear(gear);
  Popup::New<GearRankupAnimationPopup>().SetPriority(0).OnOpen(
      [gear, before](GearRankupAnimationPopup* popup) { popup->Initialize(gear, before); });
  Popup::New<GearRankupPopup>()
      .SetPriority(1)
      .SetBackdrop(BackdropUsage::TriggerEvent)
      .OnOpen([gear, before](GearRankupPopup* popup) { popup->Initialize(gear, before); })
      .OnClose([self = engine::Ref<GearRankupScreen>(this)](GearRankupPopup*) {
        if (self) self->Leave();
      });
}

void GearRankupScreen::Leave() {
  if (_onClose) _onClose();
}

}  // namespace Items
