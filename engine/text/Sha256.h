#pragma once
// SHA-256 digests as text.
#include <string>
#include <string_view>

namespace engine {

// The digest of the bytes as 64 lower-case hexadecimal digits, in byte order.
std::string Sha256Hex(std::string_view bytes);

}  // namespace engine
