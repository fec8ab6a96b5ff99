/*
 * Walks the text once, tracking the line and column of the next visible character and a stack of
 * open links, and answers when it reaches the cell under the point.
 */
#include "game/ui/widgets/RichTextLinks.h"

#include <vector>

namespace RichTextLinks {

namespace {

// The id of a <link=...> tag body, quotes removed; none for any other tag.
std::optional<std::string> LinkId(const std::string& tag) {
  const std::string prefix = "link=";
  if (tag.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  std::string id = tag.substr(prefix.size());
  // Only a matching pair of quotes is removed; the size check keeps a single quote from counting
  // as both ends.
  if (id.size() >= 2 && (id.front() == '"' || id.front() == '\'') && id.back() == id.front())
    id = id.substr(1, id.size() - 2);
  return id;
}

}  // namespace

std::optional<std::string> FindLinkAt(const std::string& richText, float fontSize, engine::Vector2 fromTopLeft) {
  // Written as a negation so that a NaN font size is refused along with zero and negative ones.
  if (!(fontSize > 0) || fromTopLeft.x < 0 || fromTopLeft.y < 0) return std::nullopt;
  const float width = fontSize * 0.5f;
  const int32_t line = static_cast<int32_t>(fromTopLeft.y / fontSize);
  const int32_t column = static_cast<int32_t>(fromTopLeft.x / width);
  std::vector<std::string> open;  // links nest as tags do; the innermost wins
  int32_t atLine = 0, atColumn = 0;
  for (size_t i = 0; i < richText.size(); ++i) {
    const char c = richText[i];
    if (c == '<') {
      const size_t end = richText.find('>', i);
      // A '<' with no '>' after it falls through and takes a column like any visible character.
      if (end != std::string::npos) {
        const std::string tag = richText.substr(i + 1, end - i - 1);
        if (auto id = LinkId(tag)) {
          open.push_back(*id);
        } else if (tag == "/link" && !open.empty()) {
          open.pop_back();
        }
        i = end;
        continue;
      }
    }
    if (c == '\n') {
      ++atLine;
      atColumn = 0;
      continue;
    }
    if (atLine == line && atColumn == column) return open.empty() ? std::nullopt : std::optional(open.back());
    ++atColumn;
  }
  // Reached when the point lies beyond the end of its line or below the last one.
  return std::nullopt;
}

}  // namespace RichTextLinks
