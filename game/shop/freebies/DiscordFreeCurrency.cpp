/*
 * Shows or hides a badge from the saved progress, at the start and again when the main menu's
 * sequence completes; a click on the community button hides it at once.
 */
#include "game/shop/freebies/DiscordFreeCurrency.h"

#include "game/core/events/MenuEvents.h"
#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"

void DiscordFreeCurrency::Start() {
  if (NotificationService* bus = NotificationEventExtensions::GetNotificationService()) {
    _sequenceCompleted =
        bus->Subscribe(MenuEvents::MAIN_MENU_SEQUENCE_COMPLETED, [this](NotificationEventData) { Evaluate(); });
    _clicked = bus->Subscribe(MenuEvents::DISCORD_BUTTON_CLICKED, [this](NotificationEventData) { Hide(); });
  }
  Evaluate();
}

// The subscriptions end with the bus, so leaving after it is safe.
void DiscordFreeCurrency::OnDestroy() {
  _sequenceCompleted.Reset();
  _clicked.Reset();
}

void DiscordFreeCurrency::Evaluate() {
  if (!_indicator) return;
  const GameParams* params = CairnManager::Find<GameParams>();
  // With the default minimum of 2, SceneOn 0 gives 1 and hides the badge, while SceneOn 1 gives 2
  // and can show it. Without a progress record it is hidden.
  _indicator->SetActive(params && !params->DiscordFreeCurrencyClaimed && params->SceneOn + 1 >= _minimumChapter);
}

void DiscordFreeCurrency::Hide() {
  if (_indicator) _indicator->SetActive(false);
}
