/*
 * Stores dates as preference text and reads them back, telling a missing date from an unreadable
 * one only by the error it logs.
 */
#include "game/liveops/features/StoredDate.h"

#include "engine/io/Preferences.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"

namespace StoredDate {

std::optional<engine::DateTime> Load(const std::string& key, std::string_view failure) {
  if (!engine::Preferences::HasKey(key)) return std::nullopt;
  const std::string text = engine::Preferences::GetString(key);
  std::optional<engine::DateTime> date = engine::DateTime::ParseIso(text, true);
  // The unreadable text stays under its key, so each later Load logs it again until the key is
  // overwritten or deleted.
  if (!date) engine::Log::Error(engine::Strings::Format(failure, text, "it is not a round-trip date"));
  return date;
}

void Save(const std::string& key, engine::DateTime date) {
  engine::Preferences::SetString(key, date.ToRoundTripString());
}

}  // namespace StoredDate
