/*
 * Issues and checks the server's own HS256 tokens, which carry a user id, a generation, a kind and
 * an expiry. Verified tokens are remembered with their claims, so a repeated one skips the
 * signature check. Kind and expiry depend on the call and are therefore tested each time,
 * remembered or not.
 */
#include "gameserver/auth/TokenService.h"

#include <jwt.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace gameserver {
namespace {

struct JwtDeleter {
  void operator()(jwt_t* j) const { jwt_free(j); }
};
using JwtPtr = std::unique_ptr<jwt_t, JwtDeleter>;

constexpr size_t kMaxCheckedTokens = 10000;  // a few megabytes at most

// Issue writes this text and Decode matches against it, so changing it invalidates tokens already
// handed out.
const char* KindText(TokenKind kind) { return kind == TokenKind::Session ? "session" : "refresh"; }

}  // namespace

int64_t UnixNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

int64_t UnixNowMicros() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

TokenService::TokenService(std::string secret, int64_t sessionLifetimeSeconds, int64_t refreshLifetimeSeconds)
    : secret_(std::move(secret)), sessionLifetime_(sessionLifetimeSeconds), refreshLifetime_(refreshLifetimeSeconds) {}

std::string TokenService::Issue(const std::string& userId, int64_t generation, TokenKind kind, int64_t now) const {
  jwt_t* raw = nullptr;
  if (jwt_new(&raw) != 0) throw std::runtime_error("cannot create token");
  JwtPtr token(raw);
  int64_t lifetime = kind == TokenKind::Session ? sessionLifetime_ : refreshLifetime_;
  // Each of these calls returns 0 on success, so the chain stops at the first failure.
  if (jwt_add_grant(raw, "uid", userId.c_str()) || jwt_add_grant_int(raw, "exp", now + lifetime) ||
      jwt_add_grant_int(raw, "iat", now) || jwt_add_grant_int(raw, "gen", generation) ||
      jwt_add_grant(raw, "typ", KindText(kind)) ||
      jwt_set_alg(raw, JWT_ALG_HS256, reinterpret_cast<const unsigned char*>(secret_.data()),
                  static_cast<int>(secret_.size())))
    throw std::runtime_error("cannot fill token");
  char* text = jwt_encode_str(raw);
  if (!text) throw std::runtime_error("cannot sign token");
  std::string out(text);
  std::free(text);
  return out;
}

// The generation is handed back in the claims without being compared here.
std::optional<TokenClaims> TokenService::Verify(const std::string& token, TokenKind kind, int64_t now) const {
  if (token.empty() || token.size() > 4096) return std::nullopt;
  std::optional<TokenClaims> claims;
  {
    std::lock_guard lock(checkedMutex_);
    if (auto found = checked_.find(token); found != checked_.end()) claims = found->second;
  }
  // Decoding runs outside the lock, so a slow check does not hold up other threads. Two threads
  // may decode the same new token; emplace then keeps the first entry.
  if (!claims) {
    claims = Decode(token);
    if (!claims) return std::nullopt;
    std::lock_guard lock(checkedMutex_);
    // Emptying the whole cache only costs decoding again; no token becomes invalid by it.
    if (checked_.size() >= kMaxCheckedTokens) checked_.clear();
    checked_.emplace(token, *claims);
  }
  if (claims->kind != kind || now > claims->expiresAt) return std::nullopt;  // valid through the second "exp" names
  return claims;
}

std::optional<TokenClaims> TokenService::Decode(const std::string& token) const {
  jwt_t* raw = nullptr;
  if (jwt_decode(&raw, token.c_str(), reinterpret_cast<const unsigned char*>(secret_.data()),
                 static_cast<int>(secret_.size())) != 0)
    return std::nullopt;
  JwtPtr decoded(raw);
  // Only our own algorithm: never "none", never one chosen by the token.
  if (jwt_get_alg(raw) != JWT_ALG_HS256) return std::nullopt;
  const char* uid = jwt_get_grant(raw, "uid");
  const char* typ = jwt_get_grant(raw, "typ");
  if (!uid || !*uid || !typ) return std::nullopt;
  std::optional<TokenKind> kind;
  // A "typ" that matches neither kind leaves kind empty and the token is refused.
  for (TokenKind k : {TokenKind::Session, TokenKind::Refresh})
    if (std::strcmp(typ, KindText(k)) == 0) kind = k;
  if (!kind) return std::nullopt;
  // A missing number reads as 0 and is told from a real 0 only by errno, so errno must be cleared
  // first.
  errno = 0;
  long exp = jwt_get_grant_int(raw, "exp");
  if (errno != 0) return std::nullopt;
  long gen = jwt_get_grant_int(raw, "gen");
  if (errno != 0) return std::nullopt;
  return TokenClaims{uid, exp, gen, *kind};
}

}  // namespace gameserver
