#pragma once
// The community button's badge: shown from the authored chapter on while the
// community reward is unclaimed, hidden once the button was used.
#include "engine/core/Object.h"
#include "game/core/events/NotificationService.h"

class DiscordFreeCurrency final : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> _indicator;
  int32_t _minimumChapter = 2;

  void Evaluate();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Hide();
  engine::Subscription _sequenceCompleted, _clicked;
};
