#pragma once
// Currency signs of the store's ISO 4217 codes, for price labels.
#include <string>
#include <string_view>

namespace CurrencyHelper {

// The sign of an upper-case code of the table ("EUR" -> "€"); any other text as it is.
std::string GetCurrencyCharacter(std::string_view isoCurrencyCode);

}  // namespace CurrencyHelper
