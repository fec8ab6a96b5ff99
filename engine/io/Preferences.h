#pragma once
// The device's key-value preferences: typed values by key (int, float, text),
// kept in memory and flushed as one JSON file in the data folder. A key holds
// one type; reading it as another answers the default. The file is read on
// first use; `Save` writes it atomically. The values may be read and set on
// the main thread only; the background writer reads them under their lock.
//
// An engine reset starts from empty preferences without reading the file, so
// no test sees a developer's own settings; `Reload` reads the file again (a
// restart in tests).
#include <cstdint>
#include <functional>
#include <string>

namespace engine::Preferences {

int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
float GetFloat(const std::string& key, float defaultValue = 0.0f);
std::string GetString(const std::string& key, const std::string& defaultValue = "");
void SetInt(const std::string& key, int32_t value);
void SetFloat(const std::string& key, float value);
void SetString(const std::string& key, const std::string& value);
bool HasKey(const std::string& key);
void DeleteKey(const std::string& key);
void DeleteAll();

// Writes the file now. False when it could not be written (logged). The write
// goes through the shared background writer, after everything queued there.
bool Save();
// Asks for a write on the shared background writer and returns at once. The
// requests made before that write starts share it: its text is built once,
// when it runs, and holds every value set before them. `done` runs on the main
// thread once a write that started after this request is on disk.
void SaveInBackground(std::function<void(bool written)> done = {});
// Drops what is in memory and reads the file again.
void Reload();
// The file's text for the preferences as they are now: a writer that puts
// them on disk itself (the data layer's commit, beside its records) writes it
// to `FilePath()`.
std::string Text();
// Drops what is in memory and takes the values of such a text instead (a
// commit's copy replayed after a kill); false, and nothing changed, when it
// does not read.
bool Adopt(const std::string& text);
// The file: "prefs.json" in the data folder.
std::string FilePath();

}  // namespace engine::Preferences
