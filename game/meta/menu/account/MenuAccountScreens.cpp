/*
 * Carries out what the player-data layer asks of the menu. The settings calls go to the active
 * settings popup, and a merge choice opens the account popup with one list of rows per save. The
 * rows are worked out before the popup is requested and copied into its open callback, so that
 * callback never touches the CurrencySave pointers.
 */
#include "game/meta/menu/account/MenuAccountScreens.h"

#include <string>
#include <vector>

#include "engine/text/NumberFormat.h"
#include "game/data/records/EconomyRecords.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/meta/menu/UISettingsMenuController.h"
#include "game/meta/menu/account/CloudSaveAccountResolutionPopup.h"
#include "game/ui/screens/PopupSystem.h"

namespace {

// One row per shown currency: its icon and the record's balance as the legacy
// conversion leaves it (an account not converted yet holds it only in its
// per-asset entry), "0" without one.
std::vector<CloudSaveAccountDisplay::ItemData> Balances(const CurrencySave* save) {
  const Items::CurrencyService* currencies = CurrencyServiceExtensions::Find();
  std::vector<CloudSaveAccountDisplay::ItemData> rows;
  // Both accounts go through this same list, so equal currencies face each other in the two
  // columns.
  for (ItemNames id : {ItemNames::Diamonds, ItemNames::BlueCoins}) {
    const CurrencySO* currency = currencies ? currencies->Get(id) : nullptr;
    std::string amount = "0";
    if (save) {
      if (auto balance = save->ConvertedBalance(std::string(engine::json::EnumToString(id))))
        amount = engine::Strings::ToString(balance->Amount);
    }
    // Without the service or the currency the icon name is empty, which hides the image and leaves
    // the amount.
    rows.push_back({currency ? currency->Icon : std::string(), amount});
  }
  return rows;
}

}  // namespace

void MenuAccountScreens::CloseSettings() { UISettingsMenuController::CloseActive(); }

void MenuAccountScreens::RefreshSettings() { UISettingsMenuController::RefreshActive(); }

bool MenuAccountScreens::ChooseAccount(const CurrencySave* current, const CurrencySave* other,
                                       std::function<void(AccountMergeOption)> closeCallback) {
  auto currentRows = Balances(current);
  auto otherRows = Balances(other);
  auto builder = Popup::New<CloudSaveAccountResolutionPopup>();
  // On false no popup was requested and closeCallback is never called, so the caller has to settle
  // the merge itself.
  if (!builder) return false;
  builder.OnOpen([currentRows, otherRows, closeCallback](CloudSaveAccountResolutionPopup* popup) {
    popup->Show(currentRows, otherRows, closeCallback);
  });
  return true;
}
