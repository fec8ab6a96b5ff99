/*
 * Turns analytics records into JSON objects and cleans the numbers that go into them. The number
 * helpers replace values JSON cannot hold and keep a float's short decimal form, while the ToJson
 * methods write all their keys even when a field still has its default.
 */
#include "game/sdk/analytics/AnalyticsRecords.h"

#include <array>
#include <charconv>
#include <cmath>

namespace AnalyticsValues {

// The detour through text is what drops the float's binary tail: to_chars writes the shortest
// digits that identify the float, and from_chars reads them as a double. So 0.1f gives 0.1, where
// a cast would give 0.10000000149011612.
double Single(float value) {
  if (!std::isfinite(value)) return 0;
  std::array<char, 32> text{};
  auto written = std::to_chars(text.data(), text.data() + text.size(), value);
  double widened = 0;
  std::from_chars(text.data(), written.ptr, widened);
  return widened;
}

double Double(double value) { return std::isfinite(value) ? value : 0; }

std::string Text(double value) {
  std::array<char, 32> text{};
  auto written = std::to_chars(text.data(), text.data() + text.size(), Double(value));
  return std::string(text.data(), written.ptr);
}

}  // namespace AnalyticsValues

using engine::json::Json;

Json GameStartedParameters::ToJson() const {
  Json record = Json::object();
  record["level"] = level;
  record["ordinal"] = ordinal;
  record["loop"] = loop;
  record["eventProperties"] = eventProperties;
  record["eventContextProperties"] = eventContextProperties;
  return record;
}

Json GameFinishedParameters::ToJson() const {
  Json record = Json::object();
  record["level"] = level;
  record["levelDefinitionID"] = levelDefinitionID;
  record["status"] = status;
  record["eventProperties"] = eventProperties;
  record["eventContextProperties"] = eventContextProperties;
  return record;
}

Json ItemTransactionParameters::ToJson() const {
  Json record = Json::object();
  record["item"] = {{"itemName", item.itemName}, {"itemType", engine::json::EnumToString(item.itemType)}};
  record["nbUnits"] = nbUnits;
  record["transactionType"] = transactionType == TransactionType::In ? "In" : "Out";
  // The test is for presence, not value: a balance of 0 is written as 0, and only an unset one as
  // null.
  record["balance"] = balance ? Json(*balance) : Json(nullptr);
  record["level"] = level;
  record["placement"] = placement;
  record["eventContextProperties"] = eventContextProperties;
  return record;
}

Json GearDataCardCollectionJson::ToJson() const {
  // nlohmann writes a whole double with ".0", so Power keeps its point.
  return {{"Rarity", Rarity}, {"Rank", Rank}, {"Level", Level}, {"Power", AnalyticsValues::Double(Power)}};
}
