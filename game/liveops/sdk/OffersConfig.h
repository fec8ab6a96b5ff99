#pragma once
// The offers document the live-ops service sends (and the build ships as its
// default): items, features with their prices, rewards, visuals and
// conditions, campaigns, the remote-configuration assignment and the
// non-consumable product map. Member names match whatever their letter case
// (an exact match wins); a record's kind comes from its exact "type" member.
// One record that does not read refuses the whole document: a client then
// falls back to the last document that read, never to half of one.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/json/Json.h"
#include "engine/time/DateTime.h"
#include "game/liveops/commerce/Prices.h"
#include "game/liveops/features/Reward.h"
#include "game/sdk/OrvaneConfig.h"

template <>
struct engine::json::EnumNames<engine::DayOfWeek> {
  static constexpr std::array<std::pair<engine::DayOfWeek, std::string_view>, 7> values{{
      {engine::DayOfWeek::Sunday, "Sunday"},
      {engine::DayOfWeek::Monday, "Monday"},
      {engine::DayOfWeek::Tuesday, "Tuesday"},
      {engine::DayOfWeek::Wednesday, "Wednesday"},
      {engine::DayOfWeek::Thursday, "Thursday"},
      {engine::DayOfWeek::Friday, "Friday"},
      {engine::DayOfWeek::Saturday, "Saturday"},
  }};
};

// A time of day as a document writes it, "hh:mm:ss" (or "hh:mm").
struct TimeOfDay {
  engine::TimeSpan value;
  static std::optional<TimeOfDay> Parse(std::string_view text);
};

enum class ActiveTimeType { Absolute = 0, Relative = 1 };
template <>
struct engine::json::EnumNames<ActiveTimeType> {
  static constexpr std::array<std::pair<ActiveTimeType, std::string_view>, 2> values{{
      {ActiveTimeType::Absolute, "Absolute"},
      {ActiveTimeType::Relative, "Relative"},
  }};
};

// A time-of-day member.
template <>
struct engine::json::Codec<TimeOfDay> {
  static Json Write(const TimeOfDay& value, const WriteOptions&);
  static bool Read(const Json& in, TimeOfDay& value, const ReadOptions& options, ReadResult& result,
                   const Path& path);
};

struct ActiveTimeConfig {
  ActiveTimeType type = ActiveTimeType::Absolute;
  TimeOfDay from;
  int32_t duration = 0;  // minutes
  TimeOfDay to;
  static constexpr auto Fields() {
    return std::tuple{engine::json::Field("type", &ActiveTimeConfig::type),
                      engine::json::Field("from", &ActiveTimeConfig::from),
                      engine::json::Field("duration", &ActiveTimeConfig::duration),
                      engine::json::Field("to", &ActiveTimeConfig::to)};
  }
};

// The conditions of a feature, a campaign or a shop product, as written.
struct Conditions {
  int32_t capping = 999;  // 999: no cap
  int32_t frequency = 0;
  int32_t cooldownAfterPurchaseInHours = 0;
  engine::DateTime startDate;  // the smallest date-time: none
  engine::DateTime endDate;
  std::optional<ActiveTimeConfig> activeTime;
  std::optional<std::vector<engine::DayOfWeek>> day;
  std::vector<std::string> tags;
  int32_t purchaseLimit = 0;
  static constexpr auto Fields() {
    return std::tuple{engine::json::Field("capping", &Conditions::capping),
                      engine::json::Field("frequency", &Conditions::frequency),
                      engine::json::Field("cooldownAfterPurchaseInHours", &Conditions::cooldownAfterPurchaseInHours),
                      engine::json::Field("startDate", &Conditions::startDate),
                      engine::json::Field("endDate", &Conditions::endDate),
                      engine::json::Field("activeTime", &Conditions::activeTime),
                      engine::json::Field("day", &Conditions::day),
                      engine::json::Field("tags", &Conditions::tags),
                      engine::json::Field("purchaseLimit", &Conditions::purchaseLimit)};
  }
};

// The presentation members of a feature.
struct FeatureVisual {
  bool showCountdown = false;
  std::string badgeIcon;
  bool displayMenuBadge = false;
  std::string offerImage;
  std::string title;
  bool showBadgeCountdown = false;
  std::vector<std::string> highlightTexts;

  // The value of the entry "key:value" whose key, lower-cased and trimmed of
  // spaces, is `key` lower-cased and trimmed; empty when none. The table is
  // built at the first call; an entry without exactly one ':' is skipped with
  // a warning, and of two entries of one key the first is kept (warned).
  std::string GetHighlightTextByKey(std::string_view key);

 private:
  std::optional<std::map<std::string, std::string>> _highlightsByKey;
};

// A feature record; its kind is chosen by its "type".
class ServerFeature {
 public:
  virtual ~ServerFeature() = default;

  std::string id;
  std::string name;
  std::string techName;
  std::vector<std::string> triggers;
  int32_t multiplier = 1;
  std::string campaign;
  bool showCountdown = false;
  std::string badgeIcon;
  bool displayMenuBadge = false;
  std::string offerImage;
  std::string title;
  bool showBadgeCountdown = false;
  std::vector<std::string> highlightTexts;
  std::optional<Conditions> offerConditions;  // none: the feature gets no condition at all
  std::string type;  // "1PO", "2PO", "3PO", "NPO", "SPIN", "SPIN_SET"

  FeatureVisual Visual() const;

  // Fills the kind's members from a document's object, the next value of `in`.
  virtual void ReadMembers(engine::json::TextReader& in, const engine::json::ReadOptions& options,
                           engine::json::ReadResult& result, const engine::json::Path& path) = 0;
  // The record as a document writes it (a campaign keeps the chained offers
  // in progress in this form).
  virtual engine::json::Json ToJson() const = 0;
  // A new record of the kind `type` names, exactly; null for any other text.
  static std::shared_ptr<ServerFeature> OfType(std::string_view type);

 protected:
  template <class Kind>
  static constexpr auto CommonFields() {
    using engine::json::Field;
    return std::tuple{Field("id", &Kind::id), Field("name", &Kind::name), Field("techName", &Kind::techName),
                      Field("triggers", &Kind::triggers), Field("multiplier", &Kind::multiplier),
                      Field("campaign", &Kind::campaign), Field("showCountdown", &Kind::showCountdown),
                      Field("badgeIcon", &Kind::badgeIcon), Field("displayMenuBadge", &Kind::displayMenuBadge),
                      Field("offerImage", &Kind::offerImage), Field("title", &Kind::title),
                      Field("showBadgeCountdown", &Kind::showBadgeCountdown),
                      Field("highlightTexts", &Kind::highlightTexts),
                      Field("offerConditions", &Kind::offerConditions), Field("type", &Kind::type)};
  }
};

template <class Kind>
class ServerFeatureKind : public ServerFeature {
 public:
  void ReadMembers(engine::json::TextReader& in, const engine::json::ReadOptions& options,
                   engine::json::ReadResult& result, const engine::json::Path& path) override {
    engine::json::Codec<Kind>::Read(in, static_cast<Kind&>(*this), options, result, path);
  }
  engine::json::Json ToJson() const override { return engine::json::ToJson(static_cast<const Kind&>(*this)); }
};

// A feature member of a document: the kind its "type" names (a null is none).
template <>
struct engine::json::Codec<std::shared_ptr<ServerFeature>> {
  static Json Write(const std::shared_ptr<ServerFeature>& value, const WriteOptions&) {
    return value ? value->ToJson() : Json(nullptr);
  }
  static bool Read(TextReader& in, std::shared_ptr<ServerFeature>& value, const ReadOptions& options,
                   ReadResult& result, const Path& path);
};

// "1PO": one offer.
class ServerOffer : public ServerFeatureKind<ServerOffer> {
 public:
  Offers::Reward reward;
  std::vector<std::string> tags;
  std::shared_ptr<IPrice> price;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple_cat(CommonFields<ServerOffer>(),
                          std::tuple{Field("reward", &ServerOffer::reward), Field("tags", &ServerOffer::tags),
                                     Field("price", &ServerOffer::price)});
  }
};

// "2PO", "3PO", "NPO": a set of offers, chained or not.
class ServerNPO : public ServerFeatureKind<ServerNPO> {
 public:
  std::vector<std::shared_ptr<ServerFeature>> Features;
  bool onePurchaseOnly = false;
  bool isChained = false;
  bool isEndless = false;
  std::shared_ptr<IPrice> buyAllPrice;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple_cat(CommonFields<ServerNPO>(),
                          std::tuple{Field("Features", &ServerNPO::Features),
                                     Field("onePurchaseOnly", &ServerNPO::onePurchaseOnly),
                                     Field("isChained", &ServerNPO::isChained),
                                     Field("isEndless", &ServerNPO::isEndless),
                                     Field("buyAllPrice", &ServerNPO::buyAllPrice)});
  }
};

enum class SpinType { SPIN_FIRST = 0, PAY_FIRST = 1 };
template <>
struct engine::json::EnumNames<SpinType> {
  static constexpr std::array<std::pair<SpinType, std::string_view>, 2> values{{
      {SpinType::SPIN_FIRST, "SPIN_FIRST"},
      {SpinType::PAY_FIRST, "PAY_FIRST"},
  }};
};

// "SPIN": a wheel.
class ServerSpin : public ServerFeatureKind<ServerSpin> {
 public:
  std::vector<int32_t> probabilities;
  std::vector<Offers::Reward> rewards;
  SpinType spinType = SpinType::SPIN_FIRST;
  std::shared_ptr<IPrice> spinPrice;
  std::shared_ptr<IPrice> rerollPrice;
  int32_t rerollLimit = 0;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple_cat(CommonFields<ServerSpin>(),
                          std::tuple{Field("probabilities", &ServerSpin::probabilities),
                                     Field("rewards", &ServerSpin::rewards), Field("spinType", &ServerSpin::spinType),
                                     Field("spinPrice", &ServerSpin::spinPrice),
                                     Field("rerollPrice", &ServerSpin::rerollPrice),
                                     Field("rerollLimit", &ServerSpin::rerollLimit)});
  }
};

// A wheel member of a set: only "SPIN" records.
template <>
struct engine::json::Codec<std::shared_ptr<ServerSpin>> {
  static Json Write(const std::shared_ptr<ServerSpin>& value, const WriteOptions&) {
    return value ? value->ToJson() : Json(nullptr);
  }
  static bool Read(TextReader& in, std::shared_ptr<ServerSpin>& value, const ReadOptions& options,
                   ReadResult& result, const Path& path);
};

// "SPIN_SET": a set of wheels.
class ServerSpinSet : public ServerFeatureKind<ServerSpinSet> {
 public:
  std::vector<std::shared_ptr<ServerSpin>> Features;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple_cat(CommonFields<ServerSpinSet>(), std::tuple{Field("Features", &ServerSpinSet::Features)});
  }
};

struct ServerCampaign {
  std::optional<Conditions> campaignConditions;
  std::string id;
  std::string name;  // what features name in their "campaign"
  std::vector<std::string> offerIds;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple{Field("campaignConditions", &ServerCampaign::campaignConditions),
                      Field("id", &ServerCampaign::id), Field("name", &ServerCampaign::name),
                      Field("offerIds", &ServerCampaign::offerIds)};
  }
};

// Store products that grant items for good, by platform: product id -> item names.
struct NonConsumableProductToItems {
  std::map<std::string, std::vector<std::string>> ios;
  std::map<std::string, std::vector<std::string>> android;
  static constexpr auto Fields() {
    return std::tuple{engine::json::Field("ios", &NonConsumableProductToItems::ios),
                      engine::json::Field("android", &NonConsumableProductToItems::android)};
  }
};

struct FeaturesConfig {
  std::vector<std::shared_ptr<ServerFeature>> offers;
  std::vector<Offers::Item> items;
  Core::OrvaneConfig config{"", "", "", "", "", "", ""};
  std::vector<ServerCampaign> campaigns;
  NonConsumableProductToItems nonConsumableProductToItems;

  // The document of `text`, or none with the first reason in `error`.
  static std::optional<FeaturesConfig> Read(std::string_view text, std::string* error = nullptr);
};

// The asset holding the build-default offers document.
struct OffersConfigSO {
  std::string offersConfig;
  static constexpr auto Fields() { return std::tuple{engine::json::Field("offersConfig", &OffersConfigSO::offersConfig)}; }
};
