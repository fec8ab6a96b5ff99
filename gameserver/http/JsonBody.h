#pragma once
// Strict reading of a request body: one JSON object whose members are all
// known to the endpoint. Anything else (not JSON, not an object, a member the
// endpoint does not know, a member of the wrong type) is refused with code 3
// before the handler changes anything. Following the client's writing rules, a
// member that is null counts as absent and numbers may arrive quoted.
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gameserver {

class JsonBody {
 public:
  using Json = nlohmann::json;
  using Names = std::vector<std::string_view>;

  // Parses `text`; an empty text reads as {} so that body-less POSTs are accepted.
  JsonBody(const std::string& text, const Names& allowed);
  // Wraps an already parsed member (nested records, list elements).
  JsonBody(const Json& value, const Names& allowed, std::string path);

  std::optional<std::string> Text(std::string_view name) const;
  std::string RequiredText(std::string_view name) const;
  std::optional<int64_t> Int(std::string_view name, int64_t min = std::numeric_limits<int32_t>::min(),
                             int64_t max = std::numeric_limits<int32_t>::max()) const;
  std::optional<bool> Bool(std::string_view name) const;
  std::vector<std::string> Texts(std::string_view name) const;
  // The elements of a list member, each read as an object of the given members.
  std::vector<JsonBody> Objects(std::string_view name, const Names& allowed) const;
  std::optional<JsonBody> Object(std::string_view name, const Names& allowed) const;
  const Json* Member(std::string_view name) const;  // null or absent: nullptr

 private:
  void Check(const Names& allowed) const;
  [[noreturn]] void Fail(std::string_view name, const char* what) const;

  Json value_;
  std::string path_;
};

}  // namespace gameserver
