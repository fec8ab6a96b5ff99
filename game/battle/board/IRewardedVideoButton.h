#pragma once
// A button that plays a rewarded video (a shop slot's, bought by watching).
// The gear it buys subscribes to the completion and pays or goes back when
// the video ends.
#include <string>

#include "engine/event/Event.h"

class IRewardedVideoButton {
 public:
  virtual ~IRewardedVideoButton() = default;
  // Starts a video (or spends a skip ticket) for the reward described by
  // `details` (a gear's id); false when nothing can play now.
  virtual bool TryShowRewardedVideo(const std::string& details) = 0;
  // Raised once the video has ended: true when it was watched to the end.
  engine::Event<bool> OnRewardedADCompleted;
};
