/*
 * Connects a currency definition to its live balance by looking up the currency service anew on
 * each call. Reads go through Runtime to the currency object, while changes call the service with
 * the definition's id. Without a service, reads answer zero, false, null or an empty string, and
 * changes do nothing.
 */
#include "game/items/currencies/CurrencySO.h"

#include "game/items/currencies/CurrencyService.h"

namespace {
// GetCurrency returns a reference, so null here means only that no service was found. The key is
// the inherited Id, not the ID string that CurrencySO declares.
Items::Currency* Runtime(const CurrencySO& settings) {
  Items::CurrencyService* service = CurrencyServiceExtensions::Find();
  return service ? &service->GetCurrency(settings.Id) : nullptr;
}
}  // namespace

double CurrencySO::Amount() const {
  auto* currency = Runtime(*this);
  return currency ? currency->Amount() : 0;
}
double CurrencySO::DisplayAmount() const {
  auto* currency = Runtime(*this);
  return currency ? currency->DisplayAmount() : 0;
}
double CurrencySO::PreviousAmount() const {
  auto* currency = Runtime(*this);
  return currency ? currency->PreviousAmount() : 0;
}
bool CurrencySO::HasBeenCollected() const {
  auto* currency = Runtime(*this);
  return currency && currency->HasBeenCollected();
}
// Without a service this is false even though Amount() reads 0, so a zero balance alone does not
// mean the currency ran out.
bool CurrencySO::RanOut() const {
  auto* currency = Runtime(*this);
  return currency && currency->RanOut();
}
// The event belongs to the runtime currency, so callers must check for null before they subscribe.
engine::Event<double>* CurrencySO::onAmountChanged() const {
  auto* currency = Runtime(*this);
  return currency ? &currency->onAmountChanged : nullptr;
}
void CurrencySO::Add(double amount, TransactionLocation location) const {
  if (auto* service = CurrencyServiceExtensions::Find()) service->Add(Id, amount, location);
}
void CurrencySO::Add(double amount, engine::Vector2 screenPosition, TransactionLocation location) const {
  if (auto* service = CurrencyServiceExtensions::Find()) service->Add(Id, amount, screenPosition, location);
}
// False covers both a missing service and a consumption the service turned down; the caller cannot
// tell them apart.
bool CurrencySO::Consume(double amount, TransactionLocation location) const {
  auto* service = CurrencyServiceExtensions::Find();
  return service && service->Consume(Id, amount, location);
}
void CurrencySO::Animate(int32_t burstAmount, engine::Vector2 screenPosition) const {
  if (auto* service = CurrencyServiceExtensions::Find()) service->Animate(Id, burstAmount, screenPosition);
}
void CurrencySO::ResetRanOut() const {
  if (auto* service = CurrencyServiceExtensions::Find()) service->ResetRanOut(Id);
}
std::string CurrencySO::GetPrice(double price, engine::Color purchasableColor, engine::Color notPurchasableColor,
                                 bool withIcon) const {
  auto* currency = Runtime(*this);
  return currency ? currency->GetPrice(price, purchasableColor, notPurchasableColor, withIcon) : std::string();
}
