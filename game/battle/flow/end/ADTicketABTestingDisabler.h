#pragma once
// Hides the end popups' ad-ticket counter from a player who has never had a
// ticket while the remote switch keeps ad tickets off, and shows it again
// once the first ticket arrives.
#include "engine/core/Object.h"
#include "engine/event/Event.h"

class CurrencySO;

class ADTicketABTestingDisabler final : public engine::Behaviour {
 public:
  // Set by the template: the ad-ticket currency; without it the counter stays as it is.
  const CurrencySO* currency = nullptr;

  void TicketValueChanged(double amount);

 protected:
  void Start() override;
  void OnDestroy() override { _amountChanged.Reset(); }

 private:
  engine::Subscription _amountChanged;
  bool _hidden = false;  // by this switch, not by anyone else
};
