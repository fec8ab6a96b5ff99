#include "engine/json/Json.h"

#include <cctype>

#include "engine/log/Log.h"

namespace engine::json {

std::optional<Json> Parse(std::string_view text, std::string* error) {
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

bool NamesEqual(std::string_view a, std::string_view b, bool caseInsensitive) {
  if (a.size() != b.size()) return false;
  if (!caseInsensitive) return a == b;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

void Report(ReadResult& result, const ReadOptions& options, const std::string& path, const std::string& what) {
  std::string line = (path.empty() ? std::string("(root)") : path) + ": " + what;
  if (options.log)
    Log::Warning((options.context.empty() ? std::string() : options.context + ": ") + line);
  result.errors.push_back(std::move(line));
}

}  // namespace engine::json
