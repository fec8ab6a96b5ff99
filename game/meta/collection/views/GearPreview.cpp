/*
 * Shows on a card what a gear would become with extra experience, working on copies of its record.
 * PreviewLevelup takes a total, not an increment, gets one record for the old total and one for
 * the new, and runs a coroutine between them: a single fill within one level, or a fill to the
 * edge followed by pulses when levels are crossed. Initialize must come first, as it sets the gear
 * and its level cap. Steps that wait on a tween compare _run afterwards, so a newer request or a
 * reset ends them.
 */
#include "game/meta/collection/views/GearPreview.h"

#include <cmath>

#include "engine/async/Waits.h"
#include "engine/core/Math.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/core/localization/Localization.h"
#include "game/items/NumberExtension.h"
#include "game/meta/collection/GearService.h"
#include "game/meta/collection/stats/StatCalculator.h"
#include "game/meta/collection/views/CollectionViews.h"
#include "game/meta/collection/views/XpBar.h"

namespace Items {

namespace {

double PowerOf(const GearSerializer& record, const RaritySO* rarity) {
  const GearCurves& curves = CollectionViews::Curves();
  return curves.GetPower(rarity, curves.GetELevel(record, rarity));
}

std::string Exp(double value) { return NumberExtension::Format(engine::Mathf::RoundHalfEven(value), 1); }

}  // namespace

// A null gear is stored too, and makes the later preview calls return early.
void GearPreview::Initialize(const std::shared_ptr<Gear>& gear) {
  _gear = gear;
  if (!gear) return;
  _maxLevel = CollectionViews::Curves().GetMaxLevel(*gear->Data, gear->Rarity());
  if (_rarity && gear->Rarity()) _rarity->SetText(gear->Rarity()->LocalizedName());
  ResetPreview();
}

void GearPreview::ResetPreview() {
  if (!_gear) return;
  // Stopping comes first, so that an old tween cannot write over the values set below.
  StopAnimation();
  if (_gearView) _gearView->Initialize(_gear);
  _totalExp = 0;
  _currentPendingExp = 0;
  _previewLevel = _gear->Level();
  if (_gearView && _gearView->Level) _gearView->Level->SetModifierValue(0, false, OperatorSign::Plus);
  if (XpBar* bar = Bar(); bar && bar->PendingXP) bar->PendingXP->GetGameObject().SetActive(false);
  ShowBar(*_gear->Data);
  UpdateStats(*_gear->Data);
  UpdatePower(*_gear->Data);
}

void GearPreview::StopAnimation() {
  // The steps the stopped routine was waiting in see the new run and end.
  ++_run;
  if (_routine) StopCoroutine(_routine);
  _routine = {};
  // The run number must already have changed here, because the end of a tween is what the waiting
  // steps wait for.
  engine::Tweens::KillById(kTweenId, true);
}

XpBar* GearPreview::Bar() const { return _gearView ? _gearView->XpBar.Get() : nullptr; }

double GearPreview::Needed(const GearSerializer& record) const {
  return CollectionViews::Curves().GetExpToLevelUp(record, _gear->Rarity());
}

void GearPreview::ShowMaxLevel() {
  XpBar* bar = Bar();
  if (!bar) return;
  bar->SetFillingUpState(false);
  bar->SetFillamount(1);
  if (bar->Xp) bar->Xp->SetText(Orvane::Distribution::Localization::GetTranslation("l_max_level"));
}

void GearPreview::ShowBar(const GearSerializer& record) {
  XpBar* bar = Bar();
  if (!bar) return;
  if (record.Level >= _maxLevel) return ShowMaxLevel();
  bar->SetFillingUpState(true);
  const double needed = Needed(record);
  // With 30 of 120 the fill is 0.25. A level that needs nothing counts as full, which also avoids
  // dividing by zero.
  bar->SetFillamount(needed > 0 ? static_cast<float>(record.Exp / needed) : 1.0f);
  ShowXp(record.Exp, needed);
}

void GearPreview::ShowXp(double xp, double needed) {
  if (XpBar* bar = Bar(); bar && bar->Xp) bar->Xp->SetText(Exp(xp) + "/" + Exp(needed));
}

void GearPreview::ShowPending() {
  XpBar* bar = Bar();
  if (!bar || !bar->PendingXP) return;
  bar->PendingXP->GetGameObject().SetActive(_currentPendingExp > 0);
  bar->PendingXP->SetText("(+" + Exp(_currentPendingExp) + ")");
}

// The main number stays at the gear's own level and the gain goes beside it: a level 5 gear
// previewed at 8 shows 5 and +3.
void GearPreview::ShowLevel(const GearSerializer& record) {
  if (!_gearView || !_gearView->Level) return;
  const int32_t gain = record.Level - _gear->Level();
  _gearView->Level->SetMainValue(static_cast<int32_t>(_gear->Level()));
  _gearView->Level->SetModifierValue(gain, gain != 0, OperatorSign::Plus);
  UpdateStats(record);
  UpdatePower(record);
}

void GearPreview::OnLevelUp(const GearSerializer& record) {
  ShowLevel(record);
  // The climb also passes through its starting level, which may be the gear's own and is then not
  // announced.
  if (record.Level != _gear->Level()) onLevelup.Invoke();
}

void GearPreview::OnLevelDown(const GearSerializer& record) {
  ShowLevel(record);
  onLeveldown.Invoke();
}

void GearPreview::PreviewLevelup(double totalExp) {
  GearService* service = CollectionViews::Service();
  if (!_gear || !service) return;
  // One preview at a time: the last one ends where it was going.
  StopAnimation();
  // The old total is kept before it is overwritten, as the animation starts from it. Both records
  // are built from the gear itself plus a total, so a smaller total works the same way as a larger
  // one.
  const double previous = _totalExp;
  _totalExp = totalExp;
  const GearSerializer from = service->UpgradeSystem().CreateGearSerializerWithExp(*_gear, previous);
  const GearSerializer to = service->UpgradeSystem().CreateGearSerializerWithExp(*_gear, totalExp);
  _previewLevel = to.Level;
  UpdateStats(from);
  UpdatePower(from);
  if (IsActiveAndEnabled()) {
    _routine = StartCoroutine(AnimateFromTo(from, to, previous));
    return;
  }
  // Nothing runs on a hidden preview: it shows where the animation would end.
  for (int32_t level = from.Level; level < to.Level; ++level) onLevelup.Invoke();
  if (to.Level < from.Level) onLeveldown.Invoke();
  ShowLevel(to);
  _currentPendingExp = totalExp;
  ShowPending();
  ShowBar(to);
}

// The records are taken by value because the locals of PreviewLevelup are gone while this routine
// is still waiting.
engine::Task<> GearPreview::AnimateFromTo(GearSerializer from, GearSerializer to, double previous) {
  const uint32_t run = _run;
  XpBar* bar = Bar();
  const double needed = Needed(from);
  _currentPendingExp = previous;
  // A pulse that was cut short skips its own scale reset, so the bar may still be enlarged or
  // shrunk here.
  if (bar && bar->Root) bar->Root->SetLocalScale(engine::Vector3::one());
  if (bar) bar->SetFillingUpState(true);
  ShowXp(from.Exp, needed);
  ShowPending();
  if (bar) bar->SetBarChangingAnimationState(true);
  if (from.Level == to.Level) {
    co_await DOFillXP(from.Exp, to.Exp, needed);
    if (run != _run) co_return;
    if (bar) bar->SetBarChangingAnimationState(false);
    if (from.Level >= _maxLevel) ShowMaxLevel();
    co_return;
  }
  const bool up = from.Level < to.Level;
  // Only the part up to the level's edge is played here: to full when rising, to empty when
  // falling. The next routine continues from that edge.
  co_await DOFillXP(from.Exp, up ? needed : 0, needed);
  if (run != _run) co_return;
  if (up) co_await AnimateFromToUp(from, to);
  else co_await AnimateFromToDown(to, _totalExp);
}

engine::Task<> GearPreview::DOFillXP(double from, double to, double needed) {
  const uint32_t run = _run;
  XpBar* bar = Bar();
  // A level that needs nothing shows a full bar.
  const float start = needed > 0 ? static_cast<float>(from / needed) : 1.0f;
  const float end = needed > 0 ? static_cast<float>(to / needed) : 1.0f;
  // Time follows the distance covered: 30 to 90 of 120 moves the bar from 0.25 to 0.75, which
  // takes half of _fillDuration. When nothing is needed both ends are 1, the duration is 0 and the
  // tween is skipped.
  const float duration = _fillDuration * std::abs(end - start);
  if (bar && duration > 0) {
    const double pendingAtStart = _currentPendingExp;
    // Handles: the tween may outlive the card.
    engine::Ref<XpBar> handle(bar);
    engine::Tween fill = engine::Tweens::To<float>(
        [handle] { return handle ? handle->Fillamount() : 0.0f; },
        [handle, needed, from, pendingAtStart](float v) {
          if (!handle) return;
          handle->SetFillamount(v);
          if (handle->Xp) handle->Xp->SetText(Exp(needed * v) + "/" + Exp(needed));
          // Pending experience moves along with the bar: starting at 50 pending and 30 in the
          // level, a fill of 0.5 of 120 shows 50 + 60 - 30 = 80.
          if (handle->PendingXP) handle->PendingXP->SetText("(+" + Exp(pendingAtStart + needed * v - from) + ")");
        },
        end, duration, start);
    fill.SetId(kTweenId);
    co_await engine::WaitUntil([fill] { return !fill.IsActive(); });
    // A killed tween also ends the wait, so the run number tells whether this step is still
    // current.
    if (run != _run) co_return;
  } else if (bar) {
    bar->SetFillamount(end);
  }
  // Adds the exact difference instead of the last tweened value; it is negative when the bar
  // drains.
  _currentPendingExp += to - from;
  ShowXp(to, needed);
  ShowPending();
}

engine::Task<> GearPreview::Pulse(float by, float duration, const engine::AnimationCurve& curve) {
  const uint32_t run = _run;
  XpBar* bar = Bar();
  if (!bar || !bar->Root) co_return;
  // The change is relative to the current scale, so 0.3 takes a bar at 1 to 1.3. After the wait
  // the scale snaps back to 1.
  const engine::Vector3 scale = bar->Root->LocalScale() + engine::Vector3{by, by, by};
  engine::Tween pulse = engine::DOScale(*bar->Root, scale, duration);
  if (curve.Empty()) pulse.SetEase(engine::Ease::OutQuad);
  else pulse.SetEase(curve);
  pulse.SetId(kTweenId);
  co_await engine::WaitUntil([pulse] { return !pulse.IsActive(); });
  if (run == _run && bar->Root) bar->Root->SetLocalScale(engine::Vector3::one());
}

engine::Task<> GearPreview::AnimateFromToUp(GearSerializer from, GearSerializer to) {
  const uint32_t run = _run;
  if (XpBar* bar = Bar()) bar->SetBarChangingAnimationState(false);
  // Each pass completes one level. From 5 to 7, the first pass adds nothing because the fill
  // before it already counted level 5; the second adds all that level 6 needs. The loop ends with
  // the record at 7, which the call after it shows.
  for (bool first = true; from.Level != to.Level; first = false) {
    const double needed = Needed(from);
    if (!first) _currentPendingExp += needed;
    ShowXp(needed, needed);
    ShowPending();
    OnLevelUp(from);
    co_await Pulse(0.3f, 0.2f, _punchMotionCurveLevelUp);
    if (run != _run) co_return;
    from.Level = static_cast<int16_t>(from.Level + 1);
  }
  OnLevelUp(from);
  // Below the cap, the rest is filled from an empty bar. At the cap there is no next level to fill
  // towards.
  if (from.Level < _maxLevel) {
    const double needed = Needed(from);
    from.Exp = 0;
    ShowXp(0, needed);
    if (XpBar* bar = Bar()) bar->SetFillamount(0);
    co_await DOFillXP(0, to.Exp, needed);
    if (run != _run) co_return;
  } else {
    ShowMaxLevel();
  }
  // Ends on the requested total, whatever the single steps added up to.
  _currentPendingExp = _totalExp;
  ShowPending();
}

// Drops straight to the target level with one pulse, without stopping at the levels in between.
engine::Task<> GearPreview::AnimateFromToDown(GearSerializer to, double total) {
  const uint32_t run = _run;
  if (XpBar* bar = Bar()) bar->SetBarChangingAnimationState(false);
  co_await Pulse(-0.15f, 0.15f, _punchMotionCurveLevelDown);
  if (run != _run) co_return;
  const double needed = Needed(to);
  // Chosen so that the drain ends on the total: with total 200, 120 needed and 90 left in the
  // level, it starts at 230 and loses 30.
  _currentPendingExp = total + (needed - to.Exp);
  ShowXp(needed, needed);
  ShowPending();
  OnLevelDown(to);
  if (XpBar* bar = Bar()) bar->SetFillamount(1);
  co_await DOFillXP(needed, to.Exp, needed);
  if (run != _run) co_return;
  _currentPendingExp = _totalExp;
}

void GearPreview::PreviewRankup(bool maxRankReached) {
  if (maxRankReached || !_gear) return;
  GearSerializer next = *_gear->Data;  // a preview: never saved
  // Only the copy changes: a gear at rank 2, level 9 is shown as rank 3, level 1 with no
  // experience, and the stats and power below come from that copy.
  next.Exp = 0;
  next.Level = 1;
  next.Rank = static_cast<int16_t>(next.Rank + 1);
  if (_gearView && _gearView->Level) _gearView->Level->SetMainValue(1);
  if (XpBar* bar = _gearView ? _gearView->XpBar.Get() : nullptr) {
    bar->SetFillingUpState(true);
    bar->Initialize(0, CollectionViews::Curves().GetExpToLevelUp(next, _gear->Rarity()));
  }
  UpdateStats(next);
  UpdatePower(next);
}

void GearPreview::UpdateStats(const GearSerializer& record) {
  if (!_gear || !_gearView || _gearView->StatViews.empty() || !FormattedText::StatFormat()) return;
  using Gameplay::Stats::StatCalculator::GetStats;
  StatsContainer now = GetStats(*_gear->Data, _gear->Power);
  StatsContainer then = GetStats(record, PowerOf(record, _gear->Rarity()));
  const std::vector<StatNames>& listed = _gear->GearSettings->StatsToShow;
  size_t used = 0;
  for (size_t j = 0; j < _gearView->StatViews.size() && j < listed.size(); ++j) {
    // A stat the record lacks takes no view, so the following ones move up: with the second of
    // three missing, the third lands in the second view.
    if (!then.HasStat(listed[j])) continue;
    auto* view = _gearView->StatViews[used++].Get();
    if (!view) continue;
    const double value = then[listed[j]].Value();
    // The change is measured against the gear's present stats; a stat it does not have yet is
    // shown with a change of 0.
    view->SetValues(value, now.HasStat(listed[j]) ? value - now[listed[j]].Value() : 0);
  }
}

void GearPreview::UpdatePower(const GearSerializer& record) {
  if (!_gear || !_gearView || !_gearView->Power) return;
  const double power = PowerOf(record, _gear->Rarity());
  // The difference is from the gear's own power, not the last preview: 150 against 120 gives 30.
  // It is flagged for display only when the level differs.
  _gearView->Power->SetModifierValue(NumberExtension::Format(power - _gear->Power), record.Level != _gear->Level(),
                                     OperatorSign::Plus);
  _gearView->Power->SetMainValue(NumberExtension::Format(power));
}

}  // namespace Items
