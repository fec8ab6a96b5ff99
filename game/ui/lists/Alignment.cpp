#include "game/ui/lists/Alignment.h"

#include "engine/log/Log.h"

namespace Alignment {

int32_t Checked(int32_t anchor, const std::string& owner) {
  if (anchor >= 0 && anchor <= 8) return anchor;
  engine::Log::Error(owner + ": child alignment " + std::to_string(anchor) +
                     " is not one of the anchors 0 to 8; using upper left.");
  return 0;
}

}  // namespace Alignment
