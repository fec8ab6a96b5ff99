/*
 * Builds prices from JSON: reading a price member hands OfType to the shared kind reader, as the
 * function that turns the "type" text into a price object.
 */
#include "game/liveops/commerce/Prices.h"

#include "engine/text/Format.h"
#include "game/liveops/sdk/RecordKinds.h"

// The match is exact and case-sensitive, so "iap" gives null. Only FreePrice sets its own type on
// construction; the other kinds leave it empty until their members are read.
std::shared_ptr<IPrice> IPrice::OfType(std::string_view type) {
  if (type == "IAP") return std::make_shared<RealCurrencyPrice>();
  if (type == "VIRTUAL_CURRENCY") return std::make_shared<VirtualCurrencyPrice>();
  if (type == "REWARD_VIDEO") return std::make_shared<RewardedVideoPrice>();
  if (type == "FREE") return std::make_shared<FreePrice>();
  return nullptr;
}

std::string VirtualCurrencyPrice::ToString() const {
  return engine::Strings::Format("VirtualCurrency: {0} {1}", currencyType, amount);
}

std::string RewardedVideoPrice::ToString() const { return engine::Strings::Format("RewardedVideo: {0}", amount); }

bool engine::json::Codec<std::shared_ptr<IPrice>>::Read(TextReader& in, std::shared_ptr<IPrice>& value,
                                                         const ReadOptions& options, ReadResult& result,
                                                         const Path& path) {
  return LiveRecords::ReadKind(in, value, IPrice::OfType, "Price", options, result, path);
}
