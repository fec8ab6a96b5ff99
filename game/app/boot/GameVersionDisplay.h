#pragma once
// Shows "v" and the application's version string as the build defines it.
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class GameVersionDisplay final : public engine::Behaviour {
 public:
  void SetDisplay();
  void SetText(engine::Text* element) { text = element; }

 protected:
  void Awake() override { SetDisplay(); }

 private:
  engine::Ref<engine::Text> text;
};
