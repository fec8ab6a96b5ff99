#pragma once
// The tutorial's speech box: a character portrait, a line of text, at most one
// button and an optional dark background, placed on the left, in the centre
// or on the right and at a chosen height. The tutorial shows it with Set,
// waits for OnClick and hides it with Close.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/tutorial/DialogOptions.h"

class Dialog : public engine::Behaviour {
 public:
  using Side = DialogSide;
  // The item id that shows no portrait.
  static constexpr int32_t NoCharacter = -1;

  // Raised once per click of the dialog's button.
  engine::Event<> OnClick;

  // The box's layout, authored with the scene. `_root`'s size drives the
  // placement and it is mirrored for the right side.
  engine::Ref<engine::RectTransform> _root;
  engine::Ref<engine::RectTransform> _characterYRoot;
  engine::Ref<engine::RectTransform> _characterXRoot;
  engine::Ref<engine::Image> _characterImage;
  engine::Ref<engine::Text> _dialogText;
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::Text> _buttonText;
  engine::Ref<engine::GameObject> _background;

  // Shows the dialog and rebuilds its whole look from the options (applied in
  // order; other kinds and empty entries are skipped). The text is shown as
  // given: the caller localises it.
  void Set(int32_t character, const std::string& text,
           const std::vector<std::shared_ptr<IDialogOption>>& options = {});
  void Close() { Enable(false); }
  void Enable(bool enable);
  void SetText(const std::string& text);
  // NoCharacter hides the portrait; any other item shows its icon.
  void SetCharacter(int32_t character);

  // The steps of Set.
  void EnableButton(const ButtonOption& option);
  // Portrait height: 0 the box's bottom edge, 0.5 its middle, 1 its top edge;
  // 100 units lower while the button is hidden.
  void HandleHeight(float h);
  void HandleSide(Side side);

 protected:
  void OnDisable() override;

 private:
  static constexpr float kLoweredWithoutButton = 100;
  bool ButtonShown() const;
  void ShowButton(bool shown);
  void PlacePortrait(float p);
  engine::Task<> ShowButtonAfter(float seconds);

  engine::Subscription _buttonClick;
  engine::Coroutine _buttonAppearance;
};
