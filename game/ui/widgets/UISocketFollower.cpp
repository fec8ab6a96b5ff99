/*
 * Positions once per call; the socket's rotation does not turn the offset.
 */
#include "game/ui/widgets/UISocketFollower.h"

void UISocketFollower::FollowSocket() {
  if (_socket) GetTransform().SetPosition(_socket->Position() + _offset);
}
