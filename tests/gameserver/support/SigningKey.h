#pragma once
// An RSA key pair made by a test: its public half as a JWK (for a JWKS the
// test serves or writes), its private half signs RS256 tokens, as Apple and
// Google sign the identity tokens our server checks.
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

// OpenSSL's own header is kept out: it names a type UI, as the game names a namespace.
struct evp_pkey_st;

namespace gameserver::testing {

// Base64url without padding, as JWTs and JWKs write bytes.
std::string Base64Url(std::string_view bytes);

class SigningKey {
 public:
  explicit SigningKey(std::string kid);
  ~SigningKey();
  SigningKey(const SigningKey&) = delete;
  SigningKey& operator=(const SigningKey&) = delete;

  nlohmann::json Jwk() const;
  // An RS256 token of these claims, its header naming `kid` (this key's own by default).
  std::string Sign(const nlohmann::json& claims, const std::string& kid = "") const;

 private:
  std::string Member(const char* name) const;

  std::string kid_;
  evp_pkey_st* key_;
  std::string privatePem_;
};

}  // namespace gameserver::testing
