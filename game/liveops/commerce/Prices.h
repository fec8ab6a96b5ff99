#pragma once
// The price of a live offer: a store product, rewarded videos, an amount of
// one of the host's currencies, or nothing. A document names the kind by its
// "type" member ("IAP", "REWARD_VIDEO", "VIRTUAL_CURRENCY", "FREE").
#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include "engine/json/Json.h"

class IPrice {
 public:
  virtual ~IPrice() = default;
  std::string type;
  virtual bool IsValid() const = 0;
  virtual std::string ToString() const = 0;
  // Fills the kind's members from a document's object, the next value of `in`.
  virtual void ReadMembers(engine::json::TextReader& in, const engine::json::ReadOptions& options,
                           engine::json::ReadResult& result, const engine::json::Path& path) = 0;
  // Its members as the transactions file writes them, "type" last.
  virtual engine::json::Json ToJson() const = 0;

  // A new price of the kind `type` names, exactly; null for any other text.
  static std::shared_ptr<IPrice> OfType(std::string_view type);
};

// A kind reads its members by its own field list.
template <class Kind>
class PriceKind : public IPrice {
 public:
  void ReadMembers(engine::json::TextReader& in, const engine::json::ReadOptions& options,
                   engine::json::ReadResult& result, const engine::json::Path& path) override {
    engine::json::Codec<Kind>::Read(in, static_cast<Kind&>(*this), options, result, path);
  }
  engine::json::Json ToJson() const override { return engine::json::ToJson(static_cast<const Kind&>(*this)); }
};

class RealCurrencyPrice : public PriceKind<RealCurrencyPrice> {
 public:
  std::string productId;
  bool IsValid() const override { return !productId.empty(); }
  std::string ToString() const override { return "RealCurrency: " + productId; }
  static constexpr auto Fields() {
    return std::tuple{engine::json::Field("productId", &RealCurrencyPrice::productId),
                      engine::json::Field("type", &RealCurrencyPrice::type)};
  }
};

class VirtualCurrencyPrice : public PriceKind<VirtualCurrencyPrice> {
 public:
  std::string currencyType;
  int32_t amount = 0;
  bool IsValid() const override { return !currencyType.empty() && amount > 0; }
  std::string ToString() const override;
  static constexpr auto Fields() {
    return std::tuple{engine::json::Field("currencyType", &VirtualCurrencyPrice::currencyType),
                      engine::json::Field("amount", &VirtualCurrencyPrice::amount),
                      engine::json::Field("type", &VirtualCurrencyPrice::type)};
  }
};

class RewardedVideoPrice : public PriceKind<RewardedVideoPrice> {
 public:
  int32_t amount = 0;  // videos to watch
  bool IsValid() const override { return amount > 0; }
  std::string ToString() const override;
  static constexpr auto Fields() {
    return std::tuple{engine::json::Field("amount", &RewardedVideoPrice::amount),
                      engine::json::Field("type", &RewardedVideoPrice::type)};
  }
};

class FreePrice : public PriceKind<FreePrice> {
 public:
  FreePrice() { type = "FREE"; }
  bool IsValid() const override { return true; }
  std::string ToString() const override { return "Free"; }
  static constexpr auto Fields() { return std::tuple{engine::json::Field("type", &FreePrice::type)}; }
};

// A price member of a document: the kind its "type" names (a null is none).
template <>
struct engine::json::Codec<std::shared_ptr<IPrice>> {
  static Json Write(const std::shared_ptr<IPrice>& value, const WriteOptions&) {
    return value ? value->ToJson() : Json(nullptr);
  }
  static bool Read(TextReader& in, std::shared_ptr<IPrice>& value, const ReadOptions& options, ReadResult& result,
                   const Path& path);
};
