#pragma once
// The text of a shipped asset by its path under the assets folder.
#include <optional>
#include <string>

namespace AssetText {
// None, with an error naming the path, when the file is missing.
std::optional<std::string> Read(const std::string& path);
}  // namespace AssetText
