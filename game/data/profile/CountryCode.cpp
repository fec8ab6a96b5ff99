/*
 * Converts between country codes and their names. One macro list makes both the enum and the name
 * table, so a code's value is its index in the table: NONE is 0, AF is 1.
 */
#include "game/data/profile/CountryCode.h"

#include <array>

#include "engine/json/Json.h"

namespace {

constexpr std::array<std::string_view, kCountryCodeCount> kNames = {
#define BRASSMOOR_COUNTRY_CODE_NAME(name) #name,
    BRASSMOOR_COUNTRY_CODES(BRASSMOOR_COUNTRY_CODE_NAME)
#undef BRASSMOOR_COUNTRY_CODE_NAME
};

}  // namespace

std::string_view CountryCodeName(CountryCode code) {
  // A negative value turns into a huge size_t, so the single upper check covers both ends.
  auto index = static_cast<size_t>(code);
  return index < kNames.size() ? kNames[index] : std::string_view{};
}

std::optional<CountryCode> CountryCodeFromName(std::string_view name, bool ignoreCase) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (engine::json::NamesEqual(kNames[i], name, ignoreCase)) return static_cast<CountryCode>(i);
  return std::nullopt;
}
