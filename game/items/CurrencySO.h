#pragma once
// The definition of one currency. It holds no balance: every balance
// operation forwards to `Items::CurrencyService` by the definition's id.
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "game/items/ItemSO.h"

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

  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple_cat(
        BaseFields(), std::tuple{Field("SpriteIndex", &CurrencySO::SpriteIndex),
                                 Field("GetMoreOptions", &CurrencySO::GetMoreOptions), Field("ID", &CurrencySO::ID)});
  }
};
