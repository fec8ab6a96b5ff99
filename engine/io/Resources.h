#pragma once
// Shipped content by its resource path under the assets folder ("Battle/Levels/Level_3.json").
#include <optional>
#include <string>

namespace engine::Resources {

// The file's text; none, with an error naming the path, when it is missing or unreadable.
std::optional<std::string> ReadText(const std::string& path);

}  // namespace engine::Resources
