/*
 * Implements five cached preference values that share one pattern. The first Value() call reads
 * the store and passes the result through SetValue, so even a plain read runs the change callback
 * and, with `saveOnChange`, writes the value back, default included. Later reads come from memory
 * and do not notice changes made to the store elsewhere. The int and float mark the unread state
 * with a reserved value, the other three with a flag.
 */
#include "game/data/SavedValues.h"

#include "engine/io/Preferences.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Parse.h"

namespace {
// Ticks from 0001-01-01 to 1601-01-01, the start of file time.
constexpr int64_t kFileTimeEpochTicks = 504911232000000000;
}  // namespace

SavedInt::SavedInt(std::string key, int32_t defaultValue, bool saveOnChange, std::function<void()> onChanged)
    : _saveString(std::move(key)), _defaultValue(defaultValue), _saveOnChange(saveOnChange),
      _onChanged(std::move(onChanged)) {}

int32_t SavedInt::Value() {
  if (_currentValue == NotRead) SetValue(engine::Preferences::GetInt(_saveString, _defaultValue));
  return _currentValue;
}

// The order matters to callbacks: the new value is in memory, and already saved when
// `saveOnChange` is set, before `_onChanged` runs.
void SavedInt::SetValue(int32_t value) {
  _currentValue = value;
  if (_saveOnChange) Save();
  if (_onChanged) _onChanged();
}

void SavedInt::Save() const { engine::Preferences::SetInt(_saveString, _currentValue); }

SavedFloat::SavedFloat(std::string key, float defaultValue, bool saveOnChange, std::function<void()> onChanged)
    : _saveString(std::move(key)), _defaultValue(defaultValue), _saveOnChange(saveOnChange),
      _onChanged(std::move(onChanged)) {}

float SavedFloat::Value() {
  // Exact comparison is sound here, since the marker is assigned and not the result of arithmetic.
  if (_currentValue == NotRead) SetValue(engine::Preferences::GetFloat(_saveString, _defaultValue));
  return _currentValue;
}

void SavedFloat::SetValue(float value) {
  _currentValue = value;
  if (_saveOnChange) Save();
  if (_onChanged) _onChanged();
}

void SavedFloat::Save() const { engine::Preferences::SetFloat(_saveString, _currentValue); }

std::string SavedFloat::ToString() { return engine::Strings::ToString(Value()); }

SavedBool::SavedBool(std::string key, bool defaultValue, bool saveOnChange, std::function<void()> onChanged)
    : _saveString(std::move(key)), _defaultValue(defaultValue), _saveOnChange(saveOnChange),
      _onChanged(std::move(onChanged)) {}

// Both bool values are valid data, so a separate flag has to tell whether the store has been read.
bool SavedBool::Value() {
  if (!Initialised) {
    Initialised = true;
    SetValue(engine::Preferences::GetInt(_saveString, _defaultValue ? 1 : 0) == 1);
  }
  return _currentValue;
}

void SavedBool::SetValue(bool value) {
  // Set before the callback can run, so a callback may call Value() without starting another read.
  // It also keeps a value assigned before the first read from being replaced by the stored one.
  Initialised = true;
  _currentValue = value;
  if (_saveOnChange) Save();
  if (_onChanged) _onChanged();
}

void SavedBool::Save() const { engine::Preferences::SetInt(_saveString, _currentValue ? 1 : 0); }

SavedString::SavedString(std::string key, std::string defaultValue, bool saveOnChange,
                         std::function<void()> onChanged)
    : _saveString(std::move(key)), _defaultValue(std::move(defaultValue)), _saveOnChange(saveOnChange),
      _onChanged(std::move(onChanged)) {}

// The reference is to the cached member, so its text changes with the next SetValue; copy it to
// keep the old one.
const std::string& SavedString::Value() {
  if (!Initialised) {
    Initialised = true;
    SetValue(engine::Preferences::GetString(_saveString, _defaultValue));
  }
  return _currentValue;
}

void SavedString::SetValue(std::string value) {
  Initialised = true;
  _currentValue = std::move(value);
  if (_saveOnChange) Save();
  if (_onChanged) _onChanged();
}

void SavedString::Save() const { engine::Preferences::SetString(_saveString, _currentValue); }

SavedDateTime::SavedDateTime(std::string key, engine::DateTime defaultValue, bool saveOnChange,
                             std::function<void()> onChanged)
    : _saveString(std::move(key)), _defaultValue(defaultValue), _saveOnChange(saveOnChange),
      _onChanged(std::move(onChanged)) {}

engine::DateTime SavedDateTime::Value() {
  if (!IsInitialised) {
    IsInitialised = true;
    engine::DateTime value = _defaultValue;
    int64_t fileTime = 0;
    // A negative number, or one that would pass the largest DateTime once the offset is added, is
    // rejected like text that is not a number, and the default stays. A stored 0 gives 1601-01-01,
    // and 864000000000 gives the day after.
    if (engine::Preferences::HasKey(_saveString) &&
        engine::Strings::TryParse(engine::Preferences::GetString(_saveString), fileTime) && fileTime >= 0 &&
        fileTime <= engine::DateTime::MaxValue().Ticks() - kFileTimeEpochTicks)
      value = engine::DateTime(fileTime + kFileTimeEpochTicks, engine::DateTimeKind::Utc);
    SetValue(value);
  }
  return _currentValue;
}

void SavedDateTime::SetValue(engine::DateTime value) {
  IsInitialised = true;
  _currentValue = value;
  if (_saveOnChange) Save();
  if (_onChanged) _onChanged();
}

void SavedDateTime::Save() const {
  // Converting to UTC first matches Value(), which labels what it reads as UTC; the offset
  // subtracted here is the one added there.
  engine::Preferences::SetString(_saveString, std::to_string(_currentValue.ToUniversalTime().Ticks() - kFileTimeEpochTicks));
}
