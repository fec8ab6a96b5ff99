#pragma once
// Session and refresh tokens: HS256 JWTs carrying "uid" (the user id), "exp"
// (expiry, Unix seconds), "gen" (the account's token generation: raising it
// revokes every token issued before) and "typ" ("session" or "refresh", so a
// refresh token is never accepted where a session token is needed).
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace gameserver {

enum class TokenKind { Session, Refresh };

struct TokenClaims {
  std::string userId;
  int64_t expiresAt = 0;
  int64_t generation = 0;
  TokenKind kind = TokenKind::Session;
};

class TokenService {
 public:
  TokenService(std::string secret, int64_t sessionLifetimeSeconds, int64_t refreshLifetimeSeconds);

  std::string Issue(const std::string& userId, int64_t generation, TokenKind kind, int64_t now) const;
  // The claims of a token whose signature, algorithm, kind and expiry all check
  // out at `now`; nothing otherwise (the caller answers code 16).
  std::optional<TokenClaims> Verify(const std::string& token, TokenKind kind, int64_t now) const;

 private:
  // The claims of a token whose signature and algorithm check out, whatever its kind and expiry.
  std::optional<TokenClaims> Decode(const std::string& token) const;

  std::string secret_;
  int64_t sessionLifetime_;
  int64_t refreshLifetime_;
  // Tokens whose signature has been checked, by their text: a client sends the
  // same token on every call, and decoding and checking it again took as much
  // time as a short call's database work. Bounded: when full it starts over.
  mutable std::mutex checkedMutex_;
  mutable std::unordered_map<std::string, TokenClaims> checked_;
};

int64_t UnixNow();
int64_t UnixNowMicros();

}  // namespace gameserver
