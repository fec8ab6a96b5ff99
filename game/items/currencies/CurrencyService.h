#pragma once
// The player's currency balances. Each runtime `Currency` reads and writes
// its entry of the saved `CurrencySave` record on every access (a record
// replaced by a reload, a merge or a patch is seen at once) and queues the
// record after each change. The service is the claim processor of currency
// items.
//
// Amounts must be finite and not negative: a "gain" of -5 would take money
// away and a spend of -5 would add it, so both are refused with an error.
// While no record is loaded (during a reload) balances read 0 and nothing
// changes.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/event/Event.h"
#include "game/kernel/Interfaces.h"
#include "game/items/currencies/CurrencySO.h"
#include "game/items/rewards/RewardData.h"
#include "game/data/records/TransactionLocation.h"

struct CurrencySerializer;
struct CurrencySave;
class ItemService;

// A rate between two currencies (the gem converters of the reward tables).
class ICurrencyConverter {
 public:
  virtual ~ICurrencyConverter() = default;
  virtual ItemNames InCurrency() const = 0;
  virtual ItemNames OutCurrency() const = 0;
  // A converter that cannot convert (no rates) is never chosen.
  virtual bool IsAvailable() const { return true; }
  virtual double GetAmountOut(double inAmount) const = 0;
  virtual double GetAmountOut(int32_t level, double inAmount) const = 0;
  virtual double GetAmountIn(double outAmount) const = 0;
  virtual double GetAmountIn(int32_t level, double outAmount) const = 0;
};

namespace Items {

// An amount as the whole number that event payloads and animations carry:
// truncated toward zero, saturating at the 32-bit range.
int32_t WholeAmount(double amount);

// Where the balances live; the context's session manager by default.
using CurrencyRecordSource = std::function<CurrencySave*()>;

class Currency final : public Item {
 public:
  Currency(const CurrencySO& settings, CurrencyRecordSource records);

  const ItemSO* Settings() const override { return &_settings; }
  const CurrencySO& CurrencySettings() const { return _settings; }
  void Animate(int32_t amount, engine::Vector2 screenPosition, const RewardOptionList& options) override;
  // Freezes the displayed balance while gained amounts fly in.
  void PrepareAnimate() override;
  double GetBalance() const override { return Amount(); }

  // False (logged, nothing changed) for an amount that is negative or not finite.
  bool Add(double amount);
  bool Add(double amount, engine::Vector2 screenPosition);
  // False, with no side effect, when the balance does not cover the amount.
  bool Consume(double amount);
  void ResetRanOut();
  // Display and previous amounts back to the saved balance; run before a scene load.
  void Refresh();

  double Amount() const;
  double DisplayAmount() const { return _hasAnimSetup ? _tempAmount : Amount(); }
  double PreviousAmount() const { return _hasAnimSetup ? _tempAmount : _prevAmount; }
  bool HasBeenCollected() const;
  bool RanOut() const;
  // "<color=#RRGGBBAA>price</color>" coloured by whether the balance covers
  // it, then "x" for a consumable, or the currency's inline sprite.
  std::string GetPrice(double price, engine::Color purchasableColor, engine::Color notPurchasableColor,
                       bool withIcon = true) const;

  // Raised with +amount after a gain and -amount after a spend.
  engine::Event<double> onAmountChanged;

 private:
  // The saved entry; null while no record is loaded.
  CurrencySerializer* Entry() const;
  void Notify(bool earned, double amount) const;

  const CurrencySO& _settings;
  CurrencyRecordSource _records;
  double _tempAmount = 0;
  double _prevAmount = 0;
  bool _hasAnimSetup = false;
};

class CurrencyService final : public IItemSystem, public Interfaces::IService, public ISceneAwareService {
 public:
  // Without a catalogue the context's `ItemService` is used at initialisation.
  explicit CurrencyService(const ItemService* catalogue = nullptr, CurrencyRecordSource records = {});

  Types Type() const override { return Types::Currency; }
  // Adds without analytics (the claim reports them) and registers the grant.
  void Claim(const ItemSO& item, double amount, const RewardOptionList& options,
             const RegisterRewardData& registerReward) override;

  std::string Name() const override { return "CurrencyService"; }
  bool IsInitialized() const override { return _initialized; }
  // Wraps every currency of the catalogue, once.
  engine::Task<> InitializeAsync(IInitializeData* data) override;
  engine::Task<> OnSceneUnloadedAsync(std::string sceneName) override;
  engine::Task<> OnBeforeSceneLoadAsync(std::string sceneName) override;

  const CurrencySO* Get(ItemNames id) const;
  // A store, SDK or server name ("blue_coins") through the catalogue's name
  // table; null (logged "Name not found: ...") for a name it lacks.
  const CurrencySO* Get(const std::string& currencyName) const;
  // The runtime currency; KeyNotFound for an id that is no currency.
  Currency& GetCurrency(ItemNames id) const;

  double GetAmount(ItemNames id) const { return GetCurrency(id).Amount(); }
  double GetBalance(ItemNames id) const { return GetAmount(id); }
  double GetDisplayAmount(ItemNames id) const { return GetCurrency(id).DisplayAmount(); }
  double GetPreviousAmount(ItemNames id) const { return GetCurrency(id).PreviousAmount(); }
  bool HasBeenCollected(ItemNames id) const { return GetCurrency(id).HasBeenCollected(); }
  bool HasRanOut(ItemNames id) const { return GetCurrency(id).RanOut(); }
  void ResetRanOut(ItemNames id) { GetCurrency(id).ResetRanOut(); }
  engine::Event<double>& GetOnAmountChanged(ItemNames id) { return GetCurrency(id).onAmountChanged; }

  // Gains and spends report one item-transaction analytics event.
  void Add(ItemNames id, double amount, TransactionLocation location = TransactionLocation::None);
  void Add(ItemNames id, double amount, engine::Vector2 screenPosition,
           TransactionLocation location = TransactionLocation::None);
  bool Consume(ItemNames id, double amount, TransactionLocation location = TransactionLocation::None);
  void PrepareAnimate(ItemNames id) { GetCurrency(id).PrepareAnimate(); }
  void Animate(ItemNames id, int32_t burstAmount, engine::Vector2 screenPosition) {
    GetCurrency(id).Animate(burstAmount, screenPosition, {});
  }
  std::string GetPrice(ItemNames id, double price, engine::Color purchasableColor, engine::Color notPurchasableColor,
                       bool withIcon = true) const {
    return GetCurrency(id).GetPrice(price, purchasableColor, notPurchasableColor, withIcon);
  }
  // White when affordable, red when not.
  std::string GetPrice(ItemNames id, double price, bool withIcon = true) const {
    return GetPrice(id, price, engine::Color(1, 1, 1, 1), engine::Color(1, 0, 0, 1), withIcon);
  }
  // The first available converter from `inCurrency` to `outCurrency`; false
  // and null when none.
  bool GetConversion(ItemNames inCurrency, ItemNames outCurrency, const ICurrencyConverter*& converter) const;

  const std::vector<CurrencySO*>& Currencies() const { return _currencies; }

 private:
  const ItemService* _catalogue;
  CurrencyRecordSource _records;
  std::vector<CurrencySO*> _currencies;
  std::map<ItemNames, std::shared_ptr<Currency>> _currencyDictionnary;
  std::vector<std::unique_ptr<ICurrencyConverter>> _converters;
  bool _initialized = false;
};

}  // namespace Items

namespace CurrencyServiceExtensions {
// The service of the current context, or null.
Items::CurrencyService* Find();
}  // namespace CurrencyServiceExtensions
