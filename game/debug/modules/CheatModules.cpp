#include "game/debug/modules/CheatModules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/text/NumberFormat.h"
#include "engine/text/Parse.h"
#include "game/app/modes/MainMenu.h"
#include "game/app/modes/ModeManager.h"
#include "game/battle/flow/GameProgressManager.h"
#include "game/battle/flow/GameWorldStatsManager.h"
#include "game/battle/flow/Gameplay.h"
#include "game/battle/flow/WorldSettingsManager.h"
#include "game/core/time/TimerManager.h"
#include "game/debug/CheatMenu.h"
#include "game/debug/CheatWindow.h"
#include "game/items/CurrencySO.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/kernel/ContextLookup.h"

namespace Cheats {

bool InMainMenu(ModeManager* modes) {
  return modes && dynamic_cast<MainMenu*>(modes->CheatCurrentMode()) != nullptr;
}

bool InBattle(ModeManager* modes) { return modes && dynamic_cast<Gameplay*>(modes->CheatCurrentMode()) != nullptr; }

// TimeScale --------------------------------------------------------------

void TimeScaleCheatModule::InitializeModule(Window& window) {
  const WorldSettingsManager* world = WorldSettingsManager::Instance();
  CheatSlider* slider = window.AddSlider(
      MIN_TIMESCALE_OVERRIDE, MAX_TIMESCALE_OVERRIDE, [this](float value) { OnValueChanged(value); },
      world ? world->TimeScaleOverride() : MIN_TIMESCALE_OVERRIDE, false);
  _slider = slider;
  if (slider && slider->Slider) slider->Slider->SetWholeNumbers(true);
}

void TimeScaleCheatModule::OnValueChanged(float value) {
  const float tolerance = std::max(0.000001f * std::max(std::abs(value), 1.0f), 8 * std::numeric_limits<float>::denorm_min());
  if (std::abs(value - 1) >= tolerance) WorldSettingsManager::DebugOverrideTimescale = true;
  if (WorldSettingsManager* world = WorldSettingsManager::Instance()) world->SetBaseTimeScaleSpeed(value);
}

void TimeScaleCheatModule::SetTimeScaleAndUpdateSlider(float value) {
  OnValueChanged(value);
  CheatSlider* slider = _slider.Get();
  if (!slider || !slider->Slider) return;
  slider->Slider->SetValueWithoutNotify(value);
  if (slider->Value) slider->Value->SetText(engine::Strings::ToString(engine::Mathf::RoundHalfEven(value)));
}

// Currencies -------------------------------------------------------------

namespace {
Items::CurrencyService* Currencies() { return ContextLookup::Find<Items::CurrencyService>(); }
}  // namespace

void CurrenciesCheatModule::InitializeModule(Window& window) {
  _currencies.clear();
  std::vector<engine::Dropdown::OptionData> options;
  if (Items::CurrencyService* service = Currencies())
    for (const CurrencySO* currency : service->Currencies())
      if (currency && currency->Id != ItemNames::GoldCoins) {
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
  _amount = 50000;
  CheatInputButton* set = window.AddInputButton("Set", engine::Strings::ToString(_amount),
                                                [this](const std::string& text) { OnSetClicked(text); });
  if (!set) return;
  _currencyField = set->InputField;
  if (_currencyField) _currencyField->contentType = engine::InputField::ContentType::DecimalNumber;
  if (set->Button)
    if (auto* image = set->Button->GetComponent<engine::Image>()) image->color = {0.5973107f, 0.9811321f, 0.4581701f, 1};
}

void CurrenciesCheatModule::OnAdd() {
  Items::CurrencyService* service = Currencies();
  if (!service || _currentCurrency < 0 || _currentCurrency >= static_cast<int32_t>(_currencies.size())) return;
  if (_currencyField && !engine::Strings::TryParse(_currencyField->GetText(), _amount)) {
    engine::Log::Warning("Cheat menu: \"" + _currencyField->GetText() + "\" is not a number; nothing added.");
    return;
  }
  service->Add(_currencies[static_cast<size_t>(_currentCurrency)], _amount, TransactionLocation::None);
}

void CurrenciesCheatModule::OnSetClicked(const std::string& text) {
  Items::CurrencyService* service = Currencies();
  if (!service || _currentCurrency < 0 || _currentCurrency >= static_cast<int32_t>(_currencies.size())) return;
  double amount = 0;
  // A negative balance would consume the balance and then take more.
  if (!engine::Strings::TryParse(text, amount) || amount < 0) {
    engine::Log::Warning("Cheat menu: \"" + text + "\" is not a balance; nothing changed.");
    return;
  }
  _amount = amount;
  const ItemNames id = _currencies[static_cast<size_t>(_currentCurrency)];
  service->Consume(id, service->GetAmount(id), TransactionLocation::None);
  service->Add(id, _amount, TransactionLocation::None);
}

// Gameplay ---------------------------------------------------------------

namespace {
Gameplay* Battle(ModeManager* modes) { return modes ? dynamic_cast<Gameplay*>(modes->CheatCurrentMode()) : nullptr; }
}  // namespace

void InGameCheatModule::InitializeModule(Window& window) {
  window.BeginHorizontal();
  for (auto [label, action] : {std::pair<const char*, void (InGameCheatModule::*)()>{"Skip Wave", &InGameCheatModule::SkipWave},
                               {"Win", &InGameCheatModule::Win},
                               {"Lose", &InGameCheatModule::Lose}})
    if (CheatButton* button = window.AddButton(label, [this, action] { (this->*action)(); }); button && button->LayoutElement)
      button->LayoutElement->minWidthValue = 150;
  window.EndHorizontal();
  window.AddButton("Skip to next structure / boss", [this] { SkipToNextStructureWave(); });
  const CurrencySO* gold = nullptr;
  if (Items::CurrencyService* service = Currencies())
    for (const CurrencySO* currency : service->Currencies())
      if (currency && currency->Id == ItemNames::GoldCoins) gold = currency;
  window.AddButton("+50<sprite=" + std::to_string(gold ? gold->SpriteIndex : 0) + ">", [this] { Give50Gold(); });
  _info = window.AddLabel("Infos");
  if (CheatLabel* info = _info.Get()) {
    info->SetSize(1, 600);
    if (info->Text) info->Text->alignment = engine::Text::Alignment::Left;
  }
}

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

void InGameCheatModule::Give50Gold() {
  if (GameWorldStatsManager* stats = GameWorldStatsManager::Instance()) stats->IncrementCoins(50);
}

// Timers -----------------------------------------------------------------

void TimersCheatModule::InitializeModule(Window& window) {
  window.BeginHorizontal();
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
}

std::vector<DebugCustomUtility::Factory> DebugCustomUtility::ModuleFactories() {
  return {[] { return std::make_unique<TimeScaleCheatModule>(); }, [] { return std::make_unique<CurrenciesCheatModule>(); },
          [] { return std::make_unique<InGameCheatModule>(); },    [] { return std::make_unique<TimersCheatModule>(); },
          [] { return std::make_unique<AccountCheatModule>(); },   [] { return std::make_unique<BossModeCheatModule>(); },
          [] { return std::make_unique<DeckCheatModule>(); },      [] { return std::make_unique<DailyChestCheat>(); }};
}

}  // namespace Cheats
