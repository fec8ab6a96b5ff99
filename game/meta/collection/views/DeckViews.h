#pragma once
// The deck screen's parts: a deck slot holding a card by inventory index, the
// action panel over a selected card, and the sort bar.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/event/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/meta/collection/views/GearSorting.h"
#include "game/meta/collection/views/GearView.h"
#include "game/ui/screens/AccessControlButton.h"

namespace Items {

class GearSlotView : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Ref<GearView> View;
  engine::Ref<engine::GameObject> _lockRoot;
  engine::Ref<engine::Animator> _animator;
  std::vector<engine::Ref<engine::GameObject>> _objectsToDisableOnDisable;

  int32_t Content() const { return _content; }
  bool IsEmpty() const { return _content == -1; }
  // The card shows the inventory gear at that index; -1 hides it.
  void SetContent(int32_t index);
  // Stores the index without refilling (indexes move when gears are removed).
  void UpdateIndex(int32_t index) { _content = index; }
  void SetLocked();
  // The slot-unlock tutorial's reveal.
  void UnlockAnimation();
  bool IsLocked() const { return _lockRoot && _lockRoot->ActiveSelf(); }

 protected:
  void OnDisable() override { SetAllActive(_objectsToDisableOnDisable, false); }

 private:
  int32_t _content = -1;
};

class GearActionView : public engine::Behaviour {
 public:
  enum class Actions : int32_t { None = 0, Upgrade = 1, Remove = 2, Add = 4 };

  // Set by the template.
  engine::Ref<engine::RectTransform> _panel;
  engine::Ref<GearView> View;
  engine::Ref<AccessControlButton> Upgrade, Add, Break;
  engine::Ref<engine::Button> Remove;
  engine::Ref<engine::GameObject> NotifUpgrade;
  float _panelSizeWithBreakButton = 0, _panelSizeWithoutBreakButton = 0;

  engine::Event<> onClose;
  bool IsOpen() const { return _isOpen; }

  // Shows the panel on top of its siblings with the buttons of `actions`.
  engine::RectTransform* Open(Actions actions);
  engine::RectTransform* SetBreakButtonActive(bool active);
  // Raises onClose once, only when open.
  void Close();

 private:
  bool _isOpen = false;
};

constexpr GearActionView::Actions operator|(GearActionView::Actions a, GearActionView::Actions b) {
  return static_cast<GearActionView::Actions>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

class GearSortingView : public engine::Behaviour {
 public:
  struct SortData {
    SortBehaviour Behaviour = SortBehaviour::Rarity;
    std::string Name;  // a localisation key when the bar's names are
  };

  // Set by the template.
  std::vector<SortData> _sortDatas, _sortDatasAbGxp;
  bool _isLocalizedName = true;
  engine::Ref<engine::Button> _sortBehaviour, _sortDirection;
  engine::Ref<engine::Text> _sortName;
  engine::Ref<engine::Image> _sortDirectionIcon;
  std::string _descending, _ascending;  // sprites

  // (behaviour, descending, animated)
  engine::Event<SortBehaviour, bool, bool> onSortSettingChanged;

  // The GXP front end without faction icons has its own list (no faction sort).
  const std::vector<SortData>& Entries() const;
  SortBehaviour DefaultBehaviour() const;
  static constexpr bool DefaultDirection() { return true; }
  int32_t SortIndex() const { return _sortIndex; }
  bool Direction() const { return _direction; }

  void OnSortBehaviourClick();
  void OnSortDirectionClick();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void UpdateLabel();
  void UpdateIcon();
  void Raise(bool animated);

  int32_t _sortIndex = 0;
  bool _direction = true;
  std::vector<engine::Subscription> _clicks;
};

}  // namespace Items
