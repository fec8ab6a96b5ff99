#pragma once
// The account choice of an account merge: the current account's balances
// beside the other account's, each column with its keep button. The choice
// is given exactly once per press, before the popup closes.
#include <functional>
#include <vector>

#include "game/meta/menu/account/CloudSaveAccountDisplay.h"
#include "game/data/ICairnAccountMergeHandler.h"
#include "game/ui/screens/Popup.h"

class CloudSaveAccountResolutionPopup final : public Popup {
 public:
  // Set by the template.
  engine::Ref<CloudSaveAccountDisplay> _currentAccountDisplay;
  engine::Ref<CloudSaveAccountDisplay> _newAccountDisplay;

  void Show(const std::vector<CloudSaveAccountDisplay::ItemData>& currentAccountItems,
            const std::vector<CloudSaveAccountDisplay::ItemData>& otherAccountItems,
            std::function<void(AccountMergeOption)> onCloseCallback);
  void OnKeepCurrentClicked() { Choose(AccountMergeOption::KeepCurrent); }
  void OnKeepNewClicked() { Choose(AccountMergeOption::KeepOther); }
  void OnKeepAccountButtonClicked(bool isCurrent) {
    Choose(isCurrent ? AccountMergeOption::KeepCurrent : AccountMergeOption::KeepOther);
  }

 private:
  void Choose(AccountMergeOption option);

  std::function<void(AccountMergeOption)> _onCloseCallback;
};
