/*
 * Turns the banner and timer CSV texts into a list of GachaBannerModifier values while the
 * provider is constructed. Timers are parsed first into a map; each banner line is then split,
 * converted and joined with its timer row by banner id. A malformed banner line is left out
 * without stopping the others. Lines and fields are cut by CSVSkillTreeDataProvider, so its
 * handling of headers, quotes and blank lines holds here too.
 */
#include <cmath>
#include <map>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/log/Log.h"
#include "engine/text/Parse.h"
#include "game/core/config/records/SummonRecords.h"

namespace {

using engine::Strings::NumberStyles;

std::optional<int32_t> Integer(std::string_view field) {
  int32_t value = 0;
  if (!engine::Strings::TryParse(field, value, NumberStyles::Integer)) return std::nullopt;
  return value;
}

std::optional<float> Decimal(std::string_view field) {
  float value = 0;
  if (!engine::Strings::TryParse(field, value, NumberStyles::Float)) return std::nullopt;
  return value;
}

// Five decimals from `first` on; none when one does not convert.
std::optional<std::vector<float>> Rates(const std::vector<std::string_view>& fields, size_t first) {
  std::vector<float> rates;
  // The caller must have checked that the row reaches first + kRarities fields; the loop does not.
  for (size_t i = first; i < first + GachaBannerModifier::kRarities; ++i) {
    std::optional<float> rate = Decimal(fields[i]);
    if (!rate) return std::nullopt;
    rates.push_back(*rate);
  }
  return rates;
}

// A negative or NaN rate would make a drop that always comes, and rarity rates
// that sum to nothing a roll that grants nothing: such rates are not applied.
bool Acceptable(const std::vector<float>& rates, bool mayAllBeZero) {
  float sum = 0;
  for (float rate : rates) {
    // Written as !(rate >= 0) because any comparison with NaN is false: NaN is refused together
    // with negatives, while rate < 0 would let it through.
    if (!(rate >= 0) || std::isinf(rate)) return false;
    sum += rate;
  }
  return mayAllBeZero || sum > 0;
}

// Banner id -> (free interval, video interval), each -1 when empty or not a number.
std::map<std::string, std::pair<int32_t, int32_t>, std::less<>> ParseTimers(std::string_view text) {
  std::map<std::string, std::pair<int32_t, int32_t>, std::less<>> timers;
  for (const std::string& line : CSVSkillTreeDataProvider::DataLines(text)) {
    std::vector<std::string_view> fields = CSVSkillTreeDataProvider::SplitFields(line);
    if (fields.size() != 3) continue;
    // When an id occurs twice, the later row replaces the earlier one.
    timers[std::string(fields[0])] = {Integer(fields[1]).value_or(-1), Integer(fields[2]).value_or(-1)};
  }
  return timers;
}

std::optional<GachaBannerModifier> ParseBannerRow(const std::vector<std::string_view>& fields, std::string_view line) {
  GachaBannerModifier modifier;
  modifier.BannerID = std::string(fields[0]);
  std::optional<int32_t> x1 = Integer(fields[1]), x10 = Integer(fields[2]), pity = Integer(fields[8]);
  std::optional<std::vector<float>> rarities = Rates(fields, 3);
  // The GXP card columns are optional: a row of 9 to 13 fields gets five zeros, which Acceptable
  // allows for this list but not for the rarities.
  std::optional<std::vector<float>> gxp =
      fields.size() >= 14 ? Rates(fields, 9) : std::vector<float>(GachaBannerModifier::kRarities, 0.0f);
  if (!x1 || !x10 || !pity || !rarities || !gxp) {
    engine::Log::Warning("CSVGachaDataProvider: the banner line \"" + std::string(line) +
                         "\" holds a field that is not a number; it is skipped.");
    return std::nullopt;
  }
  modifier.SummonX1Cost = *x1;
  modifier.SummonX10Cost = *x10;
  modifier.PitySystemNbSummons = *pity;
  // Refused rates cost the banner just this one list; its costs and pity count still apply.
  if (Acceptable(*rarities, false)) modifier.RarityProbabilityModifiers = std::move(*rarities);
  else
    engine::Log::Warning("CSVGachaDataProvider: the rarity rates of " + modifier.BannerID +
                         " are negative or all zero; its authored weights are kept.");
  if (Acceptable(*gxp, true)) modifier.GxpCardProbabilityModifiers = std::move(*gxp);
  else
    engine::Log::Warning("CSVGachaDataProvider: the GXP card rates of " + modifier.BannerID +
                         " are negative; its authored weights are kept.");
  return modifier;
}

}  // namespace

CSVGachaDataProvider::CSVGachaDataProvider(std::string bannerCSV, std::string timerCSV)
    : _bannerCSV(std::move(bannerCSV)), _timerCSV(std::move(timerCSV)) {
  const auto timers = ParseTimers(_timerCSV);
  for (const std::string& line : CSVSkillTreeDataProvider::DataLines(_bannerCSV)) {
    std::vector<std::string_view> fields = CSVSkillTreeDataProvider::SplitFields(line);
    // ParseBannerRow reads up to index 8 without checking, so shorter rows must be dropped first.
    if (fields.size() < 9) continue;
    std::optional<GachaBannerModifier> modifier = ParseBannerRow(fields, line);
    if (!modifier) continue;
    // A banner without a timer row keeps the intervals it was created with, which is not the same
    // as a row with empty cells, where both become -1.
    if (auto timer = timers.find(modifier->BannerID); timer != timers.end())
      std::tie(modifier->FreeSummonIntervalHours, modifier->RVSummonIntervalHours) = timer->second;
    _gachaBannerModifiers.push_back(std::move(*modifier));
  }
}
