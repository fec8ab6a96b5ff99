#pragma once
// The two mini-boss popups the battle waits on: the announcement the mini-boss
// opens after its entrance, and the reward popup its collectable head opens.
// The battle only needs their types; their views are the presentation's.
#include "game/ui/screens/Popup.h"

class MiniBossSpottedCanvasController : public Popup {};
class MiniBossCanvasController : public Popup {};
