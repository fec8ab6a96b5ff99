#pragma once
// Places its own object at a socket's world position plus an offset, when asked
// (the mission panels call it whenever their progress bar changes).
#include "engine/core/Object.h"

class UISocketFollower : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> _socket;
  engine::Vector3 _offset;

  // Nothing happens without a socket.
  void FollowSocket();
};
