/*
 * Turns the server's JWT pair into a session by decoding each token's middle segment, reading it
 * as JSON and keeping the claims it needs. The constructor does this work once through Update, and
 * the expiry checks then compare the stored seconds with a clock reading without parsing a token
 * again. A token that cannot be read throws during construction, so no half-filled session exists.
 * Expiry bounds the seconds it accepts, and the tick arithmetic in Later relies on that bound.
 */
#include "game/server/transport/Session.h"

#include <algorithm>

#include "engine/core/Exceptions.h"
#include "engine/text/Format.h"
#include "game/server/transport/Base64.h"
#include "game/server/transport/FreeFormJson.h"

namespace Cairn {

namespace {

// The division drops the fraction of a second: 10.9 seconds after the epoch gives 10.
int64_t UnixSeconds(engine::DateTime utc) {
  return (utc.Ticks() - engine::DateTime::UnixEpochTicks) / engine::TimeSpan::TicksPerSecond;
}

// Multiplying cannot overflow, because Expiry lets through only seconds that a DateTime can hold.
// With an expiry of 100, an offset at exactly 100 seconds gives false and one tick more gives
// true; comparing whole seconds would delay that to 101.
bool Later(engine::DateTime offset, int64_t unixSeconds) {
  // Compared in ticks: exactly the expiry second is not yet expired.
  return offset.Ticks() - engine::DateTime::UnixEpochTicks > unixSeconds * engine::TimeSpan::TicksPerSecond;
}

// `which` only names the token in the error text. Valid JSON that is not an object, such as a
// list, is refused here, so callers can look up members directly.
engine::json::Json Claims(std::string_view token, const char* which) {
  auto claims = FreeFormJson::Read(Session::JwtUnpack(token));
  if (!claims || !claims->is_object())
    throw engine::FormatException(std::string("The ") + which + " token's payload is not a JSON object.");
  return *claims;
}

int64_t Expiry(const engine::json::Json& claims, const char* which) {
  auto it = claims.find("exp");
  // A number written with a point, such as 100.0, reads as a double and is refused too.
  if (it == claims.end() || !(it->is_number_integer() || it->is_number_unsigned()))
    throw engine::FormatException(std::string("The ") + which + " token has no whole-number \"exp\" claim.");
  // Only seconds a DateTime can hold: expiry checks compare in ticks, and an
  // "exp" in milliseconds would overflow them.
  constexpr int64_t kFirst = -engine::DateTime::UnixEpochTicks / engine::TimeSpan::TicksPerSecond;
  constexpr int64_t kLast =
      (engine::DateTime::MaxTicks - engine::DateTime::UnixEpochTicks) / engine::TimeSpan::TicksPerSecond;
  int64_t seconds = 0;
  // The read is tested first, since the range tests mean nothing until `seconds` has been filled.
  if (!engine::json::detail::ReadInteger(*it, seconds) || seconds < kFirst || seconds > kLast)
    throw engine::FormatException(std::string("The ") + which + " token's \"exp\" claim is not a date.");
  return seconds;
}

}  // namespace

const engine::DateTime Session::Epoch(engine::DateTime::UnixEpochTicks, engine::DateTimeKind::Utc);

// The creation time comes from the local clock, not from a claim, and a restored session gets the
// time of its restoring.
Session::Session(std::string authToken, std::optional<std::string> refreshToken, bool created)
    : created_(created), createTime_(UnixSeconds(engine::DateTime::UtcNow())) {
  Update(std::move(authToken), std::move(refreshToken));
}

// Everything that can fail works on locals first, and the members are assigned only after both
// tokens have been read, so an exception leaves them as they were.
void Session::Update(std::string authToken, std::optional<std::string> refreshToken) {
  engine::json::Json claims = Claims(authToken, "auth");
  int64_t expireTime = Expiry(claims, "auth");
  auto uid = claims.find("uid");
  if (uid == claims.end() || uid->is_null()) throw engine::FormatException("The auth token has no \"uid\" claim.");
  std::string userId = uid->is_string() ? uid->get<std::string>() : engine::json::CompactText(*uid);
  int64_t refreshExpireTime = refreshExpireTime_;
  // Without a refresh token the stored expiry stays, which is 0 in a new session: IsRefreshExpired
  // then answers true for a clock past 1970.
  if (refreshToken && !refreshToken->empty()) refreshExpireTime = Expiry(Claims(*refreshToken, "refresh"), "refresh");

  authToken_ = std::move(authToken);
  refreshToken_ = std::move(refreshToken);
  expireTime_ = expireTime;
  userId_ = std::move(userId);
  refreshExpireTime_ = refreshExpireTime;
}

std::shared_ptr<Session> Session::Restore(const std::optional<std::string>& authToken,
                                          const std::optional<std::string>& refreshToken) {
  if (!authToken || authToken->empty()) return nullptr;
  return std::make_shared<Session>(*authToken, refreshToken, false);
}

// Takes what lies between the first two dots, so "a.b.c" yields b; with a single dot the rest of
// the text is the payload. The signature is not examined.
std::string Session::JwtUnpack(std::string_view jwt) {
  auto first = jwt.find('.');
  if (first == std::string_view::npos) throw engine::FormatException("The token is not a JWT: it has no payload.");
  auto second = jwt.find('.', first + 1);
  std::string payload(jwt.substr(first + 1, second == std::string_view::npos ? std::string_view::npos
                                                                              : second - first - 1));
  // base64url without padding, back to padded standard Base64.
  while (payload.size() % 4 != 0) payload += '=';
  std::replace(payload.begin(), payload.end(), '-', '+');
  std::replace(payload.begin(), payload.end(), '_', '/');
  auto decoded = Base64::Decode(payload);
  if (!decoded) throw engine::FormatException("The token's payload is not Base64.");
  return *decoded;
}

bool Session::HasExpired(engine::DateTime offset) const { return Later(offset, expireTime_); }
bool Session::HasRefreshExpired(engine::DateTime offset) const { return Later(offset, refreshExpireTime_); }
bool Session::IsExpired() const { return HasExpired(engine::DateTime::UtcNow()); }
bool Session::IsRefreshExpired() const { return HasRefreshExpired(engine::DateTime::UtcNow()); }

// A missing refresh token prints as empty text and a present one as a placeholder, so the output
// tells which it was without revealing it.
std::string Session::ToString() const {
  std::string vars = "{";
  for (const auto& [key, value] : vars_) vars += " '" + key + "': '" + value + "', ";
  vars += "}";
  return engine::Strings::Format(
      "Session(AuthToken='{0}', Created={1}, CreateTime={2}, ExpireTime={3}, RefreshToken={4}, "
      "RefreshExpireTime={5}, Variables={6}, UserId='{7}')",
      "<redacted>", created_, createTime_, expireTime_, refreshToken_ ? "<redacted>" : "", refreshExpireTime_, vars,
      userId_);
}

}  // namespace Cairn
