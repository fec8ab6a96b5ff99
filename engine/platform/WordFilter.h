#pragma once
// The platform's filter of names players choose: true when the text holds a
// blocked word or a domain name, in any case. This machine's stand-in checks
// a short fixed list; the real service checks every language's lists.
#include <string_view>

namespace engine::Platform {

bool ContainsBlockedWords(std::string_view text);

}  // namespace engine::Platform
