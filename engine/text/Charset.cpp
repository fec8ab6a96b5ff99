/*
 * Decodes bytes to UTF-16 with an ICU converter, then encodes that as UTF-8, and picks the charset
 * name out of a Content-Type value. Each failed step returns none through Fail, which fills in the
 * reason if the caller asked for one.
 */
#include "engine/text/Charset.h"

#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <climits>
#include <memory>

#include "engine/text/Parse.h"

namespace engine::Charset {

namespace {

struct CloseConverter {
  void operator()(UConverter* converter) const { ucnv_close(converter); }
};

std::optional<std::string> Fail(std::string* error, std::string what) {
  if (error) *error = std::move(what);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ToUtf8(std::string_view bytes, std::string_view charset, std::string* error) {
  std::string name = charset.empty() ? "UTF-8" : std::string(charset);
  // The UTF-16 buffer has two units per byte and its size is passed as int32_t, so this limit
  // keeps the cast in range.
  if (bytes.size() > INT_MAX / 2) return Fail(error, "the text is too long to convert");
  // ICU calls return at once when status already holds a failure, so an error from setting the
  // callback surfaces at the check after the conversion.
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<UConverter, CloseConverter> from(ucnv_open(name.c_str(), &status));
  if (U_FAILURE(status)) return Fail(error, "unknown charset \"" + name + "\"");
  // Stop at the first byte sequence the charset does not define instead of
  // substituting U+FFFD.
  ucnv_setToUCallBack(from.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);

  // Every charset ICU converts yields at most two UTF-16 units per byte.
  std::u16string wide(bytes.size() * 2, u'\0');
  int32_t wideLength = ucnv_toUChars(from.get(), wide.data(), static_cast<int32_t>(wide.size()), bytes.data(),
                                     static_cast<int32_t>(bytes.size()), &status);
  if (U_FAILURE(status)) return Fail(error, "the text is not valid " + name);

  int32_t length = 0;
  // Measures only: with no buffer, ICU reports an overflow and sets the length. The byte E9 in
  // iso-8859-1 is one UTF-16 unit and gives length 2, for C3 A9.
  u_strToUTF8(nullptr, 0, &length, wide.data(), wideLength, &status);
  if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) return Fail(error, "the text is not valid " + name);
  // Without this reset the second call would see the overflow error and write nothing.
  status = U_ZERO_ERROR;
  std::string text(static_cast<size_t>(length), '\0');
  u_strToUTF8(text.data(), length, &length, wide.data(), wideLength, &status);
  if (U_FAILURE(status)) return Fail(error, "the text is not valid " + name);
  return text;
}

std::string CharsetOf(std::string_view contentType) {
  // Starting at the first ';' skips the media type itself. The first charset parameter wins.
  size_t at = contentType.find(';');
  while (at != std::string_view::npos) {
    size_t next = contentType.find(';', at + 1);
    std::string_view parameter = contentType.substr(at + 1, next == std::string_view::npos ? next : next - at - 1);
    size_t equals = parameter.find('=');
    if (equals != std::string_view::npos && Strings::EqualsIgnoreCase(Strings::Trim(parameter.substr(0, equals)), "charset")) {
      std::string_view value = Strings::Trim(parameter.substr(equals + 1));
      // The size test keeps a lone quote from counting as both the opening and the closing one.
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
      return std::string(value);
    }
    at = next;
  }
  return {};
}

}  // namespace engine::Charset
