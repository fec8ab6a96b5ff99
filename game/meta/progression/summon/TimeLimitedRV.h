#pragma once
// How often a banner offers its video summon. The offer runs in periods of
// `_rvRechargeTimeHours`: a visible period allows `_maxRVAmount` videos; when
// it ends, a watched period is followed at once by another visible one, an
// unwatched one (when the tuning says so) by a hidden period of the same
// length. The periods are saved tagged timers ("<id>:Visible", "<id>:Hidden")
// and the state a device record (`RVValues.RVInfos[<id>]`), so both survive a
// restart; periods move on only when `RefreshStatus` runs.
#include <cstdint>
#include <string>
#include <tuple>

#include "engine/json/Json.h"

class ABGachaTimers;

class TimeLimitedRV {
 public:
  struct RVInfo {
    // Flags.
    enum RVStatus : int32_t { None = 0, Visible = 1, Hidden = 2, Clicked = 4 };
    int32_t Status = None;
    // Videos left in the current visible period.
    int32_t Amount = 0;

    RVInfo() = default;
    explicit RVInfo(int32_t amount) : Amount(amount) {}
    bool Has(RVStatus flag) const { return (Status & flag) != 0; }
    static constexpr auto Fields() {
      using engine::json::Field;
      return std::tuple{Field("Status", &RVInfo::Status), Field("Amount", &RVInfo::Amount)};
    }
  };

  // Takes the record saved under the id, else a fresh one (no status, the
  // tuning's videos per period) that is stored at its first change.
  TimeLimitedRV(std::string referenceId, const ABGachaTimers& timers);

  bool IsAvailable() const { return _rvInfo.Has(RVInfo::Visible) && _rvInfo.Amount > 0; }
  void RefreshStatus();
  void SetRVVisible();
  // Starts a new period of that status (clearing `Clicked`) and saves.
  void SetRVStatus(int32_t status);
  // A video watched in this period.
  void RVTaken();
  // The next periods' length; a running period keeps its timer.
  void ModifyInterval(float hours) { _rvRechargeTimeHours = hours; }

  const RVInfo& Info() const { return _rvInfo; }
  float RechargeTimeHours() const { return _rvRechargeTimeHours; }
  // The tag of a period timer: "<id>:Visible" or "<id>:Hidden".
  std::string PeriodTag(RVInfo::RVStatus status) const;

 private:
  bool PeriodRuns(RVInfo::RVStatus status) const;
  void Store();

  std::string _referenceID;
  float _rvRechargeTimeHours = 24;
  int32_t _maxRVAmount = 1;
  bool _hideIfNotClicked = true;
  RVInfo _rvInfo;
};
