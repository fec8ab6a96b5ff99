/*
 * Fills the label on Awake; an element set later needs another SetDisplay call, and without one
 * nothing happens.
 */
#include "game/app/boot/GameVersionDisplay.h"

#include "engine/loop/Application.h"

void GameVersionDisplay::SetDisplay() {
  if (text) text->SetText("v" + engine::Application::version());
}
