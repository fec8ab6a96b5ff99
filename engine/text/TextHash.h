#pragma once
// A stable 32-bit hash of a text, the same on every machine and run (unlike
// std::hash): fight seeds are derived from level identifiers with it. It runs
// over the text's UTF-16 code units in pairs with two accumulators.
#include <cstdint>
#include <string_view>

namespace engine {

// "bossLevel" gives 608505119; "" gives 371857150. Invalid UTF-8 bytes count
// as one code unit each (their byte value).
int32_t TextHash(std::string_view utf8);

}  // namespace engine
