#pragma once
// The popup for a missing currency: what is missing, the diamonds the player
// owns, a button that converts diamonds into the missing amount (when a
// converter exists) and the other ways to get the currency. The conversion
// grants the whole missing amount rounded up, which is what the diamonds
// were charged for, so the button that opened the flow becomes affordable.
#include <memory>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/items/transactions/CurrencyTransactions.h"
#include "game/ui/screens/Popup.h"

class GetCurrencyPopup : public Popup {
 public:
  engine::Ref<engine::Button> _goBack;
  engine::Ref<engine::Button> _diamondShortcut;
  engine::Ref<engine::Button> _getWith;
  engine::Ref<engine::Text> _getWithText;
  engine::Ref<engine::Text> _owned;
  engine::Ref<engine::Text> _notEnough;
  engine::Ref<engine::Text> _getMoreWith;
  std::vector<engine::Ref<engine::GameObject>> _conversionObjects;

  void Initialize(const CurrencySO& item, double amountNeeded, const std::vector<GetMoreOption>& options);
  // Pays the conversion; on success grants the missing amount and closes.
  void Convert();

  // Null without a converter.
  CurrencyTransaction* Conversion() const { return _conversion.get(); }
  const std::vector<GetMoreOption>& Options() const { return _options; }

 protected:
  void Awake() override;

 private:
  void ShowConversion(bool visible);

  const CurrencySO* _item = nullptr;
  double _needed = 0;
  std::vector<GetMoreOption> _options;
  std::unique_ptr<CurrencyTransaction> _conversion;
  engine::Subscription _goBackClick, _shortcutClick, _getWithClick;
};
