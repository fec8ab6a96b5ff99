#pragma once
// The rules of the display name a player picks, as the profile popup applies
// them to the trimmed text: 3 to 16 UTF-16 units of Unicode letters, Unicode
// numbers and underscores, and nothing the platform's word filter blocks.
#include <cstdint>
#include <string>
#include <string_view>

namespace UsernameRules {

inline constexpr int32_t kMinLength = 3;
inline constexpr int32_t kMaxLength = 16;

// The text without white space at either end.
std::string Trim(std::string_view text);
// True with an empty message, or false with the message of the first rule the name breaks.
bool ValidateUsername(std::string_view username, std::string& errorMessage, int32_t minLength = kMinLength,
                      int32_t maxLength = kMaxLength);

}  // namespace UsernameRules
