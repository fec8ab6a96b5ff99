#pragma once
// One operation of the API as data: method, path, authorisation, where the body
// comes from, and which request members fill the path and the query. The client
// turns a descriptor into a request line, headers and body; the endpoint table
// lists every operation once.
//
//   inline constexpr auto LinkFacebook =
//       Op<LinkFacebookRequest, Empty>("POST", "/v2/account/link/facebook", Auth::Bearer)
//           .WithBody(Member(&LinkFacebookRequest::Account))
//           .WithQuery(Key("sync", &LinkFacebookRequest::Sync));
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace Cairn {

enum class Auth {
  Basic,   // the server key: sign-in, e-mail code, refresh, echo and version
  Bearer,  // the current session's auth token; no session fails before sending
};

// The request of the operations that take none.
struct NoRequest {
  bool operator==(const NoRequest&) const = default;
  static constexpr auto Fields() { return std::tuple{}; }
};

// The body by method: the whole request for POST and PUT, none for GET and DELETE.
struct ByMethod {};
// No body whatever the method.
struct NoBody {};
// One member of the request is the body (null when that member is none).
template <class Req, class M>
struct BodyMember {
  M Req::*member;
};
template <class Req, class M>
constexpr BodyMember<Req, M> Member(M Req::*member) {
  return {member};
}

// A query piece "key=value&" from a request member: a plain number always, an
// optional only with a value, a text only when not none, a list once per element.
template <class Req, class M>
struct QueryKey {
  std::string_view key;
  M Req::*member;
};
template <class Req, class M>
constexpr QueryKey<Req, M> Key(std::string_view key, M Req::*member) {
  return {key, member};
}

// "{name}" in the path replaced by an escaped text member, which must not be none.
template <class Req>
struct PathKey {
  std::string_view placeholder;
  std::optional<std::string> Req::*member;
};
template <class Req>
constexpr PathKey<Req> Param(std::string_view placeholder, std::optional<std::string> Req::*member) {
  return {placeholder, member};
}

template <class Req, class Resp, class Body = ByMethod, class Query = std::tuple<>, class Path = std::tuple<>>
struct Endpoint {
  using Request = Req;
  using Response = Resp;

  std::string_view method;
  std::string_view path;
  Auth auth;
  Body body{};
  Query query{};
  Path pathKeys{};

  template <class B>
  constexpr Endpoint<Req, Resp, B, Query, Path> WithBody(B b) const {
    return {method, path, auth, b, query, pathKeys};
  }
  template <class... K>
  constexpr Endpoint<Req, Resp, Body, std::tuple<K...>, Path> WithQuery(K... keys) const {
    return {method, path, auth, body, {keys...}, pathKeys};
  }
  template <class... K>
  constexpr Endpoint<Req, Resp, Body, Query, std::tuple<K...>> WithPath(K... keys) const {
    return {method, path, auth, body, query, {keys...}};
  }
};

template <class Req, class Resp>
constexpr Endpoint<Req, Resp> Op(std::string_view method, std::string_view path, Auth auth) {
  return {method, path, auth};
}

}  // namespace Cairn
