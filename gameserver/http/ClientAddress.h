#pragma once
// Which client a request comes from. A connection's peer is the client unless
// it is one of the proxies the settings trust; then the client is the address
// that proxy appended to X-Forwarded-For, read from the right past every
// trusted proxy, since everything further left came from the client itself
// and proves nothing. Without trusted proxies the header is never read: any
// client could name any address in it.
#include <string>
#include <string_view>
#include <vector>

namespace gameserver {

// The address as text, an IPv4 address mapped into IPv6 as its IPv4 form; empty when `text` is no address.
std::string NormalAddress(std::string_view text);

// `forwardedFor`: the values of every X-Forwarded-For header, in order, joined by commas.
std::string ClientAddress(const std::string& peer, std::string_view forwardedFor,
                          const std::vector<std::string>& trustedProxies);

}  // namespace gameserver
