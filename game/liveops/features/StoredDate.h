#pragma once
// Dates the conditions keep in the preferences: written in the round-trip
// form and read back keeping their kind, so a UTC date stays UTC whatever
// the device's time zone (a general parse would shift it by the offset).
#include <optional>
#include <string>
#include <string_view>

#include "engine/time/DateTime.h"

namespace StoredDate {

// The date under `key`; none when there is none, or when it does not read
// (logged with `failure`, a message of "{0}" the text and "{1}" the reason).
std::optional<engine::DateTime> Load(const std::string& key, std::string_view failure);
void Save(const std::string& key, engine::DateTime date);

}  // namespace StoredDate
