#pragma once
// The entry functions behind fuzz::Targets(), one per reader (see Entries.h).
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "fuzz/Entries.h"

namespace fuzz {

// engine/json: any value, and a remote-configuration document's items as their records.
void Json(std::string_view input);
// Game-server answers and requests as API records, and refused answers' bodies.
void Api(std::string_view input);
// Composite formatting and number format strings.
void Format(std::string_view input);
// Invariant-culture number parsing.
void Numbers(std::string_view input);
// Date-time and time-span texts and tick counts.
void Time(std::string_view input);
// Base64 and the claims of session tokens.
void Token(std::string_view input);
// The loopback rule for plain-HTTP addresses.
void Url(std::string_view input);
// The localisation sheet asset.
void Localisation(std::string_view input);
// The formula evaluator and the operator utilities.
void Formula(std::string_view input);
// The preferences file.
void Preferences(std::string_view input);
// The saved timers record, old and new forms.
void Timers(std::string_view input);
// The saved player records, read from their local files.
void PlayerData(std::string_view input);
// The device save file and the legacy one it is converted from.
void DeviceSaves(std::string_view input);
// The game server's request handling, in-process.
void Server(std::string_view input);
// Level definitions, loaded and played.
void Levels(std::string_view input);
// Chest tables: the daily chests' rows and authored drop tables, claimed.
void ChestTables(std::string_view input);
// Board grids, built and stepped.
void Grids(std::string_view input);

// Reads integers off the front of a fuzzer's input; zeros once it runs out.
class Bytes {
 public:
  explicit Bytes(std::string_view input) : rest_(input) {}
  template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
  T Take() {
    T value{};
    unsigned char* out = reinterpret_cast<unsigned char*>(&value);
    for (size_t i = 0; i < sizeof(T) && !rest_.empty(); ++i) {
      out[i] = static_cast<unsigned char>(rest_.front());
      rest_.remove_prefix(1);
    }
    return value;
  }
  // Up to the next NUL (dropped), or everything left.
  std::string_view TakeText() {
    size_t end = rest_.find('\0');
    std::string_view text = rest_.substr(0, end);
    rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
    return text;
  }
  std::string_view Rest() const { return rest_; }

 private:
  std::string_view rest_;
};

}  // namespace fuzz
