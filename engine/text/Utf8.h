#pragma once
// UTF-8 as RFC 3629 has it: no overlong forms, no surrogates, nothing past
// U+10FFFF. Every text from outside is checked against it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::Utf8 {

// The code point that starts at `at`, moving `at` past it; -1, with `at` left
// where it was, when the bytes there are not UTF-8.
long Next(std::string_view text, size_t& at);
// True when all of `text` is UTF-8. Runs of ASCII are passed eight bytes at a
// time: a cached document of a megabyte is checked at every start.
bool IsValid(std::string_view text);
// `codePoint` (at most U+10FFFF) written as UTF-8 at the end of `out`.
void Append(std::string& out, uint32_t codePoint);

}  // namespace engine::Utf8
