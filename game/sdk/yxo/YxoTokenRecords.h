#pragma once
// The records of the ad network's extras record: one ad, the attribution,
// the performance counters and the per-format amounts, with the forms they
// are stored in between runs.
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "engine/json/Json.h"

// Placement codes.
inline constexpr const char* kYxoInterstitial = "fs";
inline constexpr const char* kYxoRewarded = "rv";

struct YxoAdData {
  std::string Id;  // impression id
  std::string Placement;
  std::string AdNetwork;
  std::optional<double> Cpm;
  std::string CreativeId;
  std::string ReviewCreativeId;
  bool IsShown = false;
  std::optional<bool> IsClicked;
  std::optional<int32_t> Duration;  // seconds
  std::optional<bool> IsSkipped;
  std::string Date;

  // The stored form: every field by its name, absent values as null.
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Id", &YxoAdData::Id),
                      Field("Placement", &YxoAdData::Placement),
                      Field("AdNetwork", &YxoAdData::AdNetwork),
                      Field("Cpm", &YxoAdData::Cpm),
                      Field("CreativeId", &YxoAdData::CreativeId),
                      Field("ReviewCreativeId", &YxoAdData::ReviewCreativeId),
                      Field("IsShown", &YxoAdData::IsShown),
                      Field("IsClicked", &YxoAdData::IsClicked),
                      Field("Duration", &YxoAdData::Duration),
                      Field("IsSkipped", &YxoAdData::IsSkipped),
                      Field("Date", &YxoAdData::Date)};
  }

  // The form sent to the plug-in (without the impression id).
  engine::json::Json ToDictionary() const;
  // Folds a later event of the same ad into this one: what this ad already
  // knows stays, the date and the shown flag follow the later event.
  void Merge(const YxoAdData& later);
};

struct YxoAttributionData {
  std::string Network;
  std::string Campaign;
  std::string CostType;
  std::optional<double> CostAmount;
  std::string CostCurrency;

  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("Network", &YxoAttributionData::Network),
                      Field("Campaign", &YxoAttributionData::Campaign),
                      Field("CostType", &YxoAttributionData::CostType),
                      Field("CostAmount", &YxoAttributionData::CostAmount),
                      Field("CostCurrency", &YxoAttributionData::CostCurrency)};
  }
};

struct YxoPerfMetrics {
  int32_t BadFrames = 0;
  int32_t TerribleFrames = 0;
};

// One amount per format.
struct YxoAdsAmount {
  double FsAmount = 0;
  double RvAmount = 0;

  double& Of(const std::string& placement) { return placement == kYxoInterstitial ? FsAmount : RvAmount; }
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("FsAmount", &YxoAdsAmount::FsAmount), Field("RvAmount", &YxoAdsAmount::RvAmount)};
  }
};
