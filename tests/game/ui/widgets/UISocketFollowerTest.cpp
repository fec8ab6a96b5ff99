/*
 * Checks that a marker moves to its socket's world position plus an offset, and stays put while no
 * socket is set.
 */
#include "game/ui/widgets/UISocketFollower.h"

#include "support/EngineTest.h"

namespace {

using engine::Vector3;

class UISocketFollowerTest : public testing_support::EngineTest {};

TEST_F(UISocketFollowerTest, FollowsTheSocketsWorldPositionPlusTheOffset) {
  auto* panel = engine::GameObject::Create("Panel");
  panel->GetTransform().SetPosition({100, 50});
  auto* socket = engine::GameObject::Create("Socket", &panel->GetTransform());
  socket->GetTransform().SetLocalPosition({20, -5});
  auto* marker = engine::GameObject::Create("Marker")->AddComponent<UISocketFollower>();
  marker->GetTransform().SetPosition({7, 7});

  marker->FollowSocket();
  EXPECT_EQ(marker->GetTransform().Position(), Vector3(7, 7)) << "no socket: nothing moves";

  marker->_socket = &socket->GetTransform();
  marker->_offset = {0, 10, 0};
  marker->FollowSocket();
  // The socket's world position is (100 + 20, 50 - 5) = (120, 45), and the offset adds 10 to y.
  EXPECT_EQ(marker->GetTransform().Position(), Vector3(120, 55));
}

}  // namespace
