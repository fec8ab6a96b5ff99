#include <netdb.h>
#include <netinet/in.h>
#include <curl/curl.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/net/WebRequest.h"
#include "engine/text/Parse.h"
#include "fuzz/entries/EntryList.h"

namespace fuzz {

namespace {

// The host libcurl would connect to for `url`; none when it refuses the URL.
std::optional<std::string> ConnectHost(const std::string& url) {
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl_url(), curl_url_cleanup);
  char* host = nullptr;
  if (curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
      curl_url_get(handle.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK)
    return std::nullopt;
  std::string text = host;
  curl_free(host);
  return text;
}

// Whether the system's resolver, asked without DNS, puts `host` on this machine
// only. libcurl answers "localhost" itself with loopback addresses; any other
// name would go to DNS, so it counts as remote.
bool ResolvesToLoopback(std::string host) {
  if (engine::Strings::EqualsIgnoreCase(host, "localhost")) return true;
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  addrinfo hints{};
  hints.ai_flags = AI_NUMERICHOST;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0) return false;
  bool loopback = found != nullptr;
  for (const addrinfo* a = found; a; a = a->ai_next) {
    if (a->ai_family == AF_INET) {
      loopback &= (ntohl(reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr.s_addr) >> 24) == 127;
    } else {
      const auto* v6 = reinterpret_cast<const sockaddr_in6*>(a->ai_addr);
      loopback &= a->ai_family == AF_INET6 && IN6_IS_ADDR_LOOPBACK(&v6->sin6_addr);
    }
  }
  freeaddrinfo(found);
  return loopback;
}

}  // namespace

// The input: what follows "http://" in an address that would be fetched in
// plain HTTP only if it names this machine. What the rule lets through must
// reach this machine in libcurl's own reading (which stops at a NUL).
void Url(std::string_view input) {
  if (!engine::IsLoopbackOrigin(input)) return;
  const std::string url = "http://" + std::string(input.substr(0, input.find('\0')));
  auto host = ConnectHost(url);
  if (host && !ResolvesToLoopback(*host)) Fail("plain HTTP allowed to a remote host: " + *host);
}

}  // namespace fuzz
