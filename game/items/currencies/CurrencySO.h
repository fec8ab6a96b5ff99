#pragma once
// The definition of one currency. It holds no balance: every balance
// operation forwards to `Items::CurrencyService` by the definition's id.
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/event/Event.h"
#include "game/items/ItemSO.h"
#include "game/data/records/TransactionLocation.h"

// The ways the get-more flow offers to obtain a missing currency.
enum class GetMoreOption : int32_t { None = 0, Shop = 1, CompleteLevel = 2, CompleteQuest = 3, Convert = 4 };

template <>
struct engine::json::EnumNames<GetMoreOption> {
  static constexpr std::array values{std::pair{GetMoreOption::None, std::string_view("None")},
                                     std::pair{GetMoreOption::Shop, std::string_view("Shop")},
                                     std::pair{GetMoreOption::CompleteLevel, std::string_view("CompleteLevel")},
                                     std::pair{GetMoreOption::CompleteQuest, std::string_view("CompleteQuest")},
                                     std::pair{GetMoreOption::Convert, std::string_view("Convert")}};
};

class CurrencySO : public ItemSO {
 public:
  // The currency's inline sprite in rich text (" <sprite=N>").
  int32_t SpriteIndex = 0;
  std::vector<GetMoreOption> GetMoreOptions;
  std::string ID;

  Types Type() const override { return Types::Currency; }
  // The balance operations of `Items::CurrencyService` for this id; without a
  // registered service balances read 0 and nothing moves.
  double GetBalance() const override { return Amount(); }
  double Amount() const;
  double DisplayAmount() const;
  double PreviousAmount() const;
  bool HasBeenCollected() const;
  bool RanOut() const;
  // Null without a service.
  engine::Event<double>* onAmountChanged() const;
  void Add(double amount, TransactionLocation location = TransactionLocation::None) const;
  // Also flies the gained icons from the screen position.
  void Add(double amount, engine::Vector2 screenPosition,
           TransactionLocation location = TransactionLocation::None) const;
  bool Consume(double amount, TransactionLocation location = TransactionLocation::None) const;
  void Animate(int32_t burstAmount, engine::Vector2 screenPosition) const;
  void ResetRanOut() const;
  std::string GetPrice(double price, engine::Color purchasableColor, engine::Color notPurchasableColor,
                       bool withIcon = true) const;

  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple_cat(
        BaseFields(), std::tuple{Field("SpriteIndex", &CurrencySO::SpriteIndex),
                                 Field("GetMoreOptions", &CurrencySO::GetMoreOptions), Field("ID", &CurrencySO::ID)});
  }
};
