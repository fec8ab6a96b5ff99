/*
 * Finds the client behind a chain of proxies by walking the forwarded list from its right end for
 * as long as the address in hand is a trusted one. Trust is a comparison of text, so the
 * configured proxies must be spelled as NormalAddress writes them.
 */
#include "gameserver/http/ClientAddress.h"

#include <boost/asio/ip/address.hpp>

#include <algorithm>

namespace gameserver {
namespace {

bool IsTrusted(const std::string& address, const std::vector<std::string>& trusted) {
  return std::find(trusted.begin(), trusted.end(), address) != trusted.end();
}

std::string_view Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::string NormalAddress(std::string_view text) {
  boost::system::error_code ec;
  auto address = boost::asio::ip::make_address(std::string(text), ec);
  if (ec) return {};
  if (address.is_v6() && address.to_v6().is_v4_mapped())
    return boost::asio::ip::make_address_v4(boost::asio::ip::v4_mapped, address.to_v6()).to_string();
  return address.to_string();
}

std::string ClientAddress(const std::string& peer, std::string_view forwardedFor,
                          const std::vector<std::string>& trustedProxies) {
  std::string client = peer;
  // With peer P and proxy B trusted and the list "X, A, B", the walk goes from P to B to A and
  // stops there, so X is never looked at. If the list runs out first, the last trusted address is
  // the client.
  while (IsTrusted(client, trustedProxies) && !forwardedFor.empty()) {
    const size_t comma = forwardedFor.rfind(',');
    const std::string_view hop = Trimmed(forwardedFor.substr(comma == std::string_view::npos ? 0 : comma + 1));
    forwardedFor = forwardedFor.substr(0, comma == std::string_view::npos ? 0 : comma);
    std::string named = NormalAddress(hop);
    // A trusted proxy that wrote something other than an address is the last one known.
    if (named.empty()) break;
    client = std::move(named);
  }
  return client;
}

}  // namespace gameserver
