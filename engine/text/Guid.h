#pragma once
// A 128-bit identifier and its text forms: "D" (the default)
// "0f8fad5b-d9cb-469f-a165-70867728950e", "N" (32 digits, no hyphens),
// "B" ({...}) and "P" ((...)). Written in lower case; read in either case.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Guid {
 public:
  constexpr Guid() = default;
  explicit constexpr Guid(const std::array<uint8_t, 16>& bytes) : bytes_(bytes) {}

  // A random (version 4) identifier from the system's secure random source.
  static Guid NewGuid();
  static constexpr Guid Empty() { return Guid(); }
  // Any of the four text forms; none for anything else.
  static std::optional<Guid> Parse(std::string_view text);

  // "D", "N", "B" or "P"; an empty format is "D". Another format throws FormatException.
  std::string ToString(std::string_view format = "D") const;
  const std::array<uint8_t, 16>& Bytes() const { return bytes_; }
  constexpr bool operator==(const Guid&) const = default;

 private:
  std::array<uint8_t, 16> bytes_{};
};

}  // namespace engine
