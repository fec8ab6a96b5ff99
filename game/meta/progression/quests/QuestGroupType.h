/*
 * Ties each quest period to the text that ends the pools' preference keys, so changing a text
 * loses what was saved under it.
 */
#pragma once
// The period types of the quest lists.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/json/Json.h"

enum class QuestGroupType : int32_t { Daily = 0, Weekly = 1 };

template <>
struct engine::json::EnumNames<QuestGroupType> {
  static constexpr std::array<std::pair<QuestGroupType, std::string_view>, 2> values{
      {{QuestGroupType::Daily, "Daily"}, {QuestGroupType::Weekly, "Weekly"}}};
};
