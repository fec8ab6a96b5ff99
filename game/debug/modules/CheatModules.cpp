/*
 * Fills the cheat window with one group of controls per module. InitializeModule adds the buttons,
 * sliders and dropdowns and keeps the few controls that are read or updated later; the callbacks
 * look up the services they act on when they run, and mostly do nothing if one is absent.
 * Dropdowns report an index, so the lists built next to them must keep the same order as their
 * options. Boss sliders differ from the other controls: they collect choices that Validate writes
 * to the save before it restarts the game. ModuleFactories is where the modules are handed out.
 */
#include "game/debug/modules/CheatModules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/io/Preferences.h"
#include "engine/random/Random.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Parse.h"
#include "game/app/modes/MainMenu.h"
#include "game/app/modes/ModeManager.h"
#include "game/battle/flow/GameProgressManager.h"
#include "game/battle/flow/DifficultySettings.h"
#include "game/battle/flow/GameWorldStatsManager.h"
#include "game/battle/flow/IGameplayImplementation.h"
#include "game/battle/flow/MiniBossSpawningController.h"
#include "game/battle/flow/Gameplay.h"
#include "game/battle/flow/WorldSettingsManager.h"
#include "game/battle/flow/boss/BossModeService.h"
#include "game/app/scenes/TransitionManager.h"
#include "game/data/records/BossSave.h"
#include "game/battle/troops/TroopLibrary.h"
#include "game/core/time/TimerManager.h"
#include "game/data/CairnManager.h"
#include "game/data/records/CollectionRecords.h"
#include "game/debug/CheatMenu.h"
#include "game/debug/CheatWindow.h"
#include "game/items/currencies/CurrencySO.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/items/chapters/ChaptersProgressionSettings.h"
#include "game/items/ItemService.h"
#include "game/items/RewardOptions.h"
#include "game/items/rewards/RewardSystem.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/collection/GearService.h"
#include "game/meta/collection/ScriptableGear.h"
#include "game/sdk/OrvanePimentra.h"
#include "game/shop/BlessingsManager.h"

namespace Cheats {

// False without a manager as well as without a current mode, since casting a null pointer yields
// null.
bool InMainMenu(ModeManager* modes) {
  return modes && dynamic_cast<MainMenu*>(modes->CheatCurrentMode()) != nullptr;
}

bool InBattle(ModeManager* modes) { return modes && dynamic_cast<Gameplay*>(modes->CheatCurrentMode()) != nullptr; }

// TimeScale --------------------------------------------------------------

void TimeScaleCheatModule::InitializeModule(Window& window) {
  // Without world settings the slider is still built and starts at its minimum.
  const WorldSettingsManager* world = WorldSettingsManager::Instance();
  CheatSlider* slider = window.AddSlider(
      MIN_TIMESCALE_OVERRIDE, MAX_TIMESCALE_OVERRIDE, [this](float value) { OnValueChanged(value); },
      world ? world->TimeScaleOverride() : MIN_TIMESCALE_OVERRIDE, false);
  _slider = slider;
  if (slider && slider->Slider) slider->Slider->SetWholeNumbers(true);
}

void TimeScaleCheatModule::OnValueChanged(float value) {
  // Approximate equality with a tolerance that grows with the value: about 0.000001 around 1, so
  // slider rounding does not count as an override, while 2 clearly does.
  const float tolerance = std::max(0.000001f * std::max(std::abs(value), 1.0f), 8 * std::numeric_limits<float>::denorm_min());
  // Back at 1 the game's own time scale (double speed, pauses) applies again.
  WorldSettingsManager::DebugOverrideTimescale = std::abs(value - 1) >= tolerance;
  // The override flag above is static and is set even when there is no world instance to take the
  // speed.
  if (WorldSettingsManager* world = WorldSettingsManager::Instance()) world->SetBaseTimeScaleSpeed(value);
}

// For changes that do not come from the slider. The scale is applied first, so it takes effect
// even if the slider no longer exists.
void TimeScaleCheatModule::SetTimeScaleAndUpdateSlider(float value) {
  OnValueChanged(value);
  CheatSlider* slider = _slider.Get();
  if (!slider || !slider->Slider) return;
  // Set silently because the value has been applied already; the number beside the slider is
  // therefore written by hand.
  slider->Slider->SetValueWithoutNotify(value);
  // Halves go to the even neighbour, so 2.5 is shown as 2.
  if (slider->Value) slider->Value->SetText(engine::Strings::ToString(engine::Mathf::RoundHalfEven(value)));
}

// Currencies -------------------------------------------------------------

namespace {
// Looked up on each use instead of being stored; callers handle null.
Items::CurrencyService* Currencies() { return ContextLookup::Find<Items::CurrencyService>(); }
}  // namespace

void CurrenciesCheatModule::InitializeModule(Window& window) {
  // Emptied first so that building the page again does not leave old ids in front and shift the
  // dropdown's indices.
  _currencies.clear();
  std::vector<engine::Dropdown::OptionData> options;
  if (Items::CurrencyService* service = Currencies())
    for (const CurrencySO* currency : service->Currencies())
      if (currency && currency->Id != ItemNames::GoldCoins) {
        // Pushed in step with the option below: the index the dropdown reports is used directly on
        // _currencies. GoldCoins is left out of both.
        _currencies.push_back(currency->Id);
        options.push_back({std::string(engine::json::EnumToString(currency->Id)), currency->Icon, engine::Color::white()});
      }
  window.BeginHorizontal();
  if (CheatDropdown* dropdown = window.AddDropdown(
          options, [this](int32_t index) { OnCurrencyChanged(index); }, CheatDropdown::Setup::Image, 0);
      dropdown && dropdown->LayoutElement) {
    dropdown->LayoutElement->minWidthValue = 450;
    dropdown->LayoutElement->preferredWidthValue = 450;
  }
  if (CheatButton* add = window.AddButton("Add", [this] { OnAdd(); }); add && add->LayoutElement)
    add->LayoutElement->minWidthValue = 100;
  window.EndHorizontal();
  // Shown as the field's starting text, and also the amount "Add" uses if the field could not be
  // made.
  _amount = 50000;
  CheatInputButton* set = window.AddInputButton("Set", engine::Strings::ToString(_amount),
                                                [this](const std::string& text) { OnSetClicked(text); });
  if (!set) return;
  // "Add" has no field of its own and reads the one belonging to "Set".
  _currencyField = set->InputField;
  if (_currencyField) _currencyField->contentType = engine::InputField::ContentType::DecimalNumber;
  if (set->Button)
    if (auto* image = set->Button->GetComponent<engine::Image>()) image->color = {0.5973107f, 0.9811321f, 0.4581701f, 1};
}

// The index check also covers an empty currency list. Text that is not a number adds nothing.
void CurrenciesCheatModule::OnAdd() {
  Items::CurrencyService* service = Currencies();
  if (!service || _currentCurrency < 0 || _currentCurrency >= static_cast<int32_t>(_currencies.size())) return;
  if (_currencyField && !engine::Strings::TryParse(_currencyField->GetText(), _amount)) {
    engine::Log::Warning("Cheat menu: \"" + _currencyField->GetText() + "\" is not a number; nothing added.");
    return;
  }
  service->Add(_currencies[static_cast<size_t>(_currentCurrency)], _amount, TransactionLocation::None);
}

// Sets a balance by consuming all of it and adding the new amount: with 1200 held, "500" takes
// 1200 and then gives 500.
void CurrenciesCheatModule::OnSetClicked(const std::string& text) {
  Items::CurrencyService* service = Currencies();
  if (!service || _currentCurrency < 0 || _currentCurrency >= static_cast<int32_t>(_currencies.size())) return;
  // Parsed into a local so that refused text leaves the remembered amount as it was.
  double amount = 0;
  // A negative balance would consume the balance and then take more.
  if (!engine::Strings::TryParse(text, amount) || amount < 0) {
    engine::Log::Warning("Cheat menu: \"" + text + "\" is not a balance; nothing changed.");
    return;
  }
  _amount = amount;
  const ItemNames id = _currencies[static_cast<size_t>(_currentCurrency)];
  // The present balance is read right here, so the consumption matches what is held at the click.
  service->Consume(id, service->GetAmount(id), TransactionLocation::None);
  service->Add(id, _amount, TransactionLocation::None);
}

// Gameplay ---------------------------------------------------------------

namespace {
// Null outside a battle, which is how the buttons below turn into no-ops there.
Gameplay* Battle(ModeManager* modes) { return modes ? dynamic_cast<Gameplay*>(modes->CheatCurrentMode()) : nullptr; }
}  // namespace

void InGameCheatModule::InitializeModule(Window& window) {
  window.BeginHorizontal();
  // Each button is paired with a member function; label and action are copied into the callback,
  // so it does not depend on the loop's temporary list.
  for (auto [label, action] : {std::pair<const char*, void (InGameCheatModule::*)()>{"Skip Wave", &InGameCheatModule::SkipWave},
                               {"Win", &InGameCheatModule::Win},
                               {"Lose", &InGameCheatModule::Lose}})
    if (CheatButton* button = window.AddButton(label, [this, action] { (this->*action)(); }); button && button->LayoutElement)
      button->LayoutElement->minWidthValue = 150;
  window.EndHorizontal();
  window.AddButton("Skip to next structure / boss", [this] { SkipToNextStructureWave(); });
  // Looked up just for its sprite index, to draw the coin in the button's text; without that
  // currency, sprite 0 is used.
  const CurrencySO* gold = nullptr;
  if (Items::CurrencyService* service = Currencies())
    for (const CurrencySO* currency : service->Currencies())
      if (currency && currency->Id == ItemNames::GoldCoins) gold = currency;
  window.AddButton("+50<sprite=" + std::to_string(gold ? gold->SpriteIndex : 0) + ">", [this] { Give50Gold(); });
  // Kept because the text is filled in later, each time the menu is activated during a battle.
  _info = window.AddLabel("Infos");
  if (CheatLabel* info = _info.Get()) {
    info->SetSize(1, 600);
    if (info->Text) info->Text->alignment = engine::Text::Alignment::Left;
  }
}

// Hides the page outside a battle. Inside one the figures are computed afresh, with a player power
// of 0 when there is no gear service; without a mode or progress the previous text stays.
void InGameCheatModule::OnMenuActivated() {
  SetShowable(InBattle(Modes()));
  if (!IsShowable() || !_info || !_info->Text) return;
  IGameplayImplementation* mode = GameplayModes::Current();
  const GameProgressManager* progress = GameProgressManager::Instance();
  const GearService* gears = ContextLookup::Find<GearService>();
  if (mode && progress) _info->Text->SetText(InfoText(*mode, progress->FightIndex, gears ? gears->GetTotalPower() : 0));
}

// Enemy power is the wave multiplier times a point in the level's power range, and that point
// rises as the player falls short of the required power. With 1000 required, 800 held and a
// threshold of 400 the shortfall is 0.5; a range of 10 to 20 then gives 15, and a multiplier of 2
// gives 30.
std::string InGameCheatModule::InfoText(IGameplayImplementation& mode, int32_t fightIndex, double playerPower) {
  using engine::Strings::ToString;
  IDifficultySettings& difficulty = mode.GetDifficultySettings();
  const int32_t level = mode.GetProgressionLevel();
  const int32_t chapterLevel = mode.GetChapterLevel();
  std::vector<float> specific;
  const bool hasSpecific = difficulty.TryGetLevelSpecificWavesMultipliers(level, specific);
  // The chapter's multiplier is the default. A level-specific one replaces it if that list reaches
  // the current fight.
  double multiplier = difficulty.GetFightPowerMultiplier(chapterLevel, fightIndex);
  if (hasSpecific && fightIndex >= 0 && static_cast<size_t>(fightIndex) < specific.size())
    multiplier = specific[static_cast<size_t>(fightIndex)];
  const double lo = difficulty.GetMinimumGearPower(level);
  const double hi = difficulty.GetMaximumGearPower(level);
  const int32_t required = difficulty.GetRequiredPlayerPower(level);
  const double threshold = difficulty.PowerThreshold();
  // Without a threshold any shortfall puts the enemies at the top of the range.
  float shortfall = 0;
  if (playerPower < required)
    shortfall = threshold == 0 ? 1.0f : static_cast<float>((required - playerPower) / threshold);
  // The clamp holds the result inside the range: a player at or above the requirement gets the
  // minimum, one short by the threshold or more gets the maximum.
  const double inRange = lo + (hi - lo) * std::clamp(shortfall, 0.0f, 1.0f);
  std::string waves;
  if (const std::vector<float>* all = difficulty.GetLevelWavesMultipliers(chapterLevel))
    for (size_t i = 0; i < all->size(); ++i) {
      if (i) waves += ", ";
      // Follows the same rule as the multiplier above: level-specific values as far as they go,
      // then the chapter's.
      waves += ToString(hasSpecific && i < specific.size() ? specific[i] : (*all)[i]);
    }
  return "Level: " + ToString(level) + "\n" + "Level requirement: " + ToString(required) + "\n" +
         "Player Power: " + ToString(playerPower) + "\n" + "Wave Multipliers: [" + waves + "]\n" +
         "Wave Multiplier: " + ToString(multiplier) + "\n" + "Power Range: [" + ToString(lo) + ", " + ToString(hi) +
         "]\n" + "Power in Range: " + ToString(inRange) + "\n" + "Enemy Power: " + ToString(multiplier * inRange) + "\n";
}

// Win, Lose and SkipWave close the window whether or not a battle was found.
void InGameCheatModule::Win() {
  if (Gameplay* battle = Battle(Modes())) battle->CheatWinFight();
  if (Page()) Page()->CloseCheatWindow();
}

void InGameCheatModule::Lose() {
  if (Gameplay* battle = Battle(Modes())) battle->CheatLoseFight();
  if (Page()) Page()->CloseCheatWindow();
}

void InGameCheatModule::SkipWave() {
  if (Gameplay* battle = Battle(Modes())) battle->CheatWinWave(1);
  if (Page()) Page()->CloseCheatWindow();
}

// Searches from the fight after the current one and wins the waves up to the first that has a
// structure: from index 3 with a structure at 7 it passes 4. If none lies ahead, nothing happens
// and the window stays open.
void InGameCheatModule::SkipToNextStructureWave() {
  const GameProgressManager* progress = GameProgressManager::Instance();
  Gameplay* battle = Battle(Modes());
  if (!progress || !battle) return;
  const int32_t current = progress->FightIndex;
  for (int32_t next = current + 1; next < static_cast<int32_t>(progress->AllFights.size()); ++next)
    if (const auto& fight = progress->AllFights[static_cast<size_t>(next)]; fight && fight->HasStructure()) {
      battle->CheatWinWave(next - current);
      if (Page()) Page()->CloseCheatWindow();
      return;
    }
}

// Adds to the coins of the world stats, not to a balance in the CurrencyService that the
// currencies page works on.
void InGameCheatModule::Give50Gold() {
  if (GameWorldStatsManager* stats = GameWorldStatsManager::Instance()) stats->IncrementCoins(50);
}

// Timers -----------------------------------------------------------------

void TimersCheatModule::InitializeModule(Window& window) {
  window.BeginHorizontal();
  // `window` is captured by reference and used while the page is being built; the button's own
  // callback holds just the action and finds the TimerManager on the click.
  const auto add = [&window](const char* label, std::function<void(TimerManager&)> action) {
    CheatButton* button = window.AddButton(label, [action = std::move(action)] {
      if (TimerManager* timers = ContextLookup::Find<TimerManager>()) action(*timers);
    });
    if (button && button->LayoutElement) button->LayoutElement->minWidthValue = 100;
  };
  add("Reset", [](TimerManager& timers) { timers.CheatClearAllTimers(); });
  add("+1min", [](TimerManager& timers) { timers.CheatProgressTimer(engine::TimeSpan::FromMinutes(1)); });
  add("+10min", [](TimerManager& timers) { timers.CheatProgressTimer(engine::TimeSpan::FromMinutes(10)); });
  add("+1h", [](TimerManager& timers) { timers.CheatProgressTimer(engine::TimeSpan::FromHours(1)); });
  add("+10h", [](TimerManager& timers) { timers.CheatProgressTimer(engine::TimeSpan::FromHours(10)); });
  window.EndHorizontal();
}

// Account ----------------------------------------------------------------

void AccountCheatModule::InitializeModule(Window& window) {
  window.AddButton("Set level", [] {
    if (auto* menu = engine::Object::FindObjectOfType<CheatMenu>()) menu->ActivateLevelSelection();
  });
  window.AddButton("Set Precise Level", [] {
    if (auto* menu = engine::Object::FindObjectOfType<CheatMenu>()) menu->ActivatePreciseLevelSelection();
  });
  // The switch is stored: a restart keeps rewarded videos skipped.
  OrvanePimentra::DeactivateRV() = engine::Preferences::GetInt(ENABLE_RV_KEY, 0) == 1;
  // The stored 1 means that videos are skipped, the reverse of what the key's name suggests.
  window.AddToggle("Disable RVs", OrvanePimentra::DeactivateRV(), [](bool on) {
    OrvanePimentra::DeactivateRV() = on;
    engine::Preferences::SetInt(ENABLE_RV_KEY, on ? 1 : 0);
  });
  window.AddLabel("Disable FTUE will need to reload the APP to work!");
  window.AddToggle("Disable FTUE", IsFtueDisabled(), &AccountCheatModule::SetFtueDisabled);
  // This switch and the mini-boss one set a flag in memory and write nothing to Preferences here,
  // unlike the two toggles above.
  window.AddToggle("Deactivate Blessings", BlessingsManager::ForceDeactivateBlessings,
                   [](bool on) { BlessingsManager::ForceDeactivateBlessings = on; });
  window.AddLabel("Force miniboss need to be toggled before game launch, it will spawn at last wave");
  window.AddToggle("Force miniboss", MiniBossSpawningController::ForceMiniboss(), &AccountCheatModule::ForceMiniboss);
}

// The stored switch counts only while the gate is open; with it closed the answer is false
// whatever was saved.
bool AccountCheatModule::IsFtueDisabled() {
  return GateOpen() && engine::Preferences::GetInt(DISABLE_FTUE_KEY, 0) == 1;
}

// Disabling also unlocks the ids in FTUE_UNLOCKS. Switching back resets the stored value and
// leaves those unlocks in place.
void AccountCheatModule::SetFtueDisabled(bool disabled) {
  if (disabled)
    if (UIUnlockSave* unlocks = CairnManager::Find<UIUnlockSave>())
      for (const char* id : FTUE_UNLOCKS) unlocks->Unlock(id);
  engine::Preferences::SetInt(DISABLE_FTUE_KEY, disabled ? 1 : 0);
}

// Sets the flag and, if fights already exist, also changes the last one at once. Switching off
// clears the flag but does not touch the fights.
void AccountCheatModule::ForceMiniboss(bool on) {
  MiniBossSpawningController::ForceMiniboss() = on;
  GameProgressManager* progress = GameProgressManager::Instance();
  // Outside a battle there are no fights to give the mini-boss to.
  if (!on || !progress || progress->AllFights.empty() || !progress->AllFights.back()) return;
  const ScriptableTroop* boss = nullptr;
  // A run that already has an elite fight keeps it and gets no further one.
  if (progress->HasEliteFight(boss)) return;
  IGameplayImplementation* mode = GameplayModes::Current();
  const ChapterSettings* chapter = mode ? mode->GetCurrentChapterData() : nullptr;
  if (!chapter || chapter->AllMiniBosses.empty()) return;
  // The list is known to be non-empty here, so the draw has at least one id to pick from.
  const std::string& id = chapter->AllMiniBosses[static_cast<size_t>(
      engine::Random::Range(0, static_cast<int32_t>(chapter->AllMiniBosses.size())))];
  progress->AllFights.back()->Structure = TroopLibrary::Get("Troops/Definitions/" + id);
}

// Boss Mode --------------------------------------------------------------

namespace {
// Null when the service is not registered; InitializeModule then adds no controls at all.
BossModeService* BossMode() { return ContextLookup::Find<BossModeService>(); }

// The boot scene again: the game starts over from it.
void RestartGame() {
  if (TransitionManager* transitions = TransitionManager::Instance())
    transitions->TransitionScene(0, 0.5f, engine::LoadSceneMode::Single, nullptr, true, nullptr);
}
}  // namespace

void BossModeCheatModule::InitializeModule(Window& window) {
  BossModeService* service = BossMode();
  if (!service) return;
  // Setting the sliders to the saved values is not a tester's choice.
  _building = true;
  window.AddButton("Reset Save", [] {
    if (BossModeService* boss = BossMode()) boss->Cheat_ResetSave();
  });
  window.AddButton("Reset First Time Played", [] {
    if (BossModeService* boss = BossMode()) boss->Cheat_ResetFirstTimePlayed();
  });
  window.AddButton("Reset Progression", [this] { ResetProgression(); });
  const int32_t maxTier = service->Config().GetMaxHardModeLevel();
  for (const BossMissionSO& mission : service->GetBossMissions()) {
    // Foreshadowed missions and those without boss info get no sliders.
    const BossInfo* boss = mission.IsForeshadowed() ? nullptr : service->GetBossInfo(mission);
    if (!boss) continue;
    const std::string id = mission.LevelID;
    window.AddLabel(boss->Name);
    const int32_t level = service->ProgressionSubService().GetCurrentLevel(mission);
    // The callback keeps a reference to `into`, which is one of the module's own maps, and a copy
    // of the key. Passing a local map here would leave that reference dangling.
    const auto addSlider = [this, &window](float min, float max, int32_t current,
                                           std::map<std::string, int32_t>& into, const std::string& key) {
      CheatSlider* slider = window.AddSlider(
          min, max,
          [this, &into, key](float value) {
            // Ignored during building, so the maps hold entries just for sliders the tester moved,
            // and Validate leaves the other bosses alone.
            if (!_building) into[key] = static_cast<int32_t>(value);
          },
          static_cast<float>(current), true);
      // This call notifies, unlike SetValueWithoutNotify, which is why the _building flag is
      // needed.
      if (slider && slider->Slider) slider->Slider->SetValue(static_cast<float>(current));
    };
    addSlider(-1, static_cast<float>(boss->NbLevelsPerHardcoreMode), level, _sliders, id);
    window.AddLabel(boss->Name + " - Hard Mode");
    addSlider(0, static_cast<float>(maxTier), GetCurrentHardModeLevel(id), _hardModeSliders, id);
  }
  // Must follow the last slider: cleared earlier, the saved values would be recorded as choices;
  // left set, real choices would be dropped.
  _building = false;
  window.AddButton("Validate", [this] { Validate(); });
}

// Despite the parameter's name, the caller passes the mission's LevelID. Without a save the tier
// is 0.
int32_t BossModeCheatModule::GetCurrentHardModeLevel(const std::string& bossName) {
  const BossSave* save = CairnManager::Find<BossSave>();
  return save ? save->GetHardModeLevel(bossName) : 0;
}

// Empties progress, tiers and shown unlocks for all bosses and saves before the restart, so that
// the new start reads the cleared data.
void BossModeCheatModule::ResetProgression() {
  if (BossSave* save = CairnManager::Find<BossSave>()) {
    save->BossUnlockShown.clear();
    save->BossProgress.clear();
    save->BossHardModeLevel.clear();
    save->Save();
  }
  RestartGame();
}

void BossModeCheatModule::Validate() {
  if (BossModeService* service = BossMode())
    for (const BossMissionSO& mission : service->GetBossMissions()) {
      // The order matters: SetLevel can raise the tier by itself, and a tier chosen on the second
      // slider must then overwrite that result.
      SetLevel(mission);
      SetHardModeLevel(mission);
    }
  RestartGame();
}

// Does nothing for a boss whose level slider was not moved.
void BossModeCheatModule::SetLevel(const BossMissionSO& mission) {
  BossModeService* service = BossMode();
  BossSave* save = CairnManager::Find<BossSave>();
  const auto level = _sliders.find(mission.LevelID);
  const BossInfo* boss = service ? service->GetBossInfo(mission) : nullptr;
  if (!save || !boss || level == _sliders.end()) return;
  save->SetProgress(mission.LevelID, level->second);
  // A full count stands for a finished tier: with 5 levels per tier, choosing 5 raises the tier by
  // one and resets the boss's level.
  if (level->second == boss->NbLevelsPerHardcoreMode) {
    save->IncrementHardModeLevel(mission.LevelID);
    save->ResetBossLevel(mission.LevelID);
  }
  // Clears the whole list, not just the entry of this boss.
  save->BossUnlockShown.clear();
  save->Save();
}

void BossModeCheatModule::SetHardModeLevel(const BossMissionSO& mission) {
  BossModeService* service = BossMode();
  BossSave* save = CairnManager::Find<BossSave>();
  const auto tier = _hardModeSliders.find(mission.LevelID);
  const BossInfo* boss = service ? service->GetBossInfo(mission) : nullptr;
  if (!save || !boss || tier == _hardModeSliders.end()) return;
  save->SetHardModeLevel(mission.LevelID, tier->second);
  // At the highest tier the boss is also marked as having all its levels done, replacing the
  // progress SetLevel may have written.
  if (tier->second >= service->Config().GetMaxHardModeLevel())
    save->SetProgress(mission.LevelID, boss->NbLevelsPerHardcoreMode);
}

// Deckbuilding -----------------------------------------------------------

namespace {
GearService* Gears() { return ContextLookup::Find<GearService>(); }

// Compares addresses, so it works for gear objects that come from the service itself and not for
// copies.
bool IsCore(const GearService& gears, const ScriptableGear& gear) {
  const auto& core = gears.CoreGear();
  return std::find(core.begin(), core.end(), &gear) != core.end();
}

// Claims through the game's reward path, as any other grant.
void Claim(const ScriptableGear& gear, double amount, const RewardOptionList& options = {}) {
  // Without an ItemService nothing is granted and nothing is logged.
  if (ItemService* items = ContextLookup::Find<ItemService>())
    items->Reward().Claim(gear, amount, TransactionLocation::None, options);
}

// Options keep the order of the list, because the chosen index is used on that same list. Entries
// must not be null; InitializeModule filters them beforehand.
std::vector<engine::Dropdown::OptionData> GearOptions(const std::vector<const ScriptableGear*>& gears) {
  std::vector<engine::Dropdown::OptionData> options;
  for (const ScriptableGear* gear : gears)
    options.push_back({std::string(engine::json::EnumToString(gear->Id)), gear->InGearIcon});
  return options;
}

// An amount typed in a gear field; nothing (logged) when it is not a number.
bool ParseCount(const std::string& text, int32_t& count) {
  if (engine::Strings::TryParse(text, count)) return true;
  engine::Log::Warning("Cheat menu: \"" + text + "\" is not a whole number; no gear given.");
  return false;
}

void AlignLeft(CheatLabel* label) {
  if (label && label->Text) label->Text->alignment = engine::Text::Alignment::Left;
}
}  // namespace

void DeckCheatModule::InitializeModule(Window& window) {
  GearService* gears = Gears();
  // The toggle starts from the service's present state, and a change sets both the upgrade and the
  // slot restrictions.
  window.AddToggle("Ignore Deck Restrictions", gears && gears->IgnoreDeckUpgradeRestrictions, [](bool on) {
    if (GearService* service = Gears()) {
      service->IgnoreDeckUpgradeRestrictions = on;
      service->SetIgnoreDeckSlotRestrictions(on);
    }
  });
  _giveable.clear();
  _dummies.clear();
  if (gears)
    for (const ScriptableGear* gear : gears->GearSettings()) {
      if (!gear) continue;
      // The two tests are independent: a dummy that has a Rarity and is not core gear is listed in
      // both dropdowns.
      if (gear->IsDummy()) _dummies.push_back(gear);
      if (gear->Rarity && !IsCore(*gears, *gear)) _giveable.push_back(gear);
    }
  AlignLeft(window.AddLabel("Give Gear"));
  // Matches the dropdown's starting index, so "Add" works before anything has been picked.
  _gear = 0;
  window.AddDropdown(GearOptions(_giveable), [this](int32_t index) { _gear = index; },
                     CheatDropdown::Setup::TextAndImage, 0);
  AddCountButton(window, "1", [this](int32_t count) {
    // The bounds check also covers an empty list, where index 0 has no gear behind it.
    if (_gear >= 0 && _gear < static_cast<int32_t>(_giveable.size())) Claim(*_giveable[static_cast<size_t>(_gear)], count);
  });
  AlignLeft(window.AddLabel("Give random Gear"));
  _randomGearAdd = 0;
  window.AddDropdown(std::vector<std::string>{"Any", "Common", "Uncommon", "Rare", "Epic", "Legendary"},
                     [this](int32_t index) { _randomGearAdd = index; }, 0);
  if (CheatInputButton* add = window.AddInputButton("Add", "10", [this](const std::string& text) { AddRandomGear(text); });
      add && add->InputField)
    add->InputField->contentType = engine::InputField::ContentType::IntegerNumber;
  AlignLeft(window.AddLabel("Give dummy"));
  window.AddDropdown(std::vector<std::string>{"Common", "Uncommon", "Rare", "Epic", "Legendary"},
                     [this](int32_t index) { _rarity = index; }, 0);
  _dummy = 0;
  window.AddDropdown(GearOptions(_dummies), [this](int32_t index) { _dummy = index; },
                     CheatDropdown::Setup::TextAndImage, 0);
  AddCountButton(window, "1", [this](int32_t count) {
    ItemService* items = ContextLookup::Find<ItemService>();
    // The picked rarity travels with the claim as a reward option; this list has no "Any" entry,
    // so its index is passed to GetRarity unshifted.
    if (items && _dummy >= 0 && _dummy < static_cast<int32_t>(_dummies.size()))
      Claim(*_dummies[static_cast<size_t>(_dummy)], count, {RewardOptions::Rarity(items->GetRarity(_rarity))});
  });
  window.AddButton("Get one gear of each", [this] { GetOneGearOfEach(); });
  window.AddButton("Clear Gears", [this] { ClearGears(); });
}

// `give` is called with the parsed number and is skipped when the text is not a whole number.
void DeckCheatModule::AddCountButton(Window& window, const std::string& defaultCount,
                                     std::function<void(int32_t)> give) {
  CheatInputButton* add = window.AddInputButton("Add", defaultCount, [give = std::move(give)](const std::string& text) {
    if (int32_t count = 0; ParseCount(text, count)) give(count);
  });
  if (add && add->InputField) add->InputField->contentType = engine::InputField::ContentType::IntegerNumber;
}

void DeckCheatModule::AddRandomGear(const std::string& text) {
  GearService* gears = Gears();
  ItemService* items = ContextLookup::Find<ItemService>();
  int32_t count = 0;
  if (!gears || !items || !ParseCount(text, count)) return;
  // Index 0 is "Any" and sets no rarity filter. The others are shifted by one: "Common" at 1 asks
  // for rarity 0, "Legendary" at 5 for rarity 4.
  const RaritySO* rarity = _randomGearAdd > 0 ? items->GetRarity(_randomGearAdd - 1) : nullptr;
  std::vector<const ScriptableGear*> candidates;
  for (const ScriptableGear* gear : gears->GearSettings())
    if (gear && gear->Rarity && !gear->IsDummy() && !IsCore(*gears, *gear) && (!rarity || gear->Rarity == rarity))
      candidates.push_back(gear);
  // Checked before the loop because the draw below needs at least one candidate.
  if (candidates.empty()) {
    engine::Log::Warning("Cheat menu: no gear of that rarity; none given.");
    return;
  }
  // Draws anew for each piece, so the same gear can come up several times; "10" makes ten claims
  // of one.
  for (int32_t i = 0; i < count; ++i)
    Claim(*candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(candidates.size())))], 1);
}

// Ids that GetOneGearOfEach leaves out. An id not listed here falls through to the default and is
// given, so new gear that must stay out has to be added.
bool DeckCheatModule::ShouldNotSpawn(ItemNames id) {
  switch (id) {
    case ItemNames::GearBreakable:
    case ItemNames::GearCrippledFour:
    case ItemNames::GearCrippledOne:
    case ItemNames::GearCrippledThree:
    case ItemNames::GearCrippledTwo:
    case ItemNames::GearDefaultSpinner:
    case ItemNames::GearHeavy:
    case ItemNames::GearMining:
    case ItemNames::GearNegativeOne:
    case ItemNames::GearProductionFour:
    case ItemNames::GearProductionOne:
    case ItemNames::GearProductionThree:
    case ItemNames::GearProductionTwo:
    case ItemNames::GearStone:
      return true;
    default:
      return false;
  }
}

void DeckCheatModule::GetOneGearOfEach() {
  GearService* gears = Gears();
  if (!gears) return;
  for (const ScriptableGear* gear : gears->GearSettings()) {
    // Passes over gear without a Rarity, dummies, core gear and the ids excluded by name; whatever
    // remains is claimed once and logged.
    if (!gear || !gear->Rarity || gear->IsDummy() || IsCore(*gears, *gear) || ItemNamesHelper::IsGXP(gear->Id) ||
        gear->Id == ItemNames::GearEpicRandom || gear->Id == ItemNames::GearLegendaryRandom || ShouldNotSpawn(gear->Id))
      continue;
    engine::Log::Info("Giving gear: " + std::string(engine::json::EnumToString(gear->Id)));
    Claim(*gear, 1);
  }
}

// Takes away the unequipped gear and leaves equipped pieces where they are.
void DeckCheatModule::ClearGears() {
  if (GearService* gears = Gears()) gears->Remove(gears->Unequipped());
}

// Returns functions rather than modules, so each call of a factory makes a fresh module owned by
// the caller.
std::vector<DebugCustomUtility::Factory> DebugCustomUtility::ModuleFactories() {
  return {[] { return std::make_unique<TimeScaleCheatModule>(); }, [] { return std::make_unique<CurrenciesCheatModule>(); },
          [] { return std::make_unique<InGameCheatModule>(); },    [] { return std::make_unique<TimersCheatModule>(); },
          [] { return std::make_unique<AccountCheatModule>(); },   [] { return std::make_unique<BossModeCheatModule>(); },
          [] { return std::make_unique<DeckCheatModule>(); },      [] { return std::make_unique<DailyChestCheat>(); }};
}

}  // namespace Cheats
