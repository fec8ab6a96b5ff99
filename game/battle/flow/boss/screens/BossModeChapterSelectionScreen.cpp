/*
 * Fills the boss list and keeps its buttons in step with the boss services. The screen's
 * Initialize replaces the old buttons; each new one draws itself, then listens to the ticket
 * amount or to its boss's lock timer, depending on the active mode. Opening the screen redraws
 * what those listeners don't cover, such as the required power and the skulls, and closing it
 * releases the skulls. A press travels from the engine button through the boss button's own event
 * to the screen, which hands the mission to the battle screen and opens it.
 */
#include "game/battle/flow/boss/screens/BossModeChapterSelectionScreen.h"

#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "game/battle/flow/GameplayService.h"
#include "game/battle/flow/boss/BossModeService.h"
#include "game/battle/flow/boss/screens/BossBattleCanvasController.h"
#include "game/battle/flow/boss/screens/BossHardModeSkulls.h"
#include "game/core/localization/Localization.h"
#include "game/core/time/Timer.h"
#include "game/core/time/TimerExtension.h"
#include "game/core/time/TimerManager.h"
#include "game/data/records/BossSave.h"
#include "game/data/CairnManager.h"
#include "game/items/NumberExtension.h"
#include "game/items/currencies/CurrencyService.h"
#include "game/items/transactions/CurrencyTransactions.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/menu/screens/MainMenuScreen.h"

namespace {

// Gives null both when the service is missing and when it isn't initialized yet, so callers need a
// single check before using it.
BossModeService* Service() {
  BossModeService* service = ContextLookup::Find<BossModeService>();
  return service && service->IsInitialized() ? service : nullptr;
}

}  // namespace

// Without a ready service only the mission is kept: nothing is drawn and no click is wired. The
// warning mark isn't drawn here; it waits for OnOpen, a ticket change or the end of the lock
// timer.
void BossModeChapterSelectionButton::Initialize(const BossMissionSO& mission) {
  _bossMission = &mission;
  BossModeService* service = Service();
  if (!service) return;
  if (_button)
    _click = _button->onClick.Subscribe([this] {
      if (_bossMission) _chapterButtonClicked.Invoke(*_bossMission);
    });
  if (_chapterName)
    _chapterName->SetText(mission.GetLocalizedDisplayName());
  RefreshMissionText();
  RefreshRewardViews();
  RefreshPowerPanel();
  RefreshTicketPrice();
  RefreshTimer();
  SetLockedState();
  RefreshLastPlayedVignette();
  // A boss at its maximum level shows neither price nor countdown, so it needs no ticket or timer
  // subscription.
  if (service->ProgressionSubService().IsMaxLevel(mission)) return;
  if (BossModeService::AB_BossTicketSystemActivated()) {
    if (Items::CurrencyService* currencies = ContextLookup::Find<Items::CurrencyService>())
      _ticketsChanged = currencies->GetOnAmountChanged(ItemNames::BossModeTicket).Subscribe([this](double) {
        RefreshTicketPrice();
        RefreshWarning();
      });
  } else {
    std::shared_ptr<Timer> lock;
    if (Timer::TryGet(mission.ChapterSettings.ID, lock) && lock) {
      _timerUpdated = lock->onUpdate.Subscribe([this](Timer& timer) { OnTimerUpdated(timer); });
      // The timer is read once by hand so that the countdown has its text before the next update.
      // A timer that is already complete is also handled by this call, which drops the
      // subscription made just above.
      OnTimerUpdated(*lock);
    }
  }
}

// The deck's power has no subscription here, so the required power is coloured anew at each
// opening. Skulls are filled here and released by ReleaseSkulls when the screen closes; the two
// calls form a pair.
void BossModeChapterSelectionButton::OnOpen() {
  if (_bossSkullContainer && _bossMission) _bossSkullContainer->Initialize(*_bossMission);
  RefreshPowerPanel();
  RefreshWarning();
}

void BossModeChapterSelectionButton::ReleaseSkulls() {
  if (_bossSkullContainer) _bossSkullContainer->Release();
}

// The locked state is tested first, so it wins over the maximum level. Otherwise the level is
// written one higher than it is stored: a current level of 4 reads as 5. A boss without info gets
// 0 as its level count.
void BossModeChapterSelectionButton::RefreshMissionText() {
  BossModeService* service = Service();
  if (!service || !_bossMission) return;
  const BossModeProgressionSubService& progression = service->ProgressionSubService();
  const bool locked = progression.IsLock(*_bossMission);
  if (_lockedRoot) _lockedRoot->SetActive(locked);
  if (!_missionText) return;
  using Orvane::Distribution::Localization::GetTranslation;
  if (locked) {
    _missionText->SetText(GetTranslation(_lockedLocalizedText));
  } else if (progression.IsMaxLevel(*_bossMission)) {
    _missionText->SetText(GetTranslation(_maxLocalizedText));
  } else {
    const BossInfo* boss = service->GetBossInfo(*_bossMission);
    // The mission's format holds the level reached and the boss's level count.
    _missionText->SetText(engine::Strings::Format(GetTranslation(_missionLocalizedText),
                                                  progression.GetCurrentLevel(*_bossMission) + 1,
                                                  boss ? boss->NbLevelsPerHardcoreMode : 0));
  }
}

void BossModeChapterSelectionButton::RefreshRewardViews() {
  BossModeService* service = Service();
  if (!service || !_bossMission || !_bossChapterSelectionRewardView) return;
  const bool max = service->ProgressionSubService().IsMaxLevel(*_bossMission);
  // The row is switched back on as well as off, so a repeated call follows the boss's present
  // state.
  _bossChapterSelectionRewardView->GetGameObject().SetActive(!max);
  if (max) return;
  // SetRewards only stores the list, so it has to come before Initialize for the row to work from
  // the current rewards.
  _bossChapterSelectionRewardView->SetRewards(
      service->ProgressionSubService().GetAllRewardsForCurrentHardModeLevelSquashed(*_bossMission));
  _bossChapterSelectionRewardView->Initialize();
}

void BossModeChapterSelectionButton::RefreshPowerPanel() {
  BossModeService* service = Service();
  DifficultyService* difficulty = ContextLookup::Find<DifficultyService>();
  if (!service || !difficulty || !_bossMission || !_powerText) return;
  const BossModeProgressionSubService& progression = service->ProgressionSubService();
  if (_bossMission->IsForeshadowed() || progression.IsMaxLevel(*_bossMission)) {
    if (_powerRoot) _powerRoot->SetActive(false);
    return;
  }
  // A locked boss shows the placeholder text in the weak colour and skips the comparison with the
  // deck.
  if (progression.IsLock(*_bossMission)) {
    _powerText->SetText(BossModeService::LOCKED_TEXT);
    _powerText->color = _powerWeakColor;
    return;
  }
  const double deck = service->deckPower ? service->deckPower() : 0.0;
  const int32_t required = difficulty->GetBossModeDifficultySettings().GetRequiredPlayerPower(*_bossMission);
  const std::string requiredText = NumberExtension::Format(required, 1);
  // The deck counts as weak only if it is below the requirement and the two numbers also print
  // differently. If 1240 is required, the deck has 1210 and both print as 1.2K, the colour stays
  // normal, since the player would see no difference.
  const bool weak = deck < static_cast<float>(required) && NumberExtension::Format(deck, 1) != requiredText;
  _powerText->SetText(requiredText);
  _powerText->color = weak ? _powerWeakColor : _powerNormalColor;
}

void BossModeChapterSelectionButton::RefreshTicketPrice() {
  BossModeService* service = Service();
  if (!service || !_bossMission || !_ticketPrice) return;
  const BossModeProgressionSubService& progression = service->ProgressionSubService();
  const bool hidden = progression.IsMaxLevel(*_bossMission) || !BossModeService::AB_BossTicketSystemActivated() ||
                      _bossMission->IsForeshadowed() || _disableTicketInUI;
  if (_ticketPriceRoot) _ticketPriceRoot->SetActive(!hidden);
  Items::CurrencyService* currencies = ContextLookup::Find<Items::CurrencyService>();
  const CurrencySO* ticket = currencies ? currencies->Get(ItemNames::BossModeTicket) : nullptr;
  if (hidden || !ticket) return;
  std::unique_ptr<CurrencyTransaction> transaction;
  // CanPurchase returns whether the tickets cover the price and also hands back the transaction,
  // whose amount is the price shown below. That amount is therefore read even when the answer is
  // no, and relies on the transaction having been filled.
  const bool covered = service->TicketSubService().CanPurchase(*ticket, *_bossMission, transaction);
  if (progression.IsLock(*_bossMission)) {
    _ticketPrice->SetText(BossModeService::LOCKED_TEXT);
    _ticketPrice->color = _priceWeakColor;
    return;
  }
  _ticketPrice->SetText(NumberExtension::Format(transaction->Amount(), 1));
  _ticketPrice->color = covered ? _priceNormalColor : _priceWeakColor;
}

// Classic mode's countdown after a win: a boss can't be fought again until it ends.
void BossModeChapterSelectionButton::RefreshTimer() {
  BossModeService* service = Service();
  if (!service || !_bossMission || !_timerTextRoot) return;
  std::shared_ptr<Timer> lock;
  // The timer lookup comes last, so it is made only for a boss below its maximum level while
  // tickets are off.
  const bool shown = !service->ProgressionSubService().IsMaxLevel(*_bossMission) &&
                     !BossModeService::AB_BossTicketSystemActivated() &&
                     Timer::TryGet(_bossMission->ChapterSettings.ID, lock) && lock;
  _timerTextRoot->SetActive(shown);
}

void BossModeChapterSelectionButton::OnTimerUpdated(Timer& timer) {
  if (timer.IsComplete()) {
    // On completion the button stops listening, hides the countdown and removes the timer before
    // it redraws the mark. RefreshWarning has to stay last, because its answer depends on the
    // timer being gone.
    _timerUpdated.Reset();
    if (_timerTextRoot) _timerTextRoot->SetActive(false);
    // The manager drops a complete timer only after this update; the mark
    // reads whether the boss is still locked by it.
    if (TimerManager* timers = ContextLookup::Find<TimerManager>()) timers->RemoveTimer(timer);
    RefreshWarning();
  }
  if (_timerText) _timerText->SetText(TimerExtension::Format(timer, Timer::Display::Short, 2, 80));
}

void BossModeChapterSelectionButton::SetLockedState() {
  BossModeService* service = Service();
  if (!service || !_bossMission) return;
  const bool locked = service->ProgressionSubService().IsLock(*_bossMission);
  for (const LockedStateMaterial& entry : _lockedStateMaterials)
    if (entry.Image) entry.Image->SetMaterial(locked ? entry.LockedMaterial : entry.UnlockedMaterial);
}

// The marker helps find the boss last fought only while several bosses are
// still locked; once most are open the list is short enough without it.
void BossModeChapterSelectionButton::RefreshLastPlayedVignette() {
  BossModeService* service = Service();
  if (!_lastPlayedVignette || !service || !_bossMission) return;
  // Hidden first, so each early return below leaves the marker off. With two bosses locked the
  // test 2 > 1 shows it on the last played boss; with one locked it stays hidden.
  _lastPlayedVignette->SetActive(false);
  const BossSave* save = CairnManager::Find<BossSave>();
  if (!save || save->LastPlayedBoss != _bossMission->LevelID) return;
  int32_t locked = 0;
  for (const BossMissionSO& mission : service->GetBossMissions())
    locked += service->ProgressionSubService().IsLock(mission) ? 1 : 0;
  _lastPlayedVignette->SetActive(locked > 1);
}

void BossModeChapterSelectionButton::RefreshWarning() {
  BossModeService* service = Service();
  if (_warning && service && _bossMission) _warning->SetActive(service->ShouldDisplayNotif(*_bossMission));
}

// The old buttons and their click subscriptions go before the service check, so a missing service
// leaves an empty list and not one from an earlier layout.
void BossModeChapterSelectionScreen::Initialize() {
  for (const auto& button : _buttons)
    if (button) engine::Object::Destroy(&button->GetGameObject());
  _buttons.clear();
  _clicks.clear();
  BossModeService* service = Service();
  if (!service) return;
  for (const BossMissionSO& mission : service->GetBossMissions()) {
    const engine::Prefab* prefab = engine::Templates::Find(mission._chapterButtonPrefab);
    auto* button = prefab ? engine::Instantiate<BossModeChapterSelectionButton>(*prefab, _chapterPanelContainer.Get())
                          : nullptr;
    if (!button) {
      engine::Log::Error("Boss mission \"" + mission.LevelID + "\" has no selection button template \"" +
                         mission._chapterButtonPrefab + "\"; it is not listed.");
      // A boss without a template is left out and the loop goes on, so positions in _buttons may
      // not match those in the service's mission list.
      continue;
    }
    button->Initialize(mission);
    _clicks.push_back(button->ChapterButtonClicked().Subscribe([this](const BossMissionSO& m) { OnBossChapterSelected(m); }));
    _buttons.emplace_back(button);
  }
}

// The ticket service is called before the buttons refresh, so their marks are drawn from whatever
// amount that call leaves. The screen's own x and y are passed along with it.
void BossModeChapterSelectionScreen::OnOpen() {
  if (BossModeService* service = Service()) {
    const engine::Vector3 at = GetTransform().Position();
    service->TicketSubService().SetInitialAmountOfTicket({at.x, at.y});
  }
  for (const auto& button : _buttons)
    if (button) button->OnOpen();
}

void BossModeChapterSelectionScreen::OnClose() {
  for (const auto& button : _buttons)
    if (button) button->ReleaseSkulls();
}

void BossModeChapterSelectionScreen::OnBossChapterSelected(const BossMissionSO& mission) {
  MainMenuScreen* menu = MainMenuScreen::Instance();
  auto* battle = MainMenuScreenExtensions::GetMainMenuSubScreen<BossBattleCanvasController>();
  if (!menu || !battle) return;
  // The mission has to be set before the battle screen opens, so that it opens on the pressed
  // boss.
  battle->SetBossMission(mission);
  // Opening the battle screen closes this one.
  menu->ScreenSystem()->Open(battle);
}
