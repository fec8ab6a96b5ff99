#pragma once
// Rules for the texts players choose or send as identities.
#include <string>
#include <string_view>

namespace gameserver::validation {

// Valid UTF-8 without NUL: what every text from outside must be (paths, queries,
// headers, stored strings). PostgreSQL cuts a text at NUL, SQLite keeps it.
bool IsUtf8Text(std::string_view text);
// 10 to 128 printable ASCII characters without spaces.
bool IsDeviceId(const std::string& id);
// local@domain.tld, at most 254 bytes, no spaces or controls; compare in lower case.
bool IsEmail(const std::string& email);
std::string NormaliseEmail(const std::string& email);
// 8 to 128 bytes.
bool IsPassword(const std::string& password);
// 1 to 32 characters of valid UTF-8, no control characters, not only spaces.
bool IsDisplayName(const std::string& name);
// Two upper-case letters (ISO 3166-1 alpha-2 form).
bool IsCountryCode(const std::string& code);
// Short free identifiers (avatar and frame ids, storage keys): 1 to 128 bytes, no controls.
bool IsShortText(const std::string& text, size_t maxBytes = 128);

}  // namespace gameserver::validation
