#pragma once
// The pre-game screen's strip of daily-chest slots: one view per saved slot,
// each showing its look from the service every time (locked, empty, holding
// a chest with or without an upgrade to make, opened), the reset countdown,
// and a tooltip over a tapped empty or opened slot that the next tap closes.
// While it lives the tutorials reach the daily chest through it.
#include <functional>
#include <vector>

#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shop/dailychest/IDailyChestFeature.h"
#include "game/tutorial/seams/IDailyChestPort.h"

class DailyChestService;
class Timer;

enum class ToolTipType : int32_t { REFRESH_TIMER = 0, PLAY_TO_EARN = 1 };

class DailyChestSlotView final : public engine::Behaviour {
 public:
  using OpenToolTip = std::function<void(ToolTipType, engine::Transform&)>;

  std::vector<engine::Ref<engine::Image>> _itemIcons;
  engine::Ref<engine::Button> _button;
  std::vector<engine::Ref<engine::GameObject>> _locked, _unLocked, _hasChest, _cosumed;
  engine::Ref<engine::GameObject> _chestWithUpgradeAvailable, _chestWithoutUpgradeAvailable;

  engine::Image* Icon() const { return _itemIcons.empty() ? nullptr : _itemIcons.front().Get(); }
  engine::Button* Button() const { return _button.Get(); }
  void Initialize(int32_t slotIndex, OpenToolTip openToolTipAt);
  void UpdateView();
  void SetEmpty();

 protected:
  void Awake() override;

 private:
  void OnClick();
  void OpenChestPopup(DailyChestService& service);
  void HideAll();

  OpenToolTip _openToolTipAt;
  int32_t _slotIndex = 0;
  engine::Subscription _click;
};

class DailyChestView final : public engine::Behaviour, public IDailyChestStrip, public IDailyChestPort {
 public:
  static constexpr float TOOL_TIP_POSITION_Y_OFFSET = 30;

  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Prefab _slotViewPrefab;
  engine::Ref<engine::Transform> _slotContainer;
  engine::Ref<engine::Text> _refreshTimer;
  engine::Ref<engine::Transform> _toolTip;
  engine::Ref<engine::Text> _toolTipText;

  engine::CanvasGroup* Canvas() const { return _canvasGroup.Get(); }
  const std::vector<engine::Ref<DailyChestSlotView>>& SlotViews() const { return _slotViews; }

  // Each time the pre-game screen opens; builds the slots the first time.
  void Initialize() override;
  void OpenTooltipAt(ToolTipType type, engine::Transform& target);

  bool IsFeatureEnabled() const override;
  bool IsFeatureEnableAndIsUnlockLevel() const override;
  DailyChestService* Service() const override;
  DailyChestView* Strip() override { return this; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void SpawnSlots();
  void ListenToResetTimer();
  void UpdateTimer(Timer& timer);
  void OnReset();
  void InitializeSlot(int32_t slot);

  std::vector<engine::Ref<DailyChestSlotView>> _slotViews;
  ToolTipType _toolTipType = ToolTipType::REFRESH_TIMER;
  bool _isInitialized = false;
  engine::Subscription _timerUpdates, _timerReset, _opened, _upgraded;
};
