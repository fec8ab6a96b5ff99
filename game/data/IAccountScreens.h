#pragma once
// What the player-data layer asks of the account screens above it: the
// settings popup and the account choice of a merge. The menu's UI registers
// them while it lives; without them (a headless game, a test without a UI)
// nothing is shown and nobody can be asked.
#include <functional>

#include "game/data/ICairnAccountMergeHandler.h"

struct CurrencySave;

class IAccountScreens {
 public:
  virtual ~IAccountScreens() = default;
  // The open settings popup closes: the game is about to restart, or the
  // account choice takes its place.
  virtual void CloseSettings() = 0;
  // The open settings popup's cloud-save section shows an identity just linked.
  virtual void RefreshSettings() = 0;
  // Opens the choice between the account in use and the other one, each shown
  // by its balances (a null record shows none); `closeCallback` gets the
  // answer, exactly once. False, without calling it, when it cannot be shown.
  [[nodiscard]] virtual bool ChooseAccount(const CurrencySave* current, const CurrencySave* other,
                                           std::function<void(AccountMergeOption)> closeCallback) = 0;
};

namespace AccountScreens {
// The registered screens, or null.
IAccountScreens* Get();
void Register(IAccountScreens* screens);
// Only the registered screens are removed, so a late duplicate cannot clear the live ones.
void Unregister(IAccountScreens* screens);
}  // namespace AccountScreens
