/*
 * Gives all component types a common base, so that they can be owned and destroyed through one
 * pointer type, and defines two troop enums along with the text names that the JSON layer uses for
 * them.
 */
#pragma once
// The base of every balancing component, and the troop enums that troop
// components carry.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/json/Json.h"

// Holds no data; a reader creates the concrete component and returns it as this type.
class IDataComponent {
 public:
  // Needed because components are deleted through a base pointer. It also makes the class
  // polymorphic, so typeid on a reference gives the concrete type.
  virtual ~IDataComponent() = default;
};

// Owned by the troop roster; stored here because troop components carry them.
enum class TroopCategory : int32_t {
  None = -1,
  Grunt = 0,
  Ranger = 1,
  Brute = 2,
  Healer = 3,
  Special = 99,
  Boss = 100,
  Structure = 101,
};
// The values combine as bits: Ground 1 and Air 2 together make All, 3.
enum class TroopMobility : int32_t { None = 0, Ground = 1, Air = 2, All = 3 };

// Names are paired with values by hand, so a new enumerator needs its own pair here.
template <>
struct engine::json::EnumNames<TroopCategory> {
  static constexpr std::array values{std::pair{TroopCategory::None, std::string_view("None")},
                                     std::pair{TroopCategory::Grunt, std::string_view("Grunt")},
                                     std::pair{TroopCategory::Ranger, std::string_view("Ranger")},
                                     std::pair{TroopCategory::Brute, std::string_view("Brute")},
                                     std::pair{TroopCategory::Healer, std::string_view("Healer")},
                                     std::pair{TroopCategory::Special, std::string_view("Special")},
                                     std::pair{TroopCategory::Boss, std::string_view("Boss")},
                                     std::pair{TroopCategory::Structure, std::string_view("Structure")}};
};
template <>
struct engine::json::EnumNames<TroopMobility> {
  static constexpr std::array values{std::pair{TroopMobility::None, std::string_view("None")},
                                     std::pair{TroopMobility::Ground, std::string_view("Ground")},
                                     std::pair{TroopMobility::Air, std::string_view("Air")},
                                     std::pair{TroopMobility::All, std::string_view("All")}};
};

