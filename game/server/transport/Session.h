#pragma once
// A session made from the JWT auth token and the refresh token the server gave
// at sign-in. Only the claims are read ("exp" and "uid"); the signature is the
// server's business. A session never changes once made: the client replaces it
// whole.
#include <memory>
#include <string_view>

#include "game/server/transport/ISession.h"

namespace Cairn {

class Session final : public ISession {
 public:
  static const engine::DateTime Epoch;

  // Throws engine::FormatException when a token is not a JWT with "exp" and "uid"
  // claims (the refresh token needs "exp" only, and only when given).
  Session(std::string authToken, std::optional<std::string> refreshToken, bool created);

  // None for no token or the empty text; otherwise a session not created now.
  // Throws like the constructor for a token that cannot be read.
  static std::shared_ptr<Session> Restore(const std::optional<std::string>& authToken,
                                          const std::optional<std::string>& refreshToken = std::nullopt);
  // The JSON text of a JWT's payload. Throws engine::FormatException.
  static std::string JwtUnpack(std::string_view jwt);

  const std::string& AuthToken() const override { return authToken_; }
  bool Created() const override { return created_; }
  int64_t CreateTime() const override { return createTime_; }
  int64_t ExpireTime() const override { return expireTime_; }
  bool IsExpired() const override;
  bool IsRefreshExpired() const override;
  int64_t RefreshExpireTime() const override { return refreshExpireTime_; }
  const std::optional<std::string>& RefreshToken() const override { return refreshToken_; }
  const tsl::ordered_map<std::string, std::string>& Vars() const override { return vars_; }
  const std::string& UserId() const override { return userId_; }
  bool HasExpired(engine::DateTime offset) const override;
  bool HasRefreshExpired(engine::DateTime offset) const override;

  // The tokens are always shown redacted.
  std::string ToString() const;

 private:
  void Update(std::string authToken, std::optional<std::string> refreshToken);

  std::string authToken_;
  std::optional<std::string> refreshToken_;
  bool created_;
  int64_t createTime_;
  int64_t expireTime_ = 0;
  int64_t refreshExpireTime_ = 0;
  std::string userId_;
  tsl::ordered_map<std::string, std::string> vars_;
};

}  // namespace Cairn
