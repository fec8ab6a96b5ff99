#pragma once
// One HTTP request as the network layer hands it over, and the answer it sends
// back. Nothing here knows sockets, so the whole request handling can be driven
// in-process (tests, fuzzing) through `HttpApi::Handle`.
#include <string>
#include <utility>
#include <vector>

namespace gameserver {

struct HttpRequest {
  std::string method;  // "GET", "POST"…
  std::string target;  // as sent: the path, then "?" and the query, still percent-encoded
  std::vector<std::pair<std::string, std::string>> headers;  // in arrival order, names as sent
  std::string body;
  std::string remoteAddress;

  // The first header of that name, compared without regard to case; empty when absent.
  std::string Header(std::string_view name) const;
};

struct HttpResponse {
  int status = 200;
  std::string body;  // always JSON
};

}  // namespace gameserver
