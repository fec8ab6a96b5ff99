#pragma once
// The menu's side of the account flows, on the UI root: the settings popup and
// the account choice of a merge, registered for the player-data layer while
// the UI lives.
#include "engine/core/Object.h"
#include "game/data/IAccountScreens.h"

class MenuAccountScreens final : public engine::Behaviour, public IAccountScreens {
 public:
  void CloseSettings() override;
  void RefreshSettings() override;
  // Shows each account's Diamonds and BlueCoins.
  [[nodiscard]] bool ChooseAccount(const CurrencySave* current, const CurrencySave* other,
                                   std::function<void(AccountMergeOption)> closeCallback) override;

 protected:
  void Awake() override { AccountScreens::Register(this); }
  void OnDestroy() override { AccountScreens::Unregister(this); }
};
