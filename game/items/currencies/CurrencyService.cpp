/*
 * Moves currency amounts in and out of the saved record and tells the rest of the game about each
 * accepted change. A service call finds the runtime object by id; that object fetches its saved
 * entry, changes it, queues the save, then sends a notification and raises its own event. The
 * service reports analytics last, and only when the change was accepted. Claims skip that report
 * and hand the grant to the caller's callback. Lookups by id search a map that initialisation
 * fills, so initialisation has to come first.
 */
#include "game/items/currencies/CurrencyService.h"

#include <cmath>
#include <limits>
#include <map>

#include "engine/log/Log.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Parse.h"
#include "engine/ui/Text.h"
#include "game/core/config/RemoteConfigService.h"
#include "game/core/config/records/RewardRecords.h"
#include "game/core/events/NotificationEvents.h"
#include "game/core/events/NotificationService.h"
#include "game/data/CairnManager.h"
#include "game/data/records/EconomyRecords.h"
#include "game/items/ColorText.h"
#include "game/kernel/ContextLookup.h"
#include "game/items/currencies/GemConverter.h"
#include "game/items/IFlyingCurrency.h"
#include "game/items/IItemAnalytics.h"
#include "game/items/ItemService.h"
#include "game/items/NumberExtension.h"

namespace {

// NaN and both infinities fail the first test. Zero passes, so a gain or spend of 0 runs through
// the full path. The word in `what` only serves the log line.
bool IsMovable(double amount, ItemNames id, const char* what) {
  if (std::isfinite(amount) && amount >= 0) return true;
  engine::Log::Error(std::string("A ") + what + " of " + engine::Strings::ToString(amount) + " " +
                     std::string(engine::json::EnumToString(id)) +
                     " was refused: amounts must be finite and not negative.");
  return false;
}

// The sign of the amount carries the direction: callers pass a gain as it is and a spend negated.
// Without an analytics object in the context nothing is reported, and the balance change stands.
void ReportTransaction(const Items::Item& item, double amount, TransactionLocation location) {
  if (IItemAnalytics* analytics = ContextLookup::Find<IItemAnalytics>())
    analytics->ItemTransaction(item, amount, location);
}

}  // namespace

namespace Items {

// The range tests come before the cast because converting an out-of-range double to an integer is
// undefined. 2.9 gives 2, -2.9 gives -2, 3e9 gives 2147483647 and NaN gives 0.
int32_t WholeAmount(double amount) {
  double truncated = std::trunc(amount);
  if (std::isnan(truncated)) return 0;
  if (truncated >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (truncated <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(truncated);
}

// Reading the balance in the body works because the record source has already been moved into its
// member. Both display fields therefore start at the saved balance, or at 0 while no record is
// loaded.
Currency::Currency(const CurrencySO& settings, CurrencyRecordSource records)
    : _settings(settings), _records(std::move(records)) {
  _tempAmount = _prevAmount = Amount();
}

// Finds the entry again on each call, so callers should not keep the pointer across a record
// reload. Although const, it can create a missing entry or repair a broken one. A non-null result
// also means that the record is loaded, which is why callers then use `_records()` without a null
// test.
CurrencySerializer* Currency::Entry() const {
  CurrencySave* save = _records();
  if (!save) {
    engine::Log::Error("No currency record is loaded; " + std::string(engine::json::EnumToString(_settings.Id)) +
                       " reads as 0.");
    return nullptr;
  }
  std::string name(engine::json::EnumToString(_settings.Id));
  CurrencySerializer* entry = nullptr;
  if (!save->Currencies.contains(name)) {
    // Entries written with another letter case still belong to this currency.
    for (auto it = save->Currencies.begin(); it != save->Currencies.end() && !entry; ++it)
      if (engine::Strings::EqualsIgnoreCase(it->first, name)) entry = &it.value();
  }
  // Reached for an exact match too, where it returns the existing entry; a new one is made only
  // when neither spelling was found.
  if (!entry) entry = &save->GetOrCreateData(name);
  if (!std::isfinite(entry->Amount)) {
    // A balance past the number range cannot be spent or shown; it restarts at 0.
    engine::Log::Error("The saved balance of " + name + " is not a number; it is reset to 0.");
    entry->Amount = 0;
    save->Save();
  }
  return entry;
}

double Currency::Amount() const {
  CurrencySerializer* entry = Entry();
  return entry ? entry->Amount : 0;
}

bool Currency::HasBeenCollected() const {
  CurrencySerializer* entry = Entry();
  return entry && entry->HasBeenCollected;
}

bool Currency::RanOut() const {
  CurrencySerializer* entry = Entry();
  return entry && entry->RanOut;
}

// The old balance is stored first and the save is queued before anyone is told, so listeners that
// read the balance see the new one. With 100 saved, a gain of 25 leaves 100 as the previous amount
// and 125 as the balance, and raises +25.
bool Currency::Add(double amount) {
  CurrencySerializer* entry = Entry();
  if (!entry || !IsMovable(amount, _settings.Id, "gain")) return false;
  _prevAmount = entry->Amount;
  entry->Amount += amount;
  entry->HasBeenCollected = true;
  entry->RanOut = false;
  _records()->Save();
  Notify(true, amount);
  onAmountChanged.Invoke(amount);
  return true;
}

// The balance takes the exact amount while the animation gets the whole part: a gain of 2.7 adds
// 2.7 and flies 2. A refused gain starts no animation.
bool Currency::Add(double amount, engine::Vector2 screenPosition) {
  if (!Add(amount)) return false;
  Animate(WholeAmount(amount), screenPosition, {});
  return true;
}

// An invalid amount is logged, but a balance that is merely too small is refused silently. The
// validity test must precede the comparison, since NaN compares false and would pass it. Spending
// 50 of 50 succeeds; spending 51 does not.
bool Currency::Consume(double amount) {
  CurrencySerializer* entry = Entry();
  if (!entry || !IsMovable(amount, _settings.Id, "spend") || amount > entry->Amount) return false;
  _prevAmount = entry->Amount;
  entry->Amount -= amount;
  // Set anew on each spend, so the flag is cleared again when something is left over.
  entry->RanOut = entry->Amount <= 0;
  _records()->Save();
  Notify(false, amount);
  onAmountChanged.Invoke(-amount);
  return true;
}

// The payload amount is whole and unsigned, and the event kind tells gain from spend. A spend of
// 0.5 therefore arrives here as 0, while `onAmountChanged` carries the exact signed value.
void Currency::Notify(bool earned, double amount) const {
  NotificationService* bus = NotificationEventExtensions::GetNotificationService();
  if (!bus) return;
  NotificationEventData payload;
  payload.SetValue("type", static_cast<int32_t>(_settings.Id));
  payload.SetValue("amount", WholeAmount(amount));
  bus->Notify(earned ? NotificationGameplay::CollectableEarned : NotificationGameplay::CollectableSpent, payload);
}

void Currency::ResetRanOut() {
  CurrencySerializer* entry = Entry();
  if (!entry) return;
  entry->RanOut = false;
  _records()->Save();
}

// Call this before the gain, because it freezes the balance as it stands now. With 100 saved, a
// gain of 50 then still displays 100 until `Animate` runs. Repeated calls do nothing, so the first
// frozen value holds across several gains.
void Currency::PrepareAnimate() {
  if (_hasAnimSetup) return;
  _hasAnimSetup = true;
  _tempAmount = Amount();
  if (IFlyingCurrency* flying = ContextLookup::Find<IFlyingCurrency>()) flying->PrepareBurst(_settings.Id);
}

// The freeze ends before the base class runs, so a display read from there on returns the live
// balance.
void Currency::Animate(int32_t amount, engine::Vector2 screenPosition, const RewardOptionList& options) {
  _hasAnimSetup = false;
  Item::Animate(amount, screenPosition, options);
}

// Also drops a freeze whose animation never came. No event is raised.
void Currency::Refresh() {
  _tempAmount = _prevAmount = Amount();
  _hasAnimSetup = false;
}

// A price equal to the balance counts as affordable.
std::string Currency::GetPrice(double price, engine::Color purchasableColor, engine::Color notPurchasableColor,
                               bool withIcon) const {
  engine::Color color = price <= Amount() ? purchasableColor : notPurchasableColor;
  std::string text = "<color=#" + ColorText::ToHex(color, true) + ">" + NumberExtension::Format(price, 1) + "</color>";
  if (_settings.SubType == ItemSubType::consumable) text += "x";
  if (withIcon) {
    // Takes the consumable suffix off again, since the icon replaces it. The text otherwise ends
    // in ">", so nothing else is cut: "5</color>x" becomes "5</color>" and then gets the sprite
    // tag.
    text.erase(text.find_last_not_of('x') + 1);
    text += " <sprite=" + std::to_string(_settings.SpriteIndex) + ">";
  }
  return text;
}

CurrencyService::CurrencyService(const ItemService* catalogue, CurrencyRecordSource records)
    : _catalogue(catalogue),
      _records(records ? std::move(records) : CurrencyRecordSource(CairnManager::Find<CurrencySave>)) {}

// A second run would append the converters again and replace objects that callers hold by
// reference, hence the early return.
engine::Task<> CurrencyService::InitializeAsync(IInitializeData*) {
  if (_initialized) co_return;
  if (!_catalogue) _catalogue = BaseGameContext::Instance()->GetService<ItemService>();
  _currencies = _catalogue->GetAll<CurrencySO>();
  // Prices and balances name a currency's icon in rich text by its sprite
  // index; the first currency of an index keeps it.
  std::map<int32_t, std::string> inlineSprites;
  // Each wrapper keeps a reference to its catalogue entry, so the catalogue must outlive the
  // service. If two entries share an id, the later one takes the map slot.
  for (CurrencySO* currency : _currencies) {
    _currencyDictionnary[currency->Id] = std::make_shared<Currency>(*currency, _records);
    inlineSprites.try_emplace(currency->SpriteIndex, currency->Icon);
  }
  engine::Text::SetInlineSprites(std::move(inlineSprites));
  // Without remote configuration there are no rate tables, so no converter is added and
  // `GetConversion` finds none.
  if (ContextLookup::Find<RemoteConfigService>()) {
    using RemoteConfigServiceExtension::GetRemoteConfiguration;
    // The level is passed as a function, so each conversion reads the current level instead of the
    // one at start-up.
    _converters.push_back(std::make_unique<GemConverter>(
        ItemNames::BlueCoins, GetRemoteConfiguration<BlueCoinsPerGemValue>().Values, GemConverter::SessionLevel));
    _converters.push_back(std::make_unique<GemConverter>(
        ItemNames::GreenCoins, GetRemoteConfiguration<GreenCoinsPerGemValue>().Values, GemConverter::SessionLevel));
  }
  _initialized = true;
}

engine::Task<> CurrencyService::OnSceneUnloadedAsync(std::string) { co_return; }

engine::Task<> CurrencyService::OnBeforeSceneLoadAsync(std::string) {
  for (auto& [id, currency] : _currencyDictionnary) currency->Refresh();
  co_return;
}

// An id outside the map throws. A refused amount registers nothing, so no reward is listed that
// was not added.
void CurrencyService::Claim(const ItemSO& item, double amount, const RewardOptionList& options,
                            const RegisterRewardData& registerReward) {
  auto found = _currencyDictionnary.find(item.Id);
  if (found == _currencyDictionnary.end())
    throw engine::KeyNotFound("No currency " + std::string(engine::json::EnumToString(item.Id)) + ".");
  if (found->second->Add(amount)) registerReward({found->second, amount, options});
}

const CurrencySO* CurrencyService::Get(ItemNames id) const {
  auto found = _currencyDictionnary.find(id);
  return found == _currencyDictionnary.end() ? nullptr : &found->second->CurrencySettings();
}

// Needs the catalogue, which is null before initialisation unless the constructor was given one. A
// known name whose id is not a currency returns null without a log line.
const CurrencySO* CurrencyService::Get(const std::string& currencyName) const {
  const auto& names = _catalogue->Settings().NameToId;
  auto found = names.find(currencyName);
  if (found == names.end()) {
    engine::Log::Error("Name not found: " + currencyName + ".");
    return nullptr;
  }
  return Get(found->second);
}

// The service keeps the object alive through its map, so the reference must not outlive the
// service.
Currency& CurrencyService::GetCurrency(ItemNames id) const {
  auto found = _currencyDictionnary.find(id);
  if (found == _currencyDictionnary.end())
    throw engine::KeyNotFound("No currency " + std::string(engine::json::EnumToString(id)) + ".");
  return *found->second;
}

void CurrencyService::Add(ItemNames id, double amount, TransactionLocation location) {
  Currency& currency = GetCurrency(id);
  if (currency.Add(amount)) ReportTransaction(currency, amount, location);
}

void CurrencyService::Add(ItemNames id, double amount, engine::Vector2 screenPosition, TransactionLocation location) {
  Currency& currency = GetCurrency(id);
  if (currency.Add(amount, screenPosition)) ReportTransaction(currency, amount, location);
}

bool CurrencyService::Consume(ItemNames id, double amount, TransactionLocation location) {
  Currency& currency = GetCurrency(id);
  if (!currency.Consume(amount)) return false;
  ReportTransaction(currency, -amount, location);
  return true;
}

// Converters without rates are passed over and the search goes on. The service owns the returned
// converter.
bool CurrencyService::GetConversion(ItemNames inCurrency, ItemNames outCurrency,
                                    const ICurrencyConverter*& converter) const {
  for (const auto& candidate : _converters)
    if (candidate->InCurrency() == inCurrency && candidate->OutCurrency() == outCurrency &&
        candidate->IsAvailable()) {
      converter = candidate.get();
      return true;
    }
  converter = nullptr;
  return false;
}

}  // namespace Items

namespace CurrencyServiceExtensions {

Items::CurrencyService* Find() {
  return ContextLookup::Find<Items::CurrencyService>();
}

}  // namespace CurrencyServiceExtensions
