#pragma once
// Reads the verification links testers open on a device:
//   brassmoor://verify?key=<key>&environment=<Local|Dev|Staging|Prod>&variant=<variant>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/json/Json.h"

enum class CairnEnvironmentType : int32_t { Local = 0, Dev = 1, Staging = 2, Prod = 3 };

template <>
struct engine::json::EnumNames<CairnEnvironmentType> {
  using E = CairnEnvironmentType;
  static constexpr std::array<std::pair<E, std::string_view>, 4> values{
      {{E::Local, "Local"}, {E::Dev, "Dev"}, {E::Staging, "Staging"}, {E::Prod, "Prod"}}};
};

namespace DeepLinkHelper {

// The query's "key", "environment" (a type's name, in any case; any other
// text leaves it unset) and "variant"; other names are ignored. True when
// the key is non-empty and an environment was read. A link without a query,
// or with a piece that has no "=", gives false with all three unset.
bool TryParseUrl(std::string_view url, std::string& verificationKey, std::optional<CairnEnvironmentType>& environment,
                 std::string& variant);

}  // namespace DeepLinkHelper
