#pragma once
// The update prompt: OK opens the store page, close (offered for an optional
// update only) lets the start go on. It scales in when opened and out when
// closed, then destroys itself.
#include <functional>

#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/app/boot/UpdateRules.h"

class AppUpdatePopup final : public engine::Behaviour {
 public:
  void Open(UpdateRequestType type);
  // Scales out, then calls `onCompleted` and destroys the popup.
  void Close(std::function<void()> onCompleted);

  // Template links, set by the popup's builder.
  void SetLinks(engine::Button* okButton, engine::Transform* graphics, engine::CanvasGroup* canvasGroup,
                engine::Button* closeButton);

  engine::Event<> ButtonOkClicked;
  engine::Event<> ButtonCancelClicked;

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::Button> _okButton;
  engine::Ref<engine::Transform> _graphics;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<engine::Button> _closeButton;
  engine::Subscription _okClick, _closeClick;
};
