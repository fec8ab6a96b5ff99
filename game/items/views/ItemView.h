#pragma once
// The cell that shows one item: icon, rarity-coloured background, name and
// an optional select button. The base of the gear and card cells of the
// collection screens, hence the virtual steps.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/items/ItemSO.h"

class ItemView : public engine::Behaviour {
 public:
  using SelectCallback = std::function<void(ItemView&)>;

  // Set by the template.
  engine::Ref<engine::Button> _button;  // optional
  engine::Ref<engine::RectTransform> _root;
  engine::Ref<engine::Image> _icon;
  engine::Ref<engine::Image> _background;
  bool _useRarityIconForBackground = false;  // read by derived cells
  std::string backgroundId = "item";          // read by derived cells
  bool _useRarityColorForBackground = false;
  bool _colorName = false;
  std::string _nameFormating = "{0}";
  engine::Ref<engine::Text> _name;  // optional

  // The item shown; null before the first initialisation.
  const ItemSO* Item() const { return _item; }

  virtual engine::RectTransform* Root() const { return _root.Get(); }
  virtual void Select();
  virtual void Initialize(const ItemSO& item, const RaritySO* rarity, const std::string& icon,
                          SelectCallback onSelect = {});
  virtual void Initialize(const Items::Item& item, SelectCallback onSelect = {});
  // The item's own rarity and icon.
  void Initialize(const ItemSO& item, SelectCallback onSelect = {});

  // The action of a tap, kept by later fills that pass none of their own.
  void SetOnSelect(SelectCallback select) { onSelect = std::move(select); }
  const SelectCallback& OnSelect() const { return onSelect; }

  void SetIcon(const std::string& sprite);
  void SetBackground(const std::string& sprite);
  void SetBackground(engine::Color color);
  // The name text: `_nameFormating` of the values (the object's own name is
  // the component's `SetName(text)`).
  void SetName(const std::vector<std::string>& values);
  using engine::Component::SetName;

 protected:
  void Awake() override;

 private:
  void InitializeCore(const std::string& name, const RaritySO* rarity, const std::string& icon,
                      SelectCallback onSelect);

  const ItemSO* _item = nullptr;
  SelectCallback onSelect;
  engine::Subscription _click;
};
