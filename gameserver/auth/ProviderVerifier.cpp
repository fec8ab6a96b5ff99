/*
 * Accepts a credential by its prefix alone and returns the rest: "test:42" gives "42", while a
 * bare "test:" is refused.
 */
#include "gameserver/auth/ProviderVerifier.h"

namespace gameserver {

std::optional<std::string> TestVerifier::Verify(const std::string&, const std::string& credential) const {
  constexpr std::string_view prefix = "test:";
  if (credential.size() <= prefix.size() || credential.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  return credential.substr(prefix.size());
}

}  // namespace gameserver
