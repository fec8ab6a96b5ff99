#pragma once
// Whole-file reads and writes. A write replaces the file atomically: the text
// goes to a temporary file beside it, is flushed, then renamed over the target,
// so a crash mid-write leaves the old file or the new one, never half of each.
#include <optional>
#include <string>
#include <string_view>

namespace engine::File {

// The file's bytes; none when it does not exist or cannot be read.
std::optional<std::string> ReadAllText(const std::string& path);
// False (and the old file untouched) when the write or the rename fails.
[[nodiscard]] bool WriteAllText(const std::string& path, std::string_view text);
bool Exists(const std::string& path);
// Joins a folder and a file name with one separator.
std::string Combine(const std::string& folder, const std::string& name);

}  // namespace engine::File
