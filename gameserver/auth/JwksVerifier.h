#pragma once
// Identity tokens of providers that sign with published keys (Apple's identity
// token, Google's ID token): RS256 JWTs checked against the provider's JWKS,
// with the issuer, our audience and the expiry. Keys are fetched on first use,
// kept for the provider's keys lifetime, and fetched again early (at most once a
// minute) when a token names a key id not yet seen, since providers rotate keys.
// A failed fetch keeps the keys already held. Providers not configured here go
// to `others`.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "gameserver/auth/ProviderVerifier.h"
#include "gameserver/config/Settings.h"

namespace gameserver {

class JwksVerifier final : public ProviderVerifier {
 public:
  using Clock = std::function<int64_t()>;  // Unix seconds
  JwksVerifier(const std::map<std::string, IdentityProvider>& providers, std::unique_ptr<ProviderVerifier> others,
               Clock now);
  ~JwksVerifier() override;

  // The token's "sub", or nothing: a bad signature, a key not published, an
  // algorithm other than RS256 (never "none"), another issuer or audience, or an
  // expired token are all refused alike.
  std::optional<std::string> Verify(const std::string& provider, const std::string& credential) const override;

 private:
  struct Provider;
  std::map<std::string, std::unique_ptr<Provider>> providers_;
  std::unique_ptr<ProviderVerifier> others_;
  Clock now_;
};

// The public keys of a JWKS document as PEM, by key id; RSA signing keys only.
// Throws std::runtime_error on a document that is not a JWKS.
std::map<std::string, std::string> ReadJwks(const std::string& text);

}  // namespace gameserver
