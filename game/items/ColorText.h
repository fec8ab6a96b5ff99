#pragma once
// Colours as the hexadecimal text of rich-text colour tags ("FF0000" or
// "FF0000FF"), and back for authored data.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/json/Json.h"

namespace ColorText {

// Six digits RRGGBB, or eight RRGGBBAA with `withAlpha`; channels are clamped
// to [0, 1] and scaled to 0..255 rounding half to even.
std::string ToHex(engine::Color color, bool withAlpha);
// "#RRGGBB" or "#RRGGBBAA" (the "#" optional, alpha 1 when absent); none for
// anything else.
std::optional<engine::Color> Parse(std::string_view text);

}  // namespace ColorText

// Authored colours are written as "#RRGGBBAA" text.
template <>
struct engine::json::Codec<engine::Color> {
  static Json Write(const engine::Color& value, const WriteOptions&) { return "#" + ColorText::ToHex(value, true); }
  static bool Read(const Json& in, engine::Color& value, const ReadOptions& options, ReadResult& result,
                   const Path& path) {
    std::optional<engine::Color> parsed;
    if (in.is_string()) parsed = ColorText::Parse(in.get_ref<const std::string&>());
    if (!parsed) {
      Report(result, options, path, "expected a colour \"#RRGGBB[AA]\", got " + in.dump());
      return false;
    }
    value = *parsed;
    return true;
  }
};
