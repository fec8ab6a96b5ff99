/*
 * Passes one of the nine anchors through unchanged and turns any other value into upper left, with
 * an error under the owner's name.
 */
#include "game/ui/lists/Alignment.h"

#include "engine/log/Log.h"

namespace Alignment {

engine::TextAnchor Checked(engine::TextAnchor anchor, const std::string& owner) {
  // Unchecked, a value of 9 would give a vertical factor of 1.5.
  const int32_t value = static_cast<int32_t>(anchor);
  if (value >= 0 && value <= 8) return anchor;
  engine::Log::Error(owner + ": child alignment " + std::to_string(value) +
                     " is not one of the anchors 0 to 8; using upper left.");
  return engine::TextAnchor::UpperLeft;
}

}  // namespace Alignment
