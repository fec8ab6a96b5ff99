#pragma once
// The two level pickers of the cheat menu: a flat level index typed in, and
// a list of chapters, then of one chapter's levels. Both write the player's
// progress to the chosen level, save every pending record and restart the
// game there. Built only with the debug tools.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/event/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEvents.h"

namespace Cheats {

class EditorMenuLevelSelectionController : public engine::Behaviour {
 public:
  // Authored.
  engine::Ref<engine::InputField> _levelIndexInputField;
  engine::Ref<engine::Button> _selectLevelButton;

  // The typed flat index (wrapped over the chapters); nothing when it is not
  // a whole number.
  void GoToLevel();

 protected:
  void Start() override;

 private:
  engine::Subscription _click;
};

// On each listed button: a click reports the index it stands for.
class ButtonListener : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  int32_t ChapterIndex = 0;
  engine::Event<int32_t> OnChapterButtonPressed;
  void OnPointerClick(engine::PointerEventData& data) override;
};

class EditorMenuChapterSelectionController : public engine::Behaviour {
 public:
  // Authored: the button template (a text among its children), the list
  // and the back button.
  engine::Prefab displayButton;
  engine::Ref<engine::Transform> spawnTransform;
  engine::Ref<engine::Button> backButton;

  // -1 (or any index past the chapters): the chapters; else that chapter's levels.
  void SetTab(int32_t index);
  // From a chapter's levels back to the chapters; from the chapters, closes.
  void OnBackPressed();
  void OnChapterButtonPressed(int32_t levelIndex);
  int32_t CurrentIndex() const { return currentIndex; }

 protected:
  void Start() override;

 private:
  engine::Subscription _back;
  int32_t currentIndex = -1;
  std::vector<engine::Subscription> _buttons;  // one per listed button
};

}  // namespace Cheats
