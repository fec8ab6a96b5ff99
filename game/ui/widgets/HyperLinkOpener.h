#pragma once
// Opens the link of the text label on its object that a click lands on. Only
// https links are opened; any other link (another scheme, a script, a file) is
// logged and left alone, because link ids come from translated texts.
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"

class HyperLinkOpener : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  void OnPointerClick(engine::PointerEventData& data) override;

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::Text> _text;
};
