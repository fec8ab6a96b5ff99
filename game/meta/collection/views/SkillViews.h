#pragma once
// The skill widgets of the gear cards: one skill's icon, name (with its kind)
// and text, and the icon button that shows that text as a tooltip over a
// backdrop, hidden again by a tap on the backdrop.
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/meta/collection/SkillDescription.h"
#include "game/ui/effects/IViewRoot.h"

namespace Items {

class SkillView : public engine::Behaviour, public IViewRoot {
 public:
  // Set by the template.
  engine::Ref<engine::RectTransform> _root;
  engine::Ref<engine::Image> _icon;
  engine::Ref<engine::Text> _name, _description;

  engine::Transform* Root() override { return _root.Get(); }
  // The icon shows only when the skill has one; the name carries " (Active)"
  // or " (Passive)", a plain description none.
  void Initialize(const SkillDescription& skill);
};

class SkillViewToggle : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Ref<SkillView> _view;
  engine::Ref<engine::Button> _button;

  void Initialize(const SkillDescription& skill);
  bool IsActive() const { return _active; }
  // Shows or hides the view; on showing it opens an empty popup with a
  // clickable backdrop whose closing toggles back.
  void Toggle();

 protected:
  void Awake() override;

 private:
  bool _active = false;
  engine::Subscription _click;
};

}  // namespace Items
