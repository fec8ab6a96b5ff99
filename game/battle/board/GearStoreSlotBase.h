#pragma once
// A shop slot as the board sees it: a holder that parents the gear it holds,
// and, as the rewarded slot, takes its gear back when the video is not
// watched. The shop's slot derives from it; a behaviour, so that a gear keeps
// its slot by a handle while a video plays.
#include "engine/core/Object.h"
#include "game/battle/board/IGearHolder.h"

class GearStoreSlotBase : public engine::Behaviour, public IGearHolder {
 public:
  // Marks the slot as the rewarded one (its gear is taken for a video) or not.
  virtual void SetRVStatus(bool rewarded) = 0;
  // Hides what the slot shows over its gear (price, free label): the gear was paid for.
  virtual void SetStatusToNull() = 0;
};
