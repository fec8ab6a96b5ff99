#pragma once
// The parts of a call that come from the request record: the path with its
// placeholders filled, the query, and the body text. Each throws
// engine::ArgumentNullException, before anything is sent, when a value it needs
// is none.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/Exceptions.h"
#include "game/server/records/ApiJson.h"
#include "game/server/transport/Endpoint.h"

namespace Cairn::CallFrame {

// A URI data string: A-Z a-z 0-9 - . _ ~ pass, every other byte becomes "%XX"
// (upper-case hex), so "/", "?", "#", "%", "&", "=", "+" and spaces cannot
// change the path or the query. `alsoPlain` lists more characters to pass,
// where the place they go allows them (":" and "," in a query value).
std::string EscapeDataString(std::string_view text, std::string_view alsoPlain = {});

// The query text of one member, or none when the piece is left out.
inline std::optional<std::string> ParseForUrl(const std::optional<bool>& v) {
  if (!v) return std::nullopt;
  return *v ? "true" : "false";
}
inline std::optional<std::string> ParseForUrl(const std::optional<int32_t>& v) {
  if (!v) return std::nullopt;
  return std::to_string(*v);
}
inline std::optional<std::string> ParseForUrl(int32_t v) { return std::to_string(v); }
inline std::optional<std::string> ParseForUrl(const std::optional<std::string>& v) {
  if (!v) return std::nullopt;
  return EscapeDataString(*v);
}

inline void AppendPiece(std::string& query, std::string_view key, const std::optional<std::string>& value) {
  if (!value) return;
  query.append(key).append("=").append(*value).append("&");
}
template <class M>
void Append(std::string& query, std::string_view key, const M& member) {
  AppendPiece(query, key, ParseForUrl(member));
}
// A list repeats its key once per element; an empty list adds nothing.
inline void Append(std::string& query, std::string_view key, const std::optional<std::vector<std::string>>& list) {
  if (!list) return;
  for (const auto& item : *list) AppendPiece(query, key, EscapeDataString(item));
}

template <class Req>
const Req& Require(const std::optional<Req>& req) {
  if (!req) throw engine::ArgumentNullException("The request is none, and the call needs its members.");
  return *req;
}

template <class E>
std::string Path(const E& endpoint, const std::optional<typename E::Request>& req) {
  std::string path(endpoint.path);
  std::apply(
      [&](const auto&... key) {
        (
            [&] {
              const auto& value = Require(req).*(key.member);
              if (!value)
                throw engine::ArgumentNullException("The path member for " + std::string(key.placeholder) + " is none.");
              path.replace(path.find(key.placeholder), key.placeholder.size(), EscapeDataString(*value));
            }(),
            ...);
      },
      endpoint.pathKeys);
  return path;
}

template <class E>
std::string Query(const E& endpoint, const std::optional<typename E::Request>& req) {
  std::string query;
  std::apply([&](const auto&... key) { (Append(query, key.key, Require(req).*(key.member)), ...); },
             endpoint.query);
  return query;
}

template <class E>
std::optional<std::string> Body(const E& endpoint, const std::optional<typename E::Request>& req) {
  using Body = std::remove_cvref_t<decltype(endpoint.body)>;
  if constexpr (std::is_same_v<Body, NoBody>) {
    return std::nullopt;
  } else if constexpr (std::is_same_v<Body, ByMethod>) {
    if (endpoint.method == "GET" || endpoint.method == "DELETE") return std::nullopt;
    return CairnHttp::ApiJson::Write(req);
  } else {
    return CairnHttp::ApiJson::Write(Require(req).*(endpoint.body.member));
  }
}

}  // namespace Cairn::CallFrame
