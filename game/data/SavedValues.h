#pragma once
// Device-only values kept directly in the preferences under a key chosen by
// their owner: read on first use (the default when the key is absent),
// written through at once when `saveOnChange` is set, else by Save(), with an
// optional callback after every assignment. Not synchronised with the server.
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "engine/time/DateTime.h"

// An int; the smallest int marks "not read yet", so a value equal to it is
// read from the store again.
class SavedInt {
 public:
  static constexpr int32_t NotRead = std::numeric_limits<int32_t>::min();
  SavedInt(std::string key, int32_t defaultValue, bool saveOnChange = false, std::function<void()> onChanged = {});
  int32_t Value();
  void SetValue(int32_t value);
  void Save() const;
  std::string ToString() { return std::to_string(Value()); }
  operator int32_t() { return Value(); }

 private:
  std::string _saveString;
  int32_t _currentValue = NotRead;
  int32_t _defaultValue;
  bool _saveOnChange;
  std::function<void()> _onChanged;
};

// A float; the lowest float marks "not read yet".
class SavedFloat {
 public:
  static constexpr float NotRead = std::numeric_limits<float>::lowest();
  SavedFloat(std::string key, float defaultValue, bool saveOnChange = false, std::function<void()> onChanged = {});
  float Value();
  void SetValue(float value);
  void Save() const;
  std::string ToString();
  operator float() { return Value(); }

 private:
  std::string _saveString;
  float _currentValue = NotRead;
  float _defaultValue;
  bool _saveOnChange;
  std::function<void()> _onChanged;
};

// A bool stored as the int 1 or 0; any other stored int reads as false.
class SavedBool {
 public:
  SavedBool(std::string key, bool defaultValue, bool saveOnChange = false, std::function<void()> onChanged = {});
  bool Value();
  void SetValue(bool value);
  void Save() const;
  std::string ToString() { return Value() ? "True" : "False"; }
  operator bool() { return Value(); }

 private:
  std::string _saveString;
  bool _currentValue = false;
  bool _defaultValue;
  bool _saveOnChange;
  std::function<void()> _onChanged;
  bool Initialised = false;
};

class SavedString {
 public:
  SavedString(std::string key, std::string defaultValue, bool saveOnChange = false,
              std::function<void()> onChanged = {});
  const std::string& Value();
  void SetValue(std::string value);
  void Save() const;
  std::string ToString() { return Value(); }

 private:
  std::string _saveString;
  std::string _currentValue;
  std::string _defaultValue;
  bool _saveOnChange;
  std::function<void()> _onChanged;
  bool Initialised = false;
};

// A date stored as the decimal text of its UTC file time (100-ns intervals
// since 1601-01-01). A stored text that is not such a number reads as the default.
class SavedDateTime {
 public:
  SavedDateTime(std::string key, engine::DateTime defaultValue, bool saveOnChange = false,
                std::function<void()> onChanged = {});
  virtual ~SavedDateTime() = default;
  engine::DateTime Value();
  void SetValue(engine::DateTime value);
  virtual void Save() const;
  // The value in memory, without reading the store (the zero date before any read).
  engine::DateTime Get() const { return _currentValue; }

 private:
  std::string _saveString;
  engine::DateTime _currentValue;
  engine::DateTime _defaultValue;
  bool _saveOnChange;
  std::function<void()> _onChanged;
  bool IsInitialised = false;
};
