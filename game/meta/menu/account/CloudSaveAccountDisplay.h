#pragma once
// One account's column of the account choice: a row per balance (icon and
// amount) and the button that keeps that account. Rows are cloned from the
// row template as needed; rows beyond the data are hidden, never destroyed.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class CloudItemVisual final : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> Img;
  engine::Ref<engine::Text> Text;

  // An empty sprite hides the image and leaves the text alone in the row.
  void Init(const std::string& sprite, const std::string& text);
};

class CloudSaveAccountDisplay final : public engine::Behaviour {
 public:
  struct ItemData {
    std::string Sprite;  // may be empty
    std::string Value;
  };

  // Set by the template: the rows, the first being the one cloned for more,
  // the builder of a row, and the column's keep button.
  std::vector<engine::Ref<CloudItemVisual>> Visuals;
  engine::Prefab _visualTemplate;
  engine::Ref<engine::Button> _button;

  void Init(std::function<void()> onButtonClicked, const std::vector<ItemData>& items);
  void OnButtonClickedEvent();

 protected:
  void Awake() override;

 private:
  std::function<void()> _onButtonClicked;
  engine::Subscription _click;
};
