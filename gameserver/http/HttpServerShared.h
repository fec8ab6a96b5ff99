#pragma once
// What the connections of one HttpServer share with it: its limits, the
// callbacks it was given and the budgets that every client holds a part of.
// Only the network side sees it (HttpServer.cpp and HttpConnection.cpp).
#include <algorithm>
#include <string>

#include "gameserver/http/AddressBudget.h"
#include "gameserver/http/HttpServer.h"

namespace gameserver {

struct HttpServerShared {
  HttpServerShared(HttpLimits limits, HttpServer::Dispatch dispatch, HttpServer::Vouch vouch, HttpServer::Spare spare)
      : limits(std::move(limits)), dispatch(std::move(dispatch)), vouch(std::move(vouch)), spare(std::move(spare)),
        connections(this->limits.maxConnections, Share(this->limits.maxConnections)),
        bodies(this->limits.bodyBytesInFlight, Share(this->limits.bodyBytesInFlight)),
        anonymousBodies(this->limits.anonymousBodyBytesInFlight, Share(this->limits.anonymousBodyBytesInFlight)),
        answers(this->limits.answerBytesInFlight, Share(this->limits.answerBytesInFlight)),
        headers(this->limits.headerBytesInFlight, Share(this->limits.headerBytesInFlight)) {}

  size_t Share(size_t total) const { return total / limits.addressShare; }
  // What `address` counts under in the budgets: a trusted proxy counts only against the whole.
  std::string BudgetKey(const std::string& address) const {
    const auto& trusted = limits.trustedProxies;
    return std::find(trusted.begin(), trusted.end(), address) != trusted.end() ? std::string() : address;
  }

  const HttpLimits limits;
  const HttpServer::Dispatch dispatch;
  const HttpServer::Vouch vouch;
  const HttpServer::Spare spare;
  AddressBudget connections;
  AddressBudget bodies;           // bytes reserved by the bodies in flight of requests with a session
  AddressBudget anonymousBodies;  // … of all other requests, and small ones of those when that is taken
  AddressBudget answers;          // bytes of the answers being sent
  AddressBudget headers;          // bytes of the headers being read
};

}  // namespace gameserver
