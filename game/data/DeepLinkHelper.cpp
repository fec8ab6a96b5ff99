/*
 * Cuts a link's query at each "&" and each piece at its first "=", filling the caller's three
 * outputs as it goes. A malformed piece found late therefore has to clear what earlier pieces set.
 */
#include "game/data/DeepLinkHelper.h"

namespace DeepLinkHelper {

bool TryParseUrl(std::string_view url, std::string& verificationKey, std::optional<CairnEnvironmentType>& environment,
                 std::string& variant) {
  verificationKey.clear();
  environment.reset();
  variant.clear();
  const size_t query = url.find('?');
  bool malformed = query == std::string_view::npos;
  std::string_view rest = malformed ? std::string_view() : url.substr(query + 1);
  while (!malformed) {
    const size_t end = rest.find('&');
    const std::string_view piece = rest.substr(0, end);
    const size_t equals = piece.find('=');
    if (equals == std::string_view::npos) {
      malformed = true;
      break;
    }
    const std::string_view name = piece.substr(0, equals);
    const std::string_view value = piece.substr(equals + 1);
    // Values are copied as written, without percent-decoding, and a repeated name keeps its last
    // value.
    if (name == "key") verificationKey = value;
    else if (name == "environment") environment = engine::json::EnumFromString<CairnEnvironmentType>(value, true);
    else if (name == "variant") variant = value;
    if (end == std::string_view::npos) break;
    // After a trailing "&" the rest is empty, and that empty piece counts as malformed.
    rest = rest.substr(end + 1);
  }
  if (malformed) {
    verificationKey.clear();
    environment.reset();
    variant.clear();
    return false;
  }
  return !verificationKey.empty() && environment.has_value();
}

}  // namespace DeepLinkHelper
