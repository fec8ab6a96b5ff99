/*
 * Looks both classes up in ICU's property data; the general category becomes a single bit, tested
 * against all L and N categories at once.
 */
#include "engine/text/Unicode.h"

#include <unicode/uchar.h>

namespace engine::Unicode {

bool IsLetterOrNumber(uint32_t codePoint) {
  constexpr uint32_t kLetterOrNumber = U_GC_L_MASK | U_GC_N_MASK;
  return (U_GET_GC_MASK(static_cast<UChar32>(codePoint)) & kLetterOrNumber) != 0;
}

bool IsWhiteSpace(uint32_t codePoint) { return u_isUWhiteSpace(static_cast<UChar32>(codePoint)); }

}  // namespace engine::Unicode
