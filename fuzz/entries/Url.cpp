#include <arpa/inet.h>
#include <curl/curl.h>

#include <memory>
#include <string>

#include "engine/net/WebRequest.h"
#include "engine/text/Parse.h"
#include "fuzz/entries/EntryList.h"

namespace fuzz {

namespace {

// The host libcurl would connect to for `url`; none when it refuses the URL.
std::optional<std::string> ConnectHost(const std::string& url) {
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl_url(), curl_url_cleanup);
  if (curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return std::nullopt;
  char* host = nullptr;
  if (curl_url_get(handle.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK) return std::nullopt;
  std::string text = host;
  curl_free(host);
  return text;
}

bool IsLoopbackHost(std::string host) {
  if (engine::Strings::EqualsIgnoreCase(host, "localhost")) return true;
  unsigned char address[16];
  if (inet_pton(AF_INET, host.c_str(), address) == 1) return address[0] == 127;
  if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
    host = host.substr(1, host.size() - 2);
    static const unsigned char kLoopback6[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    return inet_pton(AF_INET6, host.c_str(), address) == 1 && std::equal(address, address + 16, kLoopback6);
  }
  return false;
}

}  // namespace

// The input: what follows "http://" in an address that would be fetched in
// plain HTTP only if it names this machine. What the rule lets through must
// be a host on this machine in libcurl's own reading (which stops at a NUL).
void Url(std::string_view input) {
  if (!engine::IsLoopbackOrigin(input)) return;
  const std::string url = "http://" + std::string(input.substr(0, input.find('\0')));
  auto host = ConnectHost(url);
  if (host && !IsLoopbackHost(*host)) Fail("plain HTTP allowed to a remote host: " + *host);
}

}  // namespace fuzz
