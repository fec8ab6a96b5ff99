#pragma once
// The popups for a missing item. The item popup lists the ways to get it, one
// option cell per way. The currency popup also says how much is missing,
// shows the diamonds the player owns and offers to convert diamonds into the
// missing amount when a converter exists. Option cells are kept per way and
// reused when the popup opens again.
#include <map>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/items/getmore/GetItemSO.h"
#include "game/items/getmore/GetMoreConversion.h"
#include "game/items/getmore/OptionViews.h"
#include "game/items/views/ItemView.h"
#include "game/ui/screens/Popup.h"

class GetItemPopup : public Popup {
 public:
  // Set by the template.
  engine::Ref<engine::Button> _goBack;
  engine::Ref<engine::Transform> _optionsRoot;
  GetItemSO _settings;

  virtual void Initialize(const ItemSO& item, double amountNeeded, const std::vector<GetMoreOption>& options);
  // The option cells shown, in the order of the options.
  const std::vector<ItemOptionView*>& OptionViews() const { return _shown; }

 protected:
  void Awake() override;

 private:
  std::map<GetMoreOption, engine::Ref<ItemOptionView>> _optionViews;
  std::vector<ItemOptionView*> _shown;
  engine::Subscription _goBackClick;
};

class GetCurrencyPopup : public GetItemPopup {
 public:
  engine::Ref<engine::Button> _diamondShortcut;
  engine::Ref<engine::Button> _getWith;
  engine::Ref<engine::Text> _getWithText;
  engine::Ref<engine::Text> _owned;
  engine::Ref<engine::Text> _notEnough;
  engine::Ref<engine::Text> _getMoreWith;
  engine::Ref<ItemView> _itemView;  // optional
  std::vector<engine::Ref<engine::GameObject>> _conversionObjects;

  // A currency gets the conversion offer; other items only the options.
  void Initialize(const ItemSO& item, double amountNeeded, const std::vector<GetMoreOption>& options) override;
  // Pays the conversion; on success grants the missing amount and closes.
  void Convert();

  // Null without a converter.
  CurrencyTransaction* Conversion() const { return _conversion.Transaction(); }
  const std::vector<GetMoreOption>& Options() const { return _options; }

 protected:
  void Awake() override;

 private:
  void ShowConversion(bool visible);

  std::vector<GetMoreOption> _options;
  GetMoreConversion _conversion;
  engine::Subscription _shortcutClick, _getWithClick;
};
