/*
 * Checks authored float pairs and converts them to vectors.
 */
#include "game/battle/troops/TroopAssetRecords.h"

#include "engine/log/Log.h"

namespace TroopAssetRecords {

engine::Vector2 Pair(const std::vector<float>& xy, const std::string& path, const char* field) {
  // An empty list is the records' default, so it logs nothing.
  if (xy.empty()) return {};
  if (xy.size() != 2) {
    engine::Log::Error("Troop definition " + path + ": " + field + " must be [x, y]");
    return {};
  }
  return {xy[0], xy[1]};
}

}  // namespace TroopAssetRecords
