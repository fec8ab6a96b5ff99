/*
 * Looks a code up in a fixed table by exact comparison, so "eur" or "CHF" comes back unchanged.
 */
#include "game/liveops/sdk/CurrencyHelper.h"

#include <array>
#include <utility>

namespace CurrencyHelper {

std::string GetCurrencyCharacter(std::string_view isoCurrencyCode) {
  // JPY and CNY share a sign, so a sign cannot be turned back into its code.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kSigns{{
      {"JPY", "¥"}, {"CNY", "¥"}, {"USD", "$"}, {"EUR", "€"}, {"RUB", "₽"}, {"KRW", "₩"},
      {"UAH", "₴"}, {"VND", "₫"}, {"GBP", "£"}, {"INR", "₹"}, {"TRY", "₺"}, {"BRL", "R$"},
  }};
  for (const auto& [code, sign] : kSigns)
    if (code == isoCurrencyCode) return std::string(sign);
  return std::string(isoCurrencyCode);
}

}  // namespace CurrencyHelper
