/*
 * The object's active state changes first, then the hook runs, then subscribers hear.
 */
#include "game/ui/screens/Screen.h"

namespace UI {

void Screen::Open() {
  GetGameObject().SetActive(true);
  OnOpen();
  _openEvent.Invoke();
}

void Screen::Close() {
  GetGameObject().SetActive(false);
  OnClose();
  _closeEvent.Invoke();
}

}  // namespace UI
