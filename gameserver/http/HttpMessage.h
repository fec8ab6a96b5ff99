#pragma once
// One HTTP request as the network layer hands it over, and the answer it sends
// back. Nothing here knows sockets, so the whole request handling can be driven
// in-process (tests, fuzzing) through `HttpApi::Handle`.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "gameserver/http/AddressBudget.h"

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

// An answer up to this size goes out at once nearly always and counts in no
// budget; a larger one waits in memory for its reader, counted in the budget
// of answers in flight.
inline constexpr size_t kSmallAnswerBytes = 16 * 1024;

struct HttpResponse {
  int status = 200;
  std::string body;  // always JSON
  // Room its handler took for it among the answers in flight before building
  // it (RequestContext::ReserveAnswer); the answer's size is counted there.
  BudgetHold room;
};

}  // namespace gameserver
