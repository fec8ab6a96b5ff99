#pragma once
// Whole-file reads and writes. A write replaces the file atomically and durably:
// the text goes to a temporary file beside it (`TempPath`), is flushed to disk,
// renamed over the target, then the folder is flushed, so a crash at any point
// leaves the old file or the new one, never half of each, and a write that
// returned true survives a power cut.
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine::File {

// The file's bytes; none when it does not exist or cannot be read.
std::optional<std::string> ReadAllText(const std::string& path);
enum class Access { Shared, OwnerOnly };  // OwnerOnly: readable and writable by the owner alone (0600)
// False (and the old file untouched) when the write or the rename fails.
[[nodiscard]] bool WriteAllText(const std::string& path, std::string_view text, Access access = Access::Shared);
struct FileText {
  std::string path;
  std::string_view text;
};
// Replaces each file as WriteAllText does, in the order given, with one flush
// of each folder for the whole batch. False when one fails: none is replaced
// when a text cannot be written; when a rename fails, those before it are.
[[nodiscard]] bool WriteAllFiles(std::span<const FileText> files, Access access = Access::Shared);
// Writes `text` over the start of the existing file, spaces after it up to the
// file's length, and flushes it: one flush and no rename, so for a file that
// is written often at the same size. Not atomic: a crash may leave any part of
// the old bytes, so only for a text its reader can check. False (the file then
// in an unknown state) when the file is missing or the write fails.
[[nodiscard]] bool OverwriteInPlace(const std::string& path, std::string_view text);
bool Exists(const std::string& path);
// The temporary file a write of `path` goes through: path + ".temp".
std::string TempPath(const std::string& path);
// Joins a folder and a file name with one separator.
std::string Combine(const std::string& folder, const std::string& name);

}  // namespace engine::File
