#pragma once
// One profile item in the profile popup's grid: its icon, whether it is
// locked, picked or new. Only an unlocked item answers a click, and only
// while it is not the one already picked.
#include <vector>

#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/meta/menu/profile/PlayerProfileConfig.h"

class PlayerProfileItemButton final : public engine::Behaviour {
 public:
  static constexpr float kLockedTint = 0.5f;

  // Set by the template.
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::Image> _icon;
  std::vector<engine::Ref<engine::GameObject>> _selectedIndicator;
  engine::Ref<engine::GameObject> _lockedIndicator;
  engine::Ref<engine::GameObject> _unseenIndicator;

  engine::Event<PlayerProfileItemButton&> Clicked;

  // `item` points into the catalogue, which outlives every button.
  void Initialize(const PlayerProfileItemSO* item, bool isUnlocked, bool isSelected, bool isUnseen);
  void UpdateVisuals();
  void SetSelected(bool selected);
  void SetUnseen(bool unseen);

  const PlayerProfileItemSO* Item() const { return _item; }
  bool IsUnlocked() const { return _isUnlocked; }
  bool IsSelected() const { return _isSelected; }
  bool IsUnseen() const { return _isUnseen; }

 protected:
  void Awake() override;

 private:
  void OnButtonClicked();

  const PlayerProfileItemSO* _item = nullptr;
  bool _isUnlocked = false;
  bool _isSelected = false;
  bool _isUnseen = false;
  engine::Subscription _click;
};
