/*
 * Gives the UI states fixed numbers and a table of their names for the JSON enum helpers, which
 * NameOf in UIStatesComponent.cpp also uses for log messages.
 */
#pragma once
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/json/Json.h"

// The named looks a UI element can switch between.
enum class UIStateId : int32_t { LOCKED = 0, UNLOCKED = 1, FORESHADOWED = 2, SELECTED = 3 };

template <>
struct engine::json::EnumNames<UIStateId> {
  static constexpr std::array<std::pair<UIStateId, std::string_view>, 4> values{{
      {UIStateId::LOCKED, "LOCKED"},
      {UIStateId::UNLOCKED, "UNLOCKED"},
      {UIStateId::FORESHADOWED, "FORESHADOWED"},
      {UIStateId::SELECTED, "SELECTED"},
  }};
};
