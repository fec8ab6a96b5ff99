#pragma once
// Finding the link of a rich text under a point. The headless text draws
// nothing, so links are located on a fixed stand-in layout: lines split at
// '\n' from the top-left corner of the text's rectangle, each visible
// character half the font size wide and each line one font size tall. Links
// are written <link="id">shown text</link>; other tags take no room.
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace RichTextLinks {

// The id of the link whose characters cover `fromTopLeft` (x to the right,
// y downwards from the rectangle's top-left corner, in text units).
std::optional<std::string> FindLinkAt(const std::string& richText, float fontSize, engine::Vector2 fromTopLeft);

}  // namespace RichTextLinks
