#pragma once
// The main menu's own posts. They stand below the menu, so that the features
// the menu shows (the shop's community gift) can hear them; the menu's
// context variables carry them under the same names.
#include "game/core/events/NotificationEvent.h"

struct MenuEvents {
  // Posted when the main menu's entry sequence has finished.
  static inline const NotificationEvent MAIN_MENU_SEQUENCE_COMPLETED{"MainMenuSequenceCompleted"};
  // Posted by the settings menu after the community reward was granted.
  static inline const NotificationEvent DISCORD_BUTTON_CLICKED{"DiscordButtonClicked"};
  // Posted when the pre-game screen's start button is pressed.
  static inline const NotificationEvent MAIN_MENU_FIGHT_BUTTON_CLICKED{"MainMenuFightButtonClicked"};
};
