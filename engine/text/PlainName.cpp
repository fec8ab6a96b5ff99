/*
 * Accepts a name by its length and an ASCII range test on each character, so the process's locale
 * cannot change the answer.
 */
#include "engine/text/PlainName.h"

#include <algorithm>

namespace engine {

bool IsPlainName(std::string_view name) {
  constexpr size_t kMaxLength = 64;
  auto plain = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  };
  return !name.empty() && name.size() <= kMaxLength && std::all_of(name.begin(), name.end(), plain);
}

}  // namespace engine
