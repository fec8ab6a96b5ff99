#pragma once
// The player's interstitial state: the once-only pre-ad warning, when the
// last pre-ad popup opened, and the latch set by the first request that
// passed the conditions gate outside an excluded wave.
#include "engine/time/DateTime.h"
#include "game/data/ServerBaseData.h"

struct FullScreenInterstitialSaveData final : SavedRecord<FullScreenInterstitialSaveData> {
  static constexpr std::string_view kKey = "FullScreenInterstitialSaveData";

  bool IsWarningShown = false;
  // Part of the stored form; nothing writes it.
  bool IsAdBreakPopUpShown = false;
  bool IsPreFsPopUpShown = false;
  // The minimum value means never.
  engine::DateTime PreFsPopUpShownTime = engine::DateTime::MinValue();
  bool AllConditionsSatisfied = false;

  static constexpr auto Fields() {
    using R = FullScreenInterstitialSaveData;
    using engine::json::Field;
    return std::tuple{Field("warningShown", &R::IsWarningShown),
                      Field("IsAdBreakPopUpShown", &R::IsAdBreakPopUpShown),
                      Field("IsPreFsPopUpShown", &R::IsPreFsPopUpShown),
                      Field("PreFsPopUpShownTime", &R::PreFsPopUpShownTime),
                      Field("AllConditionsSatisfied", &R::AllConditionsSatisfied)};
  }
};
