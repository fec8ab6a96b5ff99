#pragma once
// The parts of the boss battle screen's display, one per area of the screen.
// Each shows what it needs of the shown boss and its state; the display
// refreshes them in a fixed order after every change of either. The parts
// read the boss mode and its A/B flags themselves.
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/flow/boss/screens/BossBattleDisplayController.h"
#include "game/core/localization/LocalizationParameter.h"
#include "game/items/views/MenuRewardView.h"

class BossBattleCanvasController;
class BossChestMissionPanel;
class BossHardModeSkullContainer;
class BossMissionPanel;
class PurchaseButton;

class BossDisplayText final : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> _displayText;
  // No name for a boss still to come.
  void Refresh(const BossMissionSO& mission);
};

class BossDisplaySprite final : public engine::Behaviour {
 public:
  engine::Ref<engine::Image> _bigBossDisplayImage;
  engine::Ref<engine::Image> _smallTroopDisplayImage;
  void Refresh(const BossMissionSO& mission);
};

// The backdrop scrolls its texture by the boss's offset; each refresh gives
// the image a copy of its material of its own, which frees the one before.
class BossDisplayBackground final : public engine::Behaviour {
 public:
  static constexpr const char* OFFSET_UV_Y_PARAMETER_NAME = "_OffsetUvY";
  engine::Ref<engine::Image> _backgroundImage;
  void Refresh(const BossMissionSO& mission, BossUIState state);
};

// The classic mode's lock countdown (the display writes its text).
class BossDisplayLockedTimer final : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> _timerDisplay;
  void Refresh(BossUIState state);
};

// The win rewards of the level the player plays next.
class BossMenuRewardView final : public ARewardView {
 public:
  void Refresh(const BossMissionSO& mission, BossUIState state);

 protected:
  std::vector<std::unique_ptr<ItemDrop>> GetRewardViews() const override;
  std::vector<const engine::Prefab*> GetAdditionalRewardViews() const override { return {}; }

 private:
  const BossMissionSO* _bossMission = nullptr;
};

// One of the two mission panels: the chest row with the new boss UI, the
// classic bar without it.
class BossDisplayMissionPanel final : public engine::Behaviour {
 public:
  engine::Ref<BossMissionPanel> _bossMissionPanel;
  engine::Ref<BossChestMissionPanel> _bossChestMissionPanel;
  void Refresh(const BossMissionSO& mission, BossUIState state);
  // "l_mission" with the level from 1 and the level count; "??" when locked.
  static std::string GetText(const BossMissionSO& mission);
};

class BossDisplayLockedInfoText final : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> _lockedInfoText;
  const Orvane::Distribution::LocalizationParameter* _lockedInfoTextParameter = nullptr;
  void Refresh(const BossMissionSO& mission, BossUIState state);
};

class BossDisplayComingSoonRoot final : public engine::Behaviour {
 public:
  void Refresh(const BossMissionSO& mission, BossUIState state);
};

// Which of the locked and Play buttons shows; what a press does is the
// display's. Ticket mode plays through the ticket Play button, classic mode
// locks with the countdown's button; the other of each pair stays hidden.
class BossDisplayPlayButtons final : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> _lockedButton;
  engine::Ref<engine::Button> _lockedTimerButton;
  engine::Ref<engine::Button> _maxButton;
  engine::Ref<engine::Button> _playButton;
  engine::Ref<engine::Button> _playButtonTicket;
  engine::Ref<PurchaseButton> _purchaseButton;
  void Refresh(BossUIState state);
  // The buttons of the current mode.
  engine::Button* PlayButton() const;
  engine::Button* LockedButton() const;
};

class BossDisplayHardMode final : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> _hardModeRoot;
  engine::Ref<BossHardModeSkullContainer> _skullContainer;
  void Refresh(const BossMissionSO& mission, BossUIState state);
};

class BossDisplayTopCurrencySection final : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> _topCurrencySection;
  engine::Ref<engine::GameObject> _topCurrencySectionTicket;
  void Refresh(const BossMissionSO& mission, BossUIState state);
};

// A way to the deck from a playable boss: the deck screen opens over the
// boss screen with the bottom bar, whose button comes back.
class BossDisplayDeckButton final : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> _button;
  engine::Ref<BossBattleCanvasController> _bossBattleCanvasController;
  void Refresh(BossUIState state);
  void OpenDeckView();
  void CloseCallback();

 protected:
  void OnEnable() override;
  void OnDisable() override { _click.Reset(); }

 private:
  engine::Subscription _click;
  engine::Subscription _barClicked;
};
