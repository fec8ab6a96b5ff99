#pragma once
// Text from outside in a declared charset, made UTF-8 (the only encoding the
// game's texts are kept in). Conversion goes through ICU's converters, so any
// charset ICU knows by name or alias works ("iso-8859-1", "windows-1252",
// "Shift_JIS"...).
#include <optional>
#include <string>
#include <string_view>

namespace engine::Charset {

// `bytes` as UTF-8. An empty charset means UTF-8. None, with the reason in
// `error`, when the charset is unknown or the bytes are not valid in it (a
// broken UTF-8 sequence, an over-long form, an encoded surrogate): such text is
// never passed on half-converted or with replacement characters.
std::optional<std::string> ToUtf8(std::string_view bytes, std::string_view charset, std::string* error = nullptr);

// The charset parameter of a Content-Type value ("text/csv; charset=windows-1252"),
// quotes removed; empty when it names none.
std::string CharsetOf(std::string_view contentType);

}  // namespace engine::Charset
