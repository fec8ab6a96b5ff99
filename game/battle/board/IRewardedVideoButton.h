#pragma once
// A button that plays a rewarded video (a shop slot's, bought by watching).
// The gear it buys subscribes to the completion and pays or goes back when
// the video ends.
#include <string>

#include "engine/event/Event.h"

class IRewardedVideoButton {
 public:
  virtual ~IRewardedVideoButton() = default;
  // Starts a video for the placement id; false when none can play now.
  virtual bool TryShowRewardedVideo(const std::string& placementId) = 0;
  // Raised once the video has ended: true when it was watched to the end.
  engine::Event<bool> OnRewardedADCompleted;
};
