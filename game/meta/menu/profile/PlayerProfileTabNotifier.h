#pragma once
// The badge of the profile entry: shown while the player owns a profile item
// they have not looked at yet.
#include "game/ui/screens/Tab.h"

class PlayerProfileTabNotifier final : public TabNotifier {
 public:
  void Refresh();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Subscription _unlocked, _seen;
};
