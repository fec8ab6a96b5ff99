#pragma once
// Standard Base64 (RFC 4648 section 4), with padding.
#include <optional>
#include <string>
#include <string_view>

namespace Cairn::Base64 {

std::string Encode(std::string_view bytes);
// None when the text is not padded standard Base64.
std::optional<std::string> Decode(std::string_view text);

}  // namespace Cairn::Base64
