/*
 * Fills the popups with option cells and, for a currency, a diamond conversion offer. The base
 * popup builds the cells first; the currency popup then binds the conversion and shows or hides
 * its widgets by the result. Cells and a successful payment both close the popup through
 * callbacks.
 */
#include "game/items/getmore/GetCurrencyPopup.h"

#include "engine/core/Templates.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "game/core/localization/Localization.h"
#include "game/items/NumberExtension.h"

namespace {

std::string Sprite(const CurrencySO& currency) { return " <sprite=" + std::to_string(currency.SpriteIndex) + ">"; }

std::string Translation(std::string_view key) { return Orvane::Distribution::Localization::GetTranslation(key); }

}  // namespace

// ---- GetItemPopup

void GetItemPopup::Awake() {
  if (_goBack) _goBackClick = _goBack->onClick.Subscribe([this] { Close(); });
}

// Hides the cells of the previous opening, then shows one per requested option. Cells are created
// on first use and kept in the map, so a later opening only initialises them again.
void GetItemPopup::Initialize(const ItemSO& item, double amountNeeded, const std::vector<GetMoreOption>& options) {
  for (auto& [option, view] : _optionViews)
    if (view) view->GetGameObject().SetActive(false);
  _shown.clear();
  for (GetMoreOption option : options) {
    // Indexing adds a null entry for a new option. If its template is missing the entry stays
    // null, so the loop above tests for null and the next opening tries again.
    engine::Ref<ItemOptionView>& view = _optionViews[option];
    if (!view) {
      auto path = _settings.Options.find(option);
      const engine::Prefab* prefab = path == _settings.Options.end() ? nullptr : engine::Templates::Find(path->second);
      if (!prefab) {
        engine::Log::Error(engine::Strings::Format("No get-more option view for {0}", engine::json::EnumToString(option)));
        continue;
      }
      view = engine::Instantiate<ItemOptionView>(*prefab, _optionsRoot.Get());
      if (!view) continue;
    }
    // Activation comes before initialisation, because the cell may remove itself during the
    // latter.
    view->GetGameObject().SetActive(true);
    // The cell keeps this callback, so the popup is tested before it is closed.
    engine::Ref<GetItemPopup> self = this;
    view->Initialize(item, amountNeeded, [self] {
      if (self) self->Close();
    });
    // A cell that removed itself (no converter) is gone for this opening.
    if (view && !view->IsDestroyed()) _shown.push_back(view.Get());
  }
}

// ---- GetCurrencyPopup

void GetCurrencyPopup::Awake() {
  GetItemPopup::Awake();
  // The shortcut itself leads to the shop.
  if (_diamondShortcut) _shortcutClick = _diamondShortcut->onClick.Subscribe([this] { Close(); });
  if (_getWith) _getWithClick = _getWith->onClick.Subscribe([this] { Convert(); });
}

void GetCurrencyPopup::ShowConversion(bool visible) {
  for (auto& object : _conversionObjects)
    if (object) object->SetActive(visible);
}

void GetCurrencyPopup::Initialize(const ItemSO& item, double amountNeeded,
                                  const std::vector<GetMoreOption>& options) {
  GetItemPopup::Initialize(item, amountNeeded, options);
  _options = options;
  if (_itemView) _itemView->Initialize(item, nullptr, item.Icon);
  const auto* currency = dynamic_cast<const CurrencySO*>(&item);
  if (currency && _notEnough) _notEnough->SetText(Translation("l_not_enough") + Sprite(*currency));
  // For an item that is not a currency the cast gives null and the conversion is never bound.
  if (!currency || !_conversion.Bind(*currency, amountNeeded)) {
    ShowConversion(false);
    return;
  }
  ShowConversion(true);
  // The transaction exists here, because a successful bind creates it.
  const CurrencySO& diamonds = _conversion.Transaction()->Currency();
  if (_getMoreWith) _getMoreWith->SetText(Translation("l_get_more_with") + Sprite(diamonds));
  if (_getWithText)
    _getWithText->SetText(engine::Strings::Format(Translation("l_get_with") + " {0}", _conversion.PriceText()));
  if (_owned) _owned->SetText(NumberExtension::Format(diamonds.Amount(), 1) + Sprite(diamonds));
}

// The popup stays open when the payment fails, since the callback runs only on success.
void GetCurrencyPopup::Convert() {
  engine::Ref<GetCurrencyPopup> self = this;
  _conversion.Pay([self] {
    if (self) self->Close();
  });
}
