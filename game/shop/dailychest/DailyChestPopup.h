#pragma once
// The popup of one chest in the daily-chest strip: the chest with a star per
// tier reached, one upgrade position per attempt (a gem each, or a video when
// no gem is left), the gem balance, and the button that opens the chest.
// An attempt plays its result (a star flies to the chest on a success), then
// the positions show what is left. Opening closes the popup and plays the
// opening animation before the list of rewards.
#include <cstdint>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Templates.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/items/views/ItemView.h"
#include "game/ui/screens/Popup.h"

class Chest;
class ChestSO;
class DailyChestService;
class DailyChestUpgradeStatusView;
class RvDailyChest;
struct RewardData;
struct SlotSave;

class DailyChestPopup final : public Popup {
 public:
  static constexpr float TOOL_TIP_POSITION_Y_OFFSET = 30;
  static int32_t FAIL_ANIMATION_HASH() { return engine::Animator::StringToHash("Fail"); }
  static int32_t SUCCEED_ANIMATION_HASH() { return engine::Animator::StringToHash("Succeed"); }

  // Set by the template.
  engine::Ref<engine::Button> _openChest;
  engine::Ref<engine::Text> _infoText;
  engine::Ref<engine::Transform> _toolTip;
  engine::Ref<engine::Text> _toolTipText;
  engine::Ref<engine::Text> _gemCount;
  engine::Ref<ItemView> _chestView;
  std::vector<engine::Ref<DailyChestUpgradeStatusView>> _upgrades;
  engine::Ref<engine::Animator> _chestAnimator;
  engine::Prefab _starPrefab;
  std::vector<engine::Ref<engine::GameObject>> _stars;  // one per tier reached
  float _starAnimSpeed = 0.25f;                         // seconds of a star's flight
  engine::Ease _starAnimEase = engine::Ease::InOutCubic;
  engine::Ref<engine::Transform> _chestCenter;
  engine::Ref<engine::Transform> _starContainer;
  float _failAnimDelay = 0.25f;
  float _succeedAnimDelay = 0.25f;
  float _succeedChangeSprite = 0.25f;
  std::vector<engine::Ref<engine::GameObject>> _chestBackgrounds;  // by rarity order
  std::vector<engine::Ref<RvDailyChest>> _rvUpgrades;              // one per upgrade position

  engine::Button* OpenButton() const { return _openChest.Get(); }
  const std::vector<engine::Ref<DailyChestUpgradeStatusView>>& UpgradeViews() const { return _upgrades; }
  int32_t SlotIndex() const { return _slotIndex; }

  void Initialize(DailyChestService& service, int32_t slotIndex);
  void SetStars(int32_t count);
  void ShowTooltip();
  void OpenChest();

 protected:
  void Awake() override;

 private:
  void UpdateView(const Chest& chest);
  void UpdateSlots(const SlotSave& slot, const Chest& chest);
  void OnUpgrade(bool ok);
  engine::Task<> FailAsync();
  engine::Task<> SucceedAsync(int32_t position);
  // The slot's chest again, after an attempt.
  void Refresh();

  DailyChestService* _chestService = nullptr;
  int32_t _slotIndex = 0;
  engine::Subscription _open;
};

// Plays a chest's opening: the closed chest, then the opened one, then it
// closes itself. Its animator's clip calls the two steps by name.
class DailyChestOpenAnimationPopup final : public Popup, public engine::IAnimationEventReceiver {
 public:
  // Set by the template.
  std::vector<engine::Ref<engine::Image>> _chestIcons;

  // Requests a chest's opening (when its chest is known) and then the list of
  // what it gave, as two priority popups in that order.
  static void ShowOpening(const ChestSO* chest, std::vector<RewardData> rewards);
  // The rewards are shown by the reward list that follows.
  void Initialize(const ChestSO& chest, const std::vector<RewardData>& rewards);
  void OnAnimationChangeToOpen();
  void OnAnimationComplete();
  void OnAnimationEvent(const engine::AnimationEvent& event) override;

 private:
  void ShowIcon(const std::string& sprite);

  const ChestSO* _chestSO = nullptr;
};
