#pragma once
// Pegs and board objects configured by a grid cell's information string: the
// string is split on every comma (empty tokens kept) and handed over once,
// after the cell's peg exists. A receiver that cannot use its tokens rejects
// itself with `GearInformation::Reject`: one error, its object destroyed, and
// the board is built on without it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Json.h"
#include "engine/text/Parse.h"

namespace engine {
class Component;
}
class GearController;
class GearPeg;

class ICustomGearInformationReceiver {
 public:
  virtual ~ICustomGearInformationReceiver() = default;
  virtual void InformationReceived(const std::vector<std::string>& information, GearPeg* peg) = 0;
};

namespace GearInformation {

// Every comma splits; "" gives one empty token, "a,,b" three.
std::vector<std::string> Split(std::string_view text);

// An optional sign and digits, spaces around ignored, invariant culture; false
// for anything else (the board must not fail on a bad token).
[[nodiscard]] bool TryParseInt(std::string_view token, int32_t& out);

// An enumeration token: a value's name, case-sensitive unless `ignoreCase`,
// or the number of a defined value. Numbers outside the enumeration ("99")
// are refused.
template <engine::json::NamedEnum E>
[[nodiscard]] bool TryParseEnum(std::string_view token, E& out, bool ignoreCase = false) {
  for (const auto& [value, name] : engine::json::EnumNames<E>::values)
    if (ignoreCase ? engine::Strings::EqualsIgnoreCase(token, name) : token == name) {
      out = value;
      return true;
    }
  int32_t number = 0;
  if (!TryParseInt(token, number)) return false;
  for (const auto& [value, name] : engine::json::EnumNames<E>::values)
    if (static_cast<int32_t>(value) == number) {
      out = value;
      return true;
    }
  return false;
}

// The common rejection: logs `heading`, ": ", the receiver's object, the
// player's level and the tokens, then `reason`, and destroys the receiver's object.
void Reject(engine::Component& receiver, const std::vector<std::string>& information, int32_t playerLevel,
            std::string_view reason, std::string_view heading = "Information validation failed");
// `Reject` with the player's level of the running board's battle (0 without one).
void RejectOnBoard(engine::Component& receiver, const std::vector<std::string>& information, std::string_view reason,
                   std::string_view heading = "Information validation failed");
// Reads the single token of a fight index; rejects the receiver on anything else.
[[nodiscard]] bool TryReadFightIndex(engine::Component& receiver, const std::vector<std::string>& information,
                                     int32_t& fightIndex);

// Makes the gear of a definition id from its board template and stands it on
// `peg` at the battle's minimum gear power, at its place at once. Null, and
// nothing made, when no template names the id.
GearController* PlaceDefinitionGear(const std::string& definitionId, GearPeg& peg);

// Reads the single token of a gear definition id and places that gear on the
// peg (`PlaceDefinitionGear`), with the receiver's object moved onto the peg
// (pieces that hold a gear: ice, gem locks). Any other token count, no peg,
// or an id that no board template names, rejects the receiver: null.
GearController* TryCreateGearOnPeg(engine::Component& receiver, const std::vector<std::string>& information,
                                   GearPeg* peg);

}  // namespace GearInformation
