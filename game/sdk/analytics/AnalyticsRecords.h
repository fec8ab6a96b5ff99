#pragma once
// The records the game hands to the SDK's analytics calls, with the defaults
// their constructors set, and the helpers that put numbers into them. Each
// record is written as one JSON object, members in a fixed order, because the
// dashboards read the lines as they stand.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "engine/json/Json.h"
#include "game/items/ItemSO.h"

namespace AnalyticsValues {
// A 32-bit value as the nearest single prints it (1.1f is 1.1, not
// 1.100000023841858); infinite and NaN, which JSON cannot carry, give 0.
double Single(float value);
// A 64-bit value; infinite and NaN give 0.
double Double(double value);
// The invariant text of a number: the shortest form that reads back the same,
// whole values without decimals (150.0 is "150"), whatever the device's culture.
std::string Text(double value);
}  // namespace AnalyticsValues

struct GameStartedParameters {
  std::string level;
  int32_t ordinal = 0;
  int32_t loop = 1;
  engine::json::Json eventProperties = engine::json::Json::object();
  engine::json::Json eventContextProperties = engine::json::Json::object();

  engine::json::Json ToJson() const;
};

struct GameFinishedParameters {
  std::string level;
  std::string levelDefinitionID = "level";
  bool status = false;
  engine::json::Json eventProperties = engine::json::Json::object();
  engine::json::Json eventContextProperties = engine::json::Json::object();

  engine::json::Json ToJson() const;
};

enum class TransactionType : int32_t { In = 0, Out = 1 };

struct ItemTransactionInfo {
  std::string itemName;
  ItemSubType itemType = ItemSubType::unknown;
};

struct ItemTransactionParameters {
  ItemTransactionParameters(ItemTransactionInfo item, double nbUnits, TransactionType transactionType)
      : item(std::move(item)), nbUnits(nbUnits), transactionType(transactionType) {}

  ItemTransactionInfo item;
  double nbUnits = 0;
  TransactionType transactionType = TransactionType::In;
  std::optional<double> balance;
  std::string level;
  std::string placement;
  engine::json::Json eventContextProperties = engine::json::Json::object();

  engine::json::Json ToJson() const;
};

// One deck card of "mission_finish": written with `Power` always carrying a
// decimal point (1250.0), as the dashboards parse it.
struct GearDataCardCollectionJson {
  int32_t Rarity = 0;
  int32_t Rank = 0;
  int32_t Level = 0;
  double Power = 0;

  engine::json::Json ToJson() const;
};
