#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/Exceptions.h"
#include "engine/time/DateTime.h"
#include "fuzz/entries/EntryList.h"
#include "game/server/transport/Base64.h"
#include "game/server/transport/Session.h"

namespace fuzz {

namespace {

// A JWT around `claims`: base64url without padding; header and signature are
// never read by the client.
std::string Jwt(std::string_view claims) {
  std::string payload = Cairn::Base64::Encode(claims);
  while (!payload.empty() && payload.back() == '=') payload.pop_back();
  std::replace(payload.begin(), payload.end(), '+', '-');
  std::replace(payload.begin(), payload.end(), '/', '_');
  return "e30." + payload + ".c2ln";
}

void ReadSession(std::string authToken, std::optional<std::string> refreshToken) {
  try {
    Cairn::Session session(std::move(authToken), std::move(refreshToken), false);
    (void)session.IsExpired();
    (void)session.IsRefreshExpired();
    for (auto at : {engine::DateTime::MinValue(), engine::DateTime::MaxValue()}) {
      (void)session.HasExpired(at);
      (void)session.HasRefreshExpired(at);
    }
    (void)session.ToString();
  } catch (const engine::FormatException&) {
  }
}

}  // namespace

// First byte: bit 0 wraps the texts as token claims, bit 1 gives a refresh
// token; then the auth token (or claims) up to a NUL, the refresh token after.
void Token(std::string_view input) {
  Bytes bytes(input);
  const auto mode = bytes.Take<uint8_t>();
  const std::string_view auth = bytes.TakeText();
  const std::string_view refresh = bytes.Rest();

  // Base64 of any bytes reads back as those bytes; any text decodes or is refused.
  const std::string encoded = Cairn::Base64::Encode(auth);
  if (Cairn::Base64::Decode(encoded) != auth) Fail("Base64 does not read back what it wrote");
  (void)Cairn::Base64::Decode(auth);

  const bool wrap = (mode & 1) != 0;
  std::optional<std::string> refreshToken;
  if ((mode & 2) != 0) refreshToken = wrap ? Jwt(refresh) : std::string(refresh);
  ReadSession(wrap ? Jwt(auth) : std::string(auth), std::move(refreshToken));
}

}  // namespace fuzz
