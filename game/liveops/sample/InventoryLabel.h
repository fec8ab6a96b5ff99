#pragma once
// One item's count of the sample inventory, kept up to date while the label exists.
#include <string>

#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class InventoryLabel : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Ref<engine::Image> itemIcon;
  engine::Ref<engine::Text> amountTxt;
  std::string item;  // the item shown, whatever the case of its name

  void UpdateLabel(const std::string& name, int32_t count);

 protected:
  void Start() override;

 private:
  engine::Subscription _updated;
};
