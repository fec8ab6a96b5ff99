#pragma once
// The client session: who the client is signed in as and whether its token has
// expired. Times are whole seconds since the Unix epoch, 64-bit.
#include <cstdint>
#include <optional>
#include <string>

#include <tsl/ordered_map.h>

#include "engine/time/DateTime.h"

namespace Cairn {

class ISession {
 public:
  virtual ~ISession() = default;
  virtual const std::string& AuthToken() const = 0;
  virtual bool Created() const = 0;
  virtual int64_t CreateTime() const = 0;
  virtual int64_t ExpireTime() const = 0;
  virtual bool IsExpired() const = 0;
  virtual bool IsRefreshExpired() const = 0;
  virtual int64_t RefreshExpireTime() const = 0;
  virtual const std::optional<std::string>& RefreshToken() const = 0;
  virtual const tsl::ordered_map<std::string, std::string>& Vars() const = 0;
  virtual const std::string& UserId() const = 0;
  // True when `offset` (UTC) is strictly later than the expiry instant.
  virtual bool HasExpired(engine::DateTime offset) const = 0;
  virtual bool HasRefreshExpired(engine::DateTime offset) const = 0;
};

}  // namespace Cairn
