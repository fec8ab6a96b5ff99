/*
 * Looks up a request's header by linear scan, returning a copy.
 */
#include "gameserver/http/HttpMessage.h"

#include "engine/text/Parse.h"

namespace gameserver {

std::string HttpRequest::Header(std::string_view name) const {
  for (const auto& [key, value] : headers)
    if (engine::Strings::EqualsIgnoreCase(key, name)) return value;
  // A header sent empty looks the same.
  return {};
}

}  // namespace gameserver
