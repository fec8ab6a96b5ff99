#pragma once
// Settings of the virtualised lists that cannot be laid out are logged under
// the owner's name and replaced by safe values.
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/LayoutGroup.h"

namespace LayoutChecks {

// An anchor outside 0..8 reads as upper left.
void Anchor(engine::TextAnchor& anchor, const std::string& owner);
// A NaN, infinite or negative part of a size reads as 0.
void Size(engine::Vector2& size, const char* what, const std::string& owner);
// A negative count or length reads as 0.
void NonNegative(int32_t& value, const char* what, const std::string& owner);

}  // namespace LayoutChecks
