/*
 * Reports a click on OK to its listeners, then closes the popup.
 */
#include "game/meta/progression/skilltree/SkillTreeUpdatePopup.h"

void SkillTreeUpdatePopup::Awake() {
  if (!_okButton) return;
  _ok = _okButton->onClick.Subscribe([this] {
    _buttonOkClicked.Invoke();
    Close();
  });
}
