#pragma once
// The steps with which a tutorial talks to the player and steers the
// player's hand: the speech dialog, the fingers, the one button let through
// the blocker, the blocker itself, scripted clicks, object and component
// switches, sibling order and highlights. Objects are looked up by target id
// when the step runs; a missing one is left out (or warned about, where said).
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/data/records/ItemNames.h"
#include "game/tutorial/TutorialStep.h"
#include "game/tutorial/TutorialUISystem.h"
#include "game/ui/tutorial/DialogOptions.h"

namespace engine {
class Button;
}  // namespace engine

// Each of these does its work, waits one frame and ends.
class ShowDialogStep final : public ATutorialStep {
 public:
  ItemNames _character = ItemNames::GearCaveman;
  TextType _textType = TextType::Localized;
  std::string _text;
  std::vector<std::unique_ptr<IDialogOption>> _options;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple_cat(BaseFields(), std::tuple{Field("_character", &ShowDialogStep::_character),
                                                   Field("_textType", &ShowDialogStep::_textType),
                                                   Field("_text", &ShowDialogStep::_text),
                                                   Field("_options", &ShowDialogStep::_options)});
  }
};

class CloseDialogStep final : public ATutorialStep {
 public:
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() { return BaseFields(); }
};

// Ends in the frame the dialog's button is clicked.
class WaitForDialogButtonClick final : public ATutorialStep {
 public:
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() { return BaseFields(); }
};

// How a finger looks where it points: its kind, offset, turn (Euler angles in
// degrees) and scale.
struct FingerLook {
  TutorialUISystem::FingerType _fingerType = TutorialUISystem::FingerType::Show;
  AuthoredVector3 _position;
  AuthoredVector3 _rotation;
  AuthoredVector3 _scale{1, 1, 1};
  // Attached, the finger follows `target` at the offset; placed, it stands at
  // the target's world position plus the offset.
  void Point(TutorialSystem& system, engine::Transform& target, bool attach) const;
  static constexpr auto LookFields() {
    using engine::json::Field;
    return std::tuple{Field("_fingerType", &FingerLook::_fingerType), Field("_position", &FingerLook::_position),
                      Field("_rotation", &FingerLook::_rotation), Field("_scale", &FingerLook::_scale)};
  }
};

// Lets only `button` take taps through the blocker, points a finger of the
// look at `pointAt` (following it) and waits for the button's click. False,
// with a warning naming `step`, when the button went away first. The finger
// is hidden again either way; the interceptor keeps its target for the next
// step to change.
engine::Task<bool> GuideTap(TutorialSystem& system, engine::Button& button, engine::Transform& pointAt,
                            const FingerLook& look, const char* step);

// Where a finger points: at a target, following it when attached.
struct FingerParameters : FingerLook {
  std::string _targetID;
  bool _attachAsTargerChild = false;
  static constexpr auto FingerFields() {
    using engine::json::Field;
    return std::tuple_cat(LookFields(), std::tuple{Field("_targetID", &FingerParameters::_targetID),
                                                   Field("_attachAsTargerChild", &FingerParameters::_attachAsTargerChild)});
  }
};

// Points a finger; an unregistered target is warned about and the step ends
// at once, showing nothing.
class ShowFinger final : public ATutorialStep, public FingerParameters {
 public:
  ShowFinger() = default;
  explicit ShowFinger(FingerParameters parameters) : FingerParameters(std::move(parameters)) {}
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() { return std::tuple_cat(BaseFields(), FingerFields()); }
};

class HideFinger final : public ATutorialStep {
 public:
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() { return BaseFields(); }
};

// The finger, the button let through, the wait for its click, the finger
// hidden: each part runs to its end even when the target is missing.
class ShowFingerAndWaitForButton final : public ATutorialStep, public FingerParameters {
 public:
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() { return std::tuple_cat(BaseFields(), FingerFields()); }
};

// Lets the registered button get taps through the blocker.
class AllowButton final : public ATutorialStep {
 public:
  AllowButton() = default;
  explicit AllowButton(std::string targetId) : _targetID(std::move(targetId)) {}
  std::string _targetID;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    return std::tuple_cat(BaseFields(), std::tuple{engine::json::Field("_targetID", &AllowButton::_targetID)});
  }
};

class DisableUIInteraction final : public ATutorialStep {
 public:
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() { return BaseFields(); }
};

// Clears the button let through, then hides the blocker.
class EnableUIInteraction final : public ATutorialStep {
 public:
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() { return BaseFields(); }
};

class UnregisterTarget final : public ATutorialStep {
 public:
  std::string _targetID;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    return std::tuple_cat(BaseFields(), std::tuple{engine::json::Field("_targetID", &UnregisterTarget::_targetID)});
  }
};

// Runs the registered button's click listeners by script, interactable or not.
class InvokeButtonClick final : public ATutorialStep {
 public:
  std::string _targetID;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    return std::tuple_cat(BaseFields(), std::tuple{engine::json::Field("_targetID", &InvokeButtonClick::_targetID)});
  }
};

// Sets the active state of registered objects (`TargetID`) or of the
// tutorial's own objects (`Reference`: paths under the root its template's
// `_visuals` builds).
class SetActive final : public ATutorialStep {
 public:
  TargetType _targetType = TargetType::TargetID;
  std::vector<std::string> _targetIDs;
  std::vector<std::string> _targets;
  bool _value = false;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple_cat(BaseFields(), std::tuple{Field("_targetType", &SetActive::_targetType),
                                                   Field("_targetIDs", &SetActive::_targetIDs),
                                                   Field("_targets", &SetActive::_targets),
                                                   Field("_value", &SetActive::_value)});
  }
};

// Enables or disables every behaviour of the objects but their target.
class SetComponentsActive final : public ATutorialStep {
 public:
  std::vector<std::string> _targetIDs;
  bool _value = false;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple_cat(BaseFields(), std::tuple{Field("_targetIDs", &SetComponentsActive::_targetIDs),
                                                   Field("_value", &SetComponentsActive::_value)});
  }
};

class SiblingIndex final : public ATutorialStep {
 public:
  enum class Type : int32_t { SetAsFirstSibling = 0, SetAsLastSibling = 1, SetSiblingIndex = 2 };
  std::string _targetID;
  Type _type = Type::SetAsFirstSibling;
  int32_t _index = 0;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple_cat(BaseFields(), std::tuple{Field("_targetID", &SiblingIndex::_targetID),
                                                   Field("_type", &SiblingIndex::_type),
                                                   Field("_index", &SiblingIndex::_index)});
  }
};

class Highlight final : public ATutorialStep {
 public:
  std::vector<std::string> _targetIDs;
  bool _withBackground = true;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple_cat(BaseFields(), std::tuple{Field("_targetIDs", &Highlight::_targetIDs),
                                                   Field("_withBackground", &Highlight::_withBackground)});
  }
};

// Puts the highlighted objects back; hides the overlay too when asked.
class HideHighlight final : public ATutorialStep {
 public:
  bool _hideOverlay = false;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    return std::tuple_cat(BaseFields(), std::tuple{engine::json::Field("_hideOverlay", &HideHighlight::_hideOverlay)});
  }
};

// Highlights a gear card of the deck screen: the one on top of the data stack,
// or the first training dummy's, scrolled to first when asked.
class HighlightGear final : public ATutorialStep {
 public:
  bool _withBackground = true;
  float _overrideAlpha = -1;  // above 0: the background alpha instead
  bool _andScrollToIt = false;
  bool _getFromStack = false;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    using engine::json::Field;
    return std::tuple_cat(BaseFields(), std::tuple{Field("_withBackground", &HighlightGear::_withBackground),
                                                   Field("_overrideAlpha", &HighlightGear::_overrideAlpha),
                                                   Field("_andScrollToIt", &HighlightGear::_andScrollToIt),
                                                   Field("_getFromStack", &HighlightGear::_getFromStack)});
  }
};

// Waits for the deck screen, scrolls it to the unequipped training dummy
// (giving up on the scroll's end after `_scrollTimeout` real seconds) and
// highlights its card. Without such a dummy it warns and ends.
class ScrollToDummyAndHighlight final : public ATutorialStep {
 public:
  float _timeToWaitBeforeComplete = 0.5f;
  bool _withBackground = true;
  float _scrollTimeout = 1.5f;
  engine::Task<> Execute(TutorialSystem& system) override;
  static constexpr auto Fields() {
    using engine::json::Field;
    using S = ScrollToDummyAndHighlight;
    return std::tuple_cat(BaseFields(),
                          std::tuple{Field("_timeToWaitBeforeComplete", &S::_timeToWaitBeforeComplete),
                                     Field("_withBackground", &S::_withBackground),
                                     Field("_scrollTimeout", &S::_scrollTimeout)});
  }
};

namespace InteractionSteps {
void RegisterTypes();
}  // namespace InteractionSteps
