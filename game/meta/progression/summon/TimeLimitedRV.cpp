/*
 * Moves a banner's video offer between visible and hidden periods and saves each change.
 * RefreshStatus checks the running period's timer and, once it has ended, picks the next status.
 * SetRVStatus then starts the new timer, and Store writes the state to the device record.
 */
#include "game/meta/progression/summon/TimeLimitedRV.h"

#include "engine/log/Log.h"
#include "game/core/config/records/SummonRecords.h"
#include "game/core/time/Realtime.h"
#include "game/core/time/Timer.h"
#include "game/core/time/TimerManager.h"
#include "game/data/SaveGameService.h"
#include "game/kernel/ContextLookup.h"

namespace {

RVValues* DeviceValues() {
  auto* saves = ContextLookup::Find<SaveGameService>();
  return saves ? &saves->Records().RvValues : nullptr;
}

}  // namespace

TimeLimitedRV::TimeLimitedRV(std::string referenceId, const ABGachaTimers& timers)
    : _referenceID(std::move(referenceId)), _hideIfNotClicked(timers.HideRVIfNotClicked), _rvInfo(timers.RVPerPeriod) {
  RVValues* values = DeviceValues();
  if (!values) return;
  auto saved = values->RVInfos.find(_referenceID);
  if (saved == values->RVInfos.end()) return;
  engine::json::ReadResult result;
  RVInfo info = engine::json::FromJson<RVInfo>(saved->second, &result);
  // On a read error `_rvInfo` keeps its fresh values, whose status None makes the next
  // RefreshStatus open a visible period.
  if (result.ok()) _rvInfo = info;
  else
    engine::Log::Error("TimeLimitedRV: the saved video state of " + _referenceID + " is unreadable (" +
                       result.errors.front() + "); a fresh period starts.");
}

std::string TimeLimitedRV::PeriodTag(RVInfo::RVStatus status) const {
  return _referenceID + ":" + (status == RVInfo::Visible ? "Visible" : "Hidden");
}

bool TimeLimitedRV::PeriodRuns(RVInfo::RVStatus status) const {
  std::shared_ptr<Timer> timer;
  // A missing timer counts as an ended period, as does one whose end time has come.
  return Timer::TryGet(PeriodTag(status), timer) && Realtime::UtcNow() < timer->EndTime;
}

void TimeLimitedRV::RefreshStatus() {
  if (_rvInfo.Status == RVInfo::None) {
    SetRVVisible();
  } else if (_rvInfo.Has(RVInfo::Visible)) {
    if (PeriodRuns(RVInfo::Visible)) return;
    // With hiding on, an unwatched period (status 1) is followed by Hidden (2), a watched one (1 +
    // 4 = 5) by Visible again.
    if (!_rvInfo.Has(RVInfo::Clicked) && _hideIfNotClicked) SetRVStatus(RVInfo::Hidden);
    else
      SetRVVisible();
  } else if (_rvInfo.Has(RVInfo::Hidden)) {
    if (!PeriodRuns(RVInfo::Hidden)) SetRVVisible();
  }
}

void TimeLimitedRV::SetRVVisible() {
  _rvInfo.Amount = _maxRVAmount;
  SetRVStatus(RVInfo::Visible);
}

void TimeLimitedRV::SetRVStatus(int32_t status) {
  _rvInfo.Status = status;
  // Masks out Clicked, since only the visible and hidden periods have timers.
  const auto period = static_cast<RVInfo::RVStatus>(status & (RVInfo::Visible | RVInfo::Hidden));
  if (auto* timers = ContextLookup::Find<TimerManager>()) {
    const std::string tag = PeriodTag(period);
    // A period left over under the tag (an earlier run's) gives way to this one.
    timers->RemoveTimer(tag);
    timers->New(engine::TimeSpan::FromHours(_rvRechargeTimeHours), tag);
  }
  Store();
}

void TimeLimitedRV::RVTaken() {
  // Adds the flag and keeps Visible, so the period runs on; at an Amount of 0 IsAvailable turns
  // false.
  _rvInfo.Status |= RVInfo::Clicked;
  --_rvInfo.Amount;
  Store();
}

void TimeLimitedRV::Store() {
  RVValues* values = DeviceValues();
  // Without a save service the state lives only in this object.
  if (!values) return;
  values->RVInfos[_referenceID] = engine::json::ToJson(_rvInfo);
  ContextLookup::Find<SaveGameService>()->SaveLocalData();
}
