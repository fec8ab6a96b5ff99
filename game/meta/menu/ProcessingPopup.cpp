/*
 * Counts the time-out down while the popup is open and closes it at zero.
 */
#include "game/meta/menu/ProcessingPopup.h"

#include "engine/time/Time.h"

void ProcessingPopup::Update() {
  if (!IsOpen()) return;
  _timeOutTimer -= engine::Time::unscaledDeltaTime();
  if (_timeOutTimer <= 0) Close();
}
