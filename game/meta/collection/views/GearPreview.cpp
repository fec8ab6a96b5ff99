#include "game/meta/collection/views/GearPreview.h"

#include "engine/core/Math.h"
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

void GearPreview::Initialize(const std::shared_ptr<Gear>& gear) {
  _gear = gear;
  if (!gear) return;
  _maxLevel = CollectionViews::Curves().GetMaxLevel(*gear->Data, gear->Rarity());
  if (_rarity && gear->Rarity()) _rarity->SetText(gear->Rarity()->LocalizedName());
  ResetPreview();
}

void GearPreview::ResetPreview() {
  if (!_gear) return;
  if (_gearView) _gearView->Initialize(_gear);
  _totalExp = 0;
  _previewLevel = _gear->Level();
  if (_gearView && _gearView->Level) _gearView->Level->SetModifierValue(0, false, OperatorSign::Plus);
  if (XpBar* bar = _gearView ? _gearView->XpBar.Get() : nullptr; bar && bar->PendingXP)
    bar->PendingXP->GetGameObject().SetActive(false);
  ShowBar(*_gear->Data);
  UpdateStats(*_gear->Data);
  UpdatePower(*_gear->Data);
}

void GearPreview::ShowBar(const GearSerializer& record) {
  XpBar* bar = _gearView ? _gearView->XpBar.Get() : nullptr;
  if (!bar) return;
  const bool max = record.Level >= _maxLevel;
  bar->SetFillingUpState(!max);
  if (max) {
    bar->SetFillamount(1);
    if (bar->Xp) bar->Xp->SetText(Orvane::Distribution::Localization::GetTranslation("l_max_level"));
    return;
  }
  const double needed = CollectionViews::Curves().GetExpToLevelUp(record, _gear->Rarity());
  bar->SetFillamount(needed > 0 ? static_cast<float>(record.Exp / needed) : 1.0f);
  if (bar->Xp) bar->Xp->SetText(Exp(record.Exp) + "/" + Exp(needed));
}

void GearPreview::PreviewLevelup(double totalExp) {
  GearService* service = CollectionViews::Service();
  if (!_gear || !service) return;
  _totalExp = totalExp;
  const GearSerializer to = service->UpgradeSystem().CreateGearSerializerWithExp(*_gear, totalExp);
  for (; _previewLevel < to.Level; ++_previewLevel) onLevelup.Invoke();
  for (; _previewLevel > to.Level; --_previewLevel) onLeveldown.Invoke();
  if (_gearView && _gearView->Level) {
    const int32_t gain = to.Level - _gear->Level();
    _gearView->Level->SetMainValue(static_cast<int32_t>(_gear->Level()));
    _gearView->Level->SetModifierValue(gain, gain != 0, OperatorSign::Plus);
  }
  if (XpBar* bar = _gearView ? _gearView->XpBar.Get() : nullptr; bar && bar->PendingXP) {
    bar->PendingXP->GetGameObject().SetActive(totalExp > 0);
    bar->PendingXP->SetText("(+" + Exp(totalExp) + ")");
  }
  ShowBar(to);
  UpdateStats(to);
  UpdatePower(to);
}

void GearPreview::PreviewRankup(bool maxRankReached) {
  if (maxRankReached || !_gear) return;
  GearSerializer next = *_gear->Data;  // a preview: never saved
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
    if (!then.HasStat(listed[j])) continue;
    auto* view = _gearView->StatViews[used++].Get();
    if (!view) continue;
    const double value = then[listed[j]].Value();
    view->SetValues(value, now.HasStat(listed[j]) ? value - now[listed[j]].Value() : 0);
  }
}

void GearPreview::UpdatePower(const GearSerializer& record) {
  if (!_gear || !_gearView || !_gearView->Power) return;
  const double power = PowerOf(record, _gear->Rarity());
  _gearView->Power->SetModifierValue(power - _gear->Power, record.Level != _gear->Level(), OperatorSign::Plus);
  _gearView->Power->SetMainValue(power);
}

}  // namespace Items
