/*
 * Fills the popups shown after an upgrade by comparing the gear as it is now with a record copied
 * before the change. The shared initialisation puts the gear on the card and works out the gains
 * in stats and power; the level-up and rank-up forms run it first and then adjust the same card.
 * The caller must pass a record taken before the upgrade was applied, or the gains come out as
 * zero.
 */
#include "game/meta/collection/upgrade/UpgradeResultPopups.h"

#include "engine/core/Math.h"
#include "engine/core/Templates.h"
#include "engine/text/Format.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/core/localization/Localization.h"
#include "game/items/NumberExtension.h"
#include "game/meta/collection/stats/StatCalculator.h"
#include "game/meta/collection/views/CollectionViews.h"
#include "game/meta/collection/views/XpBar.h"

namespace Items {

void UpgradedGearPopup::Awake() {
  if (_continue) _click = _continue->onClick.Subscribe([this] { Close(); });
}

void UpgradedGearPopup::Initialize(const std::shared_ptr<Gear>& gear, const GearSerializer& before) {
  if (!gear || !_view) return;
  _view->Initialize(gear);
  const GearCurves& curves = CollectionViews::Curves();
  // The old power is recomputed from the old record on the same curves. The rarity comes from the
  // current gear, so an upgrade is taken to leave it unchanged.
  const double powerBefore = curves.GetPower(gear->Rarity(), curves.GetELevel(before, gear->Rarity()));
  if (!_view->StatViews.empty() && FormattedText::StatFormat()) {
    using Gameplay::Stats::StatCalculator::GetStats;
    StatsContainer after = GetStats(*gear->Data, gear->Power);
    StatsContainer then = GetStats(before, powerBefore);
    const std::vector<StatNames>& listed = gear->GearSettings->StatsToShow;
    size_t used = 0;
    for (size_t j = 0; j < _view->StatViews.size() && j < listed.size(); ++j) {
      // Stats the gear lacks are skipped without using up a view, so the rows stay packed: with A,
      // B and C listed and no B, A goes to view 0 and C to view 1. `used` never passes `j`, which
      // keeps the index in range.
      if (!after.HasStat(listed[j])) continue;
      auto* view = _view->StatViews[used++].Get();
      if (!view) continue;
      const double value = after[listed[j]].Value();
      // A stat that is new since the old record shows a gain of 0, not its whole value; one that
      // went from 100 to 120 shows 20.
      view->SetValues(value, then.HasStat(listed[j]) ? value - then[listed[j]].Value() : 0);
    }
  }
  if (_view->Power)
    _view->Power->SetModifierValue(NumberExtension::Format(gear->Power - powerBefore), true, OperatorSign::Plus);
}

void GearLevelupPopup::Initialize(const std::shared_ptr<Gear>& gear, const GearSerializer& before, double expFed,
                                  bool maxLevel) {
  UpgradedGearPopup::Initialize(gear, before);
  if (!gear || !_view) return;
  const int32_t gained = gear->Level() - before.Level;
  if (_view->Level) _view->Level->SetModifierValue(gained, gained > 0, OperatorSign::Plus);
  XpBar* bar = _view->XpBar.Get();
  if (bar && bar->PendingXP) {
    bar->PendingXP->GetGameObject().SetActive(true);
    bar->PendingXP->SetText("(+" + NumberExtension::Format(engine::Mathf::RoundHalfEven(expFed), 1) + ")");
  }
  if (_maxLevelNotif) _maxLevelNotif->SetActive(maxLevel);
  if (bar && maxLevel) {
    if (bar->Xp) bar->Xp->SetText(Orvane::Distribution::Localization::GetTranslation("l_max_level"));
    bar->SetFillingUpState(false);
    bar->SetFillamount(1);
  }
  // Comes last and applies at the maximum level too: in GXP mode the bar is hidden whatever was
  // written to it above.
  if (bar) bar->GetGameObject().SetActive(!CollectionViews::IsGxpMode());
}

void MaxLevelView::Initialize(int32_t current, int32_t max) {
  if (_currentLevel) _currentLevel->SetText(engine::Strings::Format(_currentLevelFormat, current));
  if (_maxLevel) _maxLevel->SetText(std::to_string(max));
}

void GearRankupPopup::Initialize(const std::shared_ptr<Gear>& gear, const GearSerializer& before) {
  UpgradedGearPopup::Initialize(gear, before);
  if (!gear || !_view) return;
  const GearCurves& curves = CollectionViews::Curves();
  if (_currentLevel) _currentLevel->Initialize(gear->Level(), curves.GetMaxLevel(*gear->Data, gear->Rarity()));
  // The star just gained shows empty until the new one lands on it.
  _view->SetStars(before.Rank, curves.GetMaxRank(gear->Rarity()));
  // Ranks count from 1 and stars from 0, so reaching rank 3 lights star 2. Rank 0 is clamped to
  // the first star.
  const size_t target = static_cast<size_t>(std::max(gear->Rank() - 1, 0));
  if (target >= _view->Stars.size() || !_view->Stars[target]) return;
  engine::Ref<engine::GameObject> star = _view->Stars[target];
  engine::Ref<GearRankupPopup> self(this);
  // The popup may be closed before the delay ends, so the callback holds handles and tests both
  // before it touches them.
  engine::Tweens::DelayedCall(kStarDelay, [self, star] {
    if (self && star) self->LightStar(star->GetTransform());
  });
}

void GearRankupPopup::LightStar(engine::Transform& target) {
  const engine::Prefab* prefab = engine::Templates::Find(CollectionViews::kStarTemplate);
  if (!prefab) return;
  engine::GameObject* star = engine::Instantiate(*prefab, &target);
  _newStar = star;
  engine::Transform& t = star->GetTransform();
  t.SetLocalScale({15, 15, 15});
  t.SetLocalPosition(engine::Vector3::zero());
  // The shrink from 15 to 1 starts together with the move and ends at 0.25 s, but the punch waits
  // for the longer 0.45 s move. After the punch, at about 1.45 s, the star pulses between 1 and
  // 1.15 without end.
  engine::Sequence land = engine::Tweens::NewSequence();
  land.Append(engine::DOLocalMove(t, engine::Vector3::zero(), 0.45f).SetEase(engine::Ease::InQuart));
  land.Join(engine::DOScale(t, 1, 0.25f).SetEase(engine::Ease::InExpo));
  land.Append(engine::DOPunchScale(t, {0.6f, 0.6f, 0.6f}, 1, 1, 1));
  land.OnComplete([handle = engine::Ref<engine::GameObject>(star)] {
    if (handle) engine::DOScale(handle->GetTransform(), 1.15f, 1).SetEase(engine::Ease::InOutQuart).SetLoops(-1, engine::LoopType::Yoyo);
  });
}

}  // namespace Items
