#pragma once
// What the tutorials ask of the summon tab: the event its open summon screen
// raises with the items of a summon when it plays the summon's result, in
// the order of the summon's records. Null while no summon screen is open.
#include <vector>

#include "engine/event/Event.h"
#include "game/items/ItemNames.h"

class IGachaPort {
 public:
  virtual ~IGachaPort() = default;
  virtual engine::Event<const std::vector<ItemNames>&>* OnSummoned() = 0;
};
