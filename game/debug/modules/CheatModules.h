#pragma once
// The cheat menu's pages. Pages marked "main menu" or "battle" show only while
// the current mode is the main menu or a battle (none without a mode).
#include <vector>

#include "game/debug/ACheatModule.h"
#include "game/debug/CheatViews.h"
#include "game/items/ItemNames.h"

namespace Cheats {

// Whether the current mode of the module's mode manager is a main menu / a battle.
bool InMainMenu(ModeManager* modes);
bool InBattle(ModeManager* modes);

class TimeScaleCheatModule final : public ACheatModule {
 public:
  static constexpr float MIN_TIMESCALE_OVERRIDE = 1.0f;
  static constexpr float MAX_TIMESCALE_OVERRIDE = 10.0f;
  std::string Title() const override { return "TimeScale"; }
  int32_t Priority() const override { return -1; }
  void InitializeModule(Window& window) override;
  void OnValueChanged(float value);
  // For other code: the slider follows without raising its listener.
  void SetTimeScaleAndUpdateSlider(float value);

 private:
  engine::Ref<CheatSlider> _slider;
};

// Main menu.
class CurrenciesCheatModule final : public ACheatModule {
 public:
  std::string Title() const override { return "Currencies"; }
  void InitializeModule(Window& window) override;
  void OnMenuActivated() override { SetShowable(InMainMenu(Modes())); }
  void OnCurrencyChanged(int32_t index) { _currentCurrency = index; }
  void OnAdd();
  void OnSetClicked(const std::string& text);

 private:
  std::vector<ItemNames> _currencies;
  int32_t _currentCurrency = 0;
  double _amount = 0;
  engine::Ref<engine::InputField> _currencyField;
};

// Battle.
class InGameCheatModule final : public ACheatModule {
 public:
  std::string Title() const override { return "Gameplay"; }
  void InitializeModule(Window& window) override;
  void OnMenuActivated() override { SetShowable(InBattle(Modes())); }
  void Win();
  void Lose();
  void SkipWave();
  // Wins the waves up to the next fight with a structure; nothing (and the
  // menu stays open) when no later fight has one.
  void SkipToNextStructureWave();
  void Give50Gold();

 private:
  engine::Ref<CheatLabel> _info;
};

// Main menu.
class TimersCheatModule final : public ACheatModule {
 public:
  std::string Title() const override { return "Timers"; }
  int32_t Priority() const override { return 1; }
  void InitializeModule(Window& window) override;
  void OnMenuActivated() override { SetShowable(InMainMenu(Modes())); }
};

class AccountCheatModule final : public ACheatModule {
 public:
  std::string Title() const override { return "Account"; }
  int32_t Priority() const override { return 2; }
  void InitializeModule(Window& window) override;
};

class BossModeCheatModule final : public ACheatModule {
 public:
  std::string Title() const override { return "Boss Mode"; }
  int32_t Priority() const override { return 5; }
  void InitializeModule(Window&) override {}
};

// Main menu.
class DeckCheatModule final : public ACheatModule {
 public:
  std::string Title() const override { return "Deckbuilding"; }
  int32_t Priority() const override { return 5; }
  void InitializeModule(Window&) override {}
  void OnMenuActivated() override { SetShowable(InMainMenu(Modes())); }
};

// Empty while no daily-chest service is registered.
class DailyChestCheat final : public ACheatModule {
 public:
  std::string Title() const override { return "Daily Chest"; }
  int32_t Priority() const override { return 9; }
  void InitializeModule(Window& window) override;
  // The chests renew now.
  void ResetDailyChest();
  // On: every upgrade attempt succeeds until the next scene load.
  void OnToggleUpgradeRate(bool on);
  void SelectNextChestToDrop(int32_t index) { _chestIndex = index; }
  // Every chest a won level brings is the selected one until the next scene load.
  void SetDrop();

 private:
  int32_t _chestIndex = 0;
};

}  // namespace Cheats
