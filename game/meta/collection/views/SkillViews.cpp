/*
 * Fills the skill widgets from a SkillDescription and runs the tooltip. A tap on the button flips
 * the toggle on and opens an empty popup; closing that popup calls the same Toggle, which flips it
 * back off.
 */
#include "game/meta/collection/views/SkillViews.h"

#include "game/core/localization/Localization.h"
#include "game/ui/screens/PopupSystem.h"
#include "game/ui/screens/WarningPopup.h"

namespace Items {

void SkillView::Initialize(const SkillDescription& skill) {
  if (_icon) {
    _icon->sprite = skill.Icon;
    _icon->GetGameObject().SetActive(!skill.Icon.empty());
  }
  using Orvane::Distribution::Localization::GetTranslation;
  std::string suffix;
  switch (skill.DescriptionType) {
    case SkillDescription::DescriptionTypes::Active: suffix = " (" + GetTranslation("l_active") + ")"; break;
    case SkillDescription::DescriptionTypes::Passive: suffix = " (" + GetTranslation("l_passive") + ")"; break;
    case SkillDescription::DescriptionTypes::Description: break;
  }
  if (_name) _name->SetText(skill.Name() + suffix);
  if (_description) _description->SetText(skill.Description());
}

void SkillViewToggle::Awake() {
  if (_button) _click = _button->onClick.Subscribe([this] { Toggle(); });
  if (_view) _view->GetGameObject().SetActive(false);
}

void SkillViewToggle::Initialize(const SkillDescription& skill) {
  // A button whose target graphic is not an Image keeps its look; the view is filled either way.
  if (_button)
    if (auto* image = dynamic_cast<engine::Image*>(_button->TargetGraphic())) image->sprite = skill.Icon;
  if (_view) _view->Initialize(skill);
}

void SkillViewToggle::Toggle() {
  _active = !_active;
  if (_view) _view->GetGameObject().SetActive(_active);
  // Only the showing pass opens a popup; without this return each close would open another.
  if (!_active) return;
  // The popup may close after this widget is gone, so its handler tests a Ref first.
  engine::Ref<SkillViewToggle> self(this);
  Popup::New<EmptyPopup>().SetBackdrop(BackdropUsage::TriggerEvent).OnClose([self](EmptyPopup*) {
    if (self) self->Toggle();
  });
}

}  // namespace Items
