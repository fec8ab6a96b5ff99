#pragma once
// The two mini-boss popups the battle waits on: the announcement the mini-boss
// opens after its entrance, and the reward popup its collectable head opens.
// The battle only needs their types; their views are the presentation's.
#include <string>

#include "game/ui/screens/Popup.h"

class MiniBossSpottedCanvasController : public Popup {
 public:
  // The mini-boss's spotted picture (a sprite name).
  void Initialize(const std::string& headSpottedSprite) { spottedSprite = headSpottedSprite; }
  std::string spottedSprite;
};
class MiniBossCanvasController : public Popup {};
