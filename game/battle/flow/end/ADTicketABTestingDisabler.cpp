/*
 * Decides at start and again on each amount change whether the counter is hidden, touching the
 * object only when the decision differs from the last one applied.
 */
#include "game/battle/flow/end/ADTicketABTestingDisabler.h"

#include "game/core/config/RemoteConfigOrDefaults.h"
#include "game/core/config/records/BattleRecords.h"
#include "game/items/currencies/CurrencySO.h"

void ADTicketABTestingDisabler::Start() {
  if (!currency) return;
  if (engine::Event<double>* changed = currency->onAmountChanged())
    _amountChanged = changed->Subscribe([this](double amount) { TicketValueChanged(amount); });
  TicketValueChanged(currency->Amount());
}

// The amount is ignored: the collected flag and the remote switch decide, both read afresh on each
// call.
void ADTicketABTestingDisabler::TicketValueChanged(double) {
  if (!currency) return;
  const bool hide = !currency->HasBeenCollected() && !RemoteConfigOrDefaults<ABTestingIAPGemsConfig>().adTicketsEnabled;
  // The counter comes back with the first ticket: a player who has tickets sees them.
  if (hide == _hidden) return;
  _hidden = hide;
  GetGameObject().SetActive(!hide);
}
