/*
 * Lays out and fills the tutorial's speech box. Set resets the button and background, reads the
 * options, then applies portrait, text, height and side in that order, because the later steps
 * depend on what the earlier ones left. A button may appear at once or through a delayed
 * coroutine, whose handle is kept so that the next change of the button can cancel it. Clicks on
 * the button are passed on to OnClick.
 */
#include "game/ui/tutorial/Dialog.h"

#include <cmath>

#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "game/core/localization/Localization.h"
#include "game/ui/tutorial/DialogPortraits.h"

using engine::Vector2;
using engine::Vector3;

void Dialog::Enable(bool enable) { GetGameObject().SetActive(enable); }

// Drops every click listener of the button; EnableButton is what subscribes again, so a reopened
// dialog needs a new button option to report clicks.
void Dialog::OnDisable() {
  if (_button) _button->onClick.Clear();
  _buttonClick.Reset();
}

void Dialog::Set(int32_t character, const std::string& text,
                 const std::vector<std::shared_ptr<IDialogOption>>& options) {
  Enable(true);
  ShowButton(false);
  if (_background) _background->SetActive(true);
  Side side = Side::Center;
  float height = 0.5f;
  for (const auto& option : options) {
    if (auto* h = dynamic_cast<const HeightPosition*>(option.get())) {
      height = h->HeightPercentage;
    } else if (auto* b = dynamic_cast<const ButtonOption*>(option.get())) {
      EnableButton(*b);
    } else if (auto* s = dynamic_cast<const SideOption*>(option.get())) {
      side = s->Side;
    } else if (auto* bg = dynamic_cast<const BackgroundOption*>(option.get())) {
      if (_background) _background->SetActive(bg->IsVisible);
    }
  }
  // The options come first because HandleHeight checks whether the button is shown. HandleSide
  // comes last so that the centre side can override a BackgroundOption that asked for a visible
  // background.
  SetCharacter(character);
  SetText(text);
  HandleHeight(height);
  HandleSide(side);
}

void Dialog::SetText(const std::string& text) {
  if (_dialogText) _dialogText->SetText(text);
}

void Dialog::SetCharacter(int32_t character) {
  if (!_characterImage) return;
  engine::GameObject& portrait = _characterImage->GetGameObject();
  if (character == NoCharacter) {
    portrait.SetActive(false);
    return;
  }
  // Empty for an unknown item, but also while no lookup is installed, so the error below can mean
  // either.
  const std::optional<std::string> icon = DialogPortraits::IconOf(character);
  if (!icon) {
    engine::Log::Error("Dialog: no portrait for item " + std::to_string(character) + "; hiding it.");
    portrait.SetActive(false);
    return;
  }
  _characterImage->sprite = *icon;
  portrait.SetActive(true);
}

bool Dialog::ButtonShown() const { return _button && _button->GetGameObject().ActiveSelf(); }

// Hiding or showing the button also ends a delayed appearance still pending
// from an earlier Set, so a dialog rebuilt meanwhile keeps its own look.
void Dialog::ShowButton(bool shown) {
  if (_buttonAppearance) {
    StopCoroutine(_buttonAppearance);
    _buttonAppearance = {};
  }
  if (_button) _button->GetGameObject().SetActive(shown);
}

engine::Task<> Dialog::ShowButtonAfter(float seconds) {
  co_await engine::WaitForSecondsRealtime(seconds);
  // The coroutine is about to end, so its handle is dropped first; a later ShowButton then has
  // nothing to stop.
  _buttonAppearance = {};
  if (_button) _button->GetGameObject().SetActive(true);
}

void Dialog::EnableButton(const ButtonOption& option) {
  if (!_button) return;
  if (option.AppearanceDelay > 0) {
    ShowButton(false);
    _buttonAppearance = StartCoroutine(ShowButtonAfter(option.AppearanceDelay));
  } else {
    ShowButton(true);
  }
  if (_buttonText) _buttonText->SetText(Orvane::Distribution::Localization::GetTranslation(option.ButtonLocKey));
  // Set may run again while the dialog is open; clearing first keeps one click from raising
  // OnClick twice.
  _button->onClick.Clear();
  _buttonClick = _button->onClick.Subscribe([this] { OnClick.Invoke(); });
}

// Converts the fraction to an offset from the box's middle. With a box 400 high, 0.75 gives 300 -
// 200 = 100, or 0 with the button hidden. Fractions outside 0..1 are not clamped and place the
// portrait beyond the box's edges.
void Dialog::HandleHeight(float h) {
  if (!_root || !_characterYRoot) return;
  if (!std::isfinite(h)) {
    engine::Log::Error("Dialog: portrait height is not a number; using the middle.");
    h = 0.5f;
  }
  const float boxHeight = _root->GetRect().height;
  float y = boxHeight * h - boxHeight * 0.5f;
  if (!ButtonShown()) y -= kLoweredWithoutButton;
  _characterYRoot->SetAnchoredPosition({_characterYRoot->AnchoredPosition().x, y});
}

// The same conversion across the width: 0.25 of a box 800 wide gives 200 - 400 = -200. It writes x
// and carries y over, as HandleHeight does the reverse, so neither undoes the other.
void Dialog::PlacePortrait(float p) {
  if (!_root || !_characterXRoot) return;
  const float boxWidth = _root->GetRect().width;
  _characterXRoot->SetAnchoredPosition({boxWidth * p - boxWidth * 0.5f, _characterXRoot->AnchoredPosition().y});
}

void Dialog::HandleSide(Side side) {
  // An earlier right-side dialog leaves both scales mirrored, so they are reset before the side is
  // chosen.
  if (_root) _root->SetLocalScale(Vector3::one());
  if (_dialogText) _dialogText->GetTransform().SetLocalScale(Vector3::one());
  switch (side) {
    case Side::Right:
      // Mirroring the box flips the portrait's quarter to the right; the text,
      // mirrored twice, still reads left to right.
      if (_root) _root->SetLocalScale({-1, 1, 1});
      if (_dialogText) _dialogText->GetTransform().SetLocalScale({-1, 1, 1});
      PlacePortrait(0.25f);
      break;
    case Side::Center:
      PlacePortrait(0.5f);
      if (_background) _background->SetActive(false);
      break;
    case Side::Left:
      PlacePortrait(0.25f);
      break;
  }
}
