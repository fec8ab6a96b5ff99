/*
 * Repairs list settings in place: an acceptable value returns at once without a message, while a
 * bad one is logged with its owner and then replaced.
 */
#include "game/ui/lists/LayoutChecks.h"

#include <cmath>

#include "engine/log/Log.h"

namespace LayoutChecks {

void Anchor(engine::TextAnchor& anchor, const std::string& owner) {
  const int32_t value = static_cast<int32_t>(anchor);
  if (value >= 0 && value <= 8) return;
  engine::Log::Error(owner + ": child alignment " + std::to_string(value) +
                     " is not one of the anchors 0 to 8; using upper left.");
  anchor = engine::TextAnchor::UpperLeft;
}

void Size(engine::Vector2& size, const char* what, const std::string& owner) {
  // NaN compares false with everything, so v < 0 alone would let it through.
  auto bad = [](float v) { return !std::isfinite(v) || v < 0; };
  if (!bad(size.x) && !bad(size.y)) return;
  engine::Log::Error(owner + ": " + what + " (" + std::to_string(size.x) + ", " + std::to_string(size.y) +
                     ") is not a size; using 0 for the bad parts.");
  // Each part is repaired on its own, after the message has quoted the rejected pair: (-5, 20)
  // becomes (0, 20).
  if (bad(size.x)) size.x = 0;
  if (bad(size.y)) size.y = 0;
}

void NonNegative(int32_t& value, const char* what, const std::string& owner) {
  if (value >= 0) return;
  engine::Log::Error(owner + ": " + what + " " + std::to_string(value) + " is negative; using 0.");
  value = 0;
}

}  // namespace LayoutChecks
