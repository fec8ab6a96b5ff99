/*
 * Gives each column its balances and a callback, and turns a press into the AccountMergeOption
 * handed to the caller. Both buttons end in Choose, which empties the stored callback, so one Show
 * yields at most one answer.
 */
#include "game/meta/menu/account/CloudSaveAccountResolutionPopup.h"

void CloudSaveAccountResolutionPopup::Show(const std::vector<CloudSaveAccountDisplay::ItemData>& currentAccountItems,
                                           const std::vector<CloudSaveAccountDisplay::ItemData>& otherAccountItems,
                                           std::function<void(AccountMergeOption)> onCloseCallback) {
  // The columns keep these callbacks, so they hold the popup by a Ref they can test.
  engine::Ref<CloudSaveAccountResolutionPopup> self = this;
  if (_currentAccountDisplay)
    _currentAccountDisplay->Init([self] { if (self) self->OnKeepCurrentClicked(); }, currentAccountItems);
  if (_newAccountDisplay) _newAccountDisplay->Init([self] { if (self) self->OnKeepNewClicked(); }, otherAccountItems);
  _onCloseCallback = std::move(onCloseCallback);
}

void CloudSaveAccountResolutionPopup::Choose(AccountMergeOption option) {
  // Taken before the call: a second press before the close answers nothing.
  if (auto callback = std::exchange(_onCloseCallback, nullptr)) callback(option);
  Close();
}
