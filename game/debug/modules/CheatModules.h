#pragma once
// The cheat menu's pages. Pages marked "main menu" or "battle" show only while
// the current mode is the main menu or a battle (none without a mode).
#include <functional>
#include <map>
#include <vector>

#include "game/debug/ACheatModule.h"
#include "game/debug/CheatViews.h"
#include "game/data/records/ItemNames.h"

class BossMissionSO;
class IGameplayImplementation;
class ScriptableGear;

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
  // Shown in a battle, with the battle's difficulty figures.
  void OnMenuActivated() override;
  void Win();
  void Lose();
  void SkipWave();
  // Wins the waves up to the next fight with a structure; nothing (and the
  // menu stays open) when no later fight has one.
  void SkipToNextStructureWave();
  void Give50Gold();
  // The level, the power asked and held, the wave multipliers and the
  // enemies' power this battle gets, one line each.
  static std::string InfoText(IGameplayImplementation& mode, int32_t fightIndex, double playerPower);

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
  static constexpr const char* ENABLE_RV_KEY = "CHEAT_ENABLE_RV";
  static constexpr const char* DISABLE_FTUE_KEY = "CHEAT_DISABLE_FTUE";
  // The features a player without tutorials would never see unlocked.
  static constexpr const char* FTUE_UNLOCKS[] = {"IAPShopDisplay",        "SkillsUnlocked",        "DeckUnlocker",
                                                 "portalunlock",          "MissionsUnlockDisplay", "BlessingsUnlockDisplay",
                                                 "BossesUnlock"};
  std::string Title() const override { return "Account"; }
  int32_t Priority() const override { return 2; }
  void InitializeModule(Window& window) override;
  // On a tester device with the switch stored on: the main menu neither sets
  // up nor starts the tutorials (from its next start).
  static bool IsFtueDisabled();
  // On: every feature of FTUE_UNLOCKS is unlocked first. Off locks nothing again.
  static void SetFtueDisabled(bool disabled);
  // On: the last fight of a level without a boss gets one of the chapter's
  // mini-bosses, and every level generated afterwards gets one.
  static void ForceMiniboss(bool on);
};

// Empty while no boss-mode service is registered. The sliders' values are
// kept per boss (by its mission's LevelID) across builds of the page; only a
// slider the tester moved is written by "Validate".
class BossModeCheatModule final : public ACheatModule {
 public:
  std::string Title() const override { return "Boss Mode"; }
  int32_t Priority() const override { return 5; }
  void InitializeModule(Window& window) override;
  // Forgets every boss's progress, tier and unlock popup, then restarts.
  void ResetProgression();
  // Writes the sliders' levels and tiers, then restarts.
  void Validate();
  void SetLevel(const BossMissionSO& mission);
  void SetHardModeLevel(const BossMissionSO& mission);
  static int32_t GetCurrentHardModeLevel(const std::string& bossName);

 private:
  std::map<std::string, int32_t> _sliders;
  std::map<std::string, int32_t> _hardModeSliders;
  bool _building = false;
};

// Main menu.
class DeckCheatModule final : public ACheatModule {
 public:
  std::string Title() const override { return "Deckbuilding"; }
  int32_t Priority() const override { return 5; }
  void InitializeModule(Window& window) override;
  void OnMenuActivated() override { SetShowable(InMainMenu(Modes())); }
  // One of every gear a player can own, at level 1.
  void GetOneGearOfEach();
  // Removes every gear outside the deck.
  void ClearGears();
  // `text` gears drawn among those of the chosen rarity ("Any": all rarities).
  void AddRandomGear(const std::string& text);
  // The gears that exist for the board alone and never drop.
  static bool ShouldNotSpawn(ItemNames id);

 private:
  // An "Add" button whose field takes a whole number of gears.
  static void AddCountButton(Window& window, const std::string& defaultCount, std::function<void(int32_t)> give);
  std::vector<const ScriptableGear*> _giveable;
  std::vector<const ScriptableGear*> _dummies;
  int32_t _gear = 0;
  int32_t _dummy = 0;
  int32_t _randomGearAdd = 0;
  int32_t _rarity = 0;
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
