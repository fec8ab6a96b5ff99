#pragma once
// The boss selection screen: one button per boss in unlock order, each with
// the boss's mission progress, rewards, required power, ticket price or lock
// countdown, skulls, a last-played marker and a notification mark; a press
// opens the boss battle screen on that boss. The screen lives in the
// UI root across main-scene loads, so each layout replaces the buttons of
// the one before.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/event/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/flow/boss/screens/BossRewardViews.h"
#include "game/ui/screens/Screen.h"

class BossHardModeSkullContainer;
class BossMissionSO;
class Timer;

class BossModeChapterSelectionButton final : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Ref<engine::Text> _chapterName;
  engine::Ref<engine::Text> _missionText;
  engine::Ref<engine::GameObject> _lockedRoot;
  engine::Ref<engine::GameObject> _powerRoot;
  engine::Ref<engine::Text> _powerText;
  engine::Ref<engine::GameObject> _ticketPriceRoot;
  engine::Ref<engine::Text> _ticketPrice;
  engine::Ref<engine::GameObject> _timerTextRoot;
  engine::Ref<engine::Text> _timerText;
  engine::Ref<engine::GameObject> _lastPlayedVignette;  // may be absent
  engine::Ref<engine::GameObject> _warning;
  engine::Ref<engine::Button> _button;
  engine::Ref<BossHardModeSkullContainer> _bossSkullContainer;
  engine::Ref<BossChapterSelectionRewardView> _bossChapterSelectionRewardView;
  // Parts of the button drawn differently while the boss is locked.
  struct LockedStateMaterial {
    engine::Ref<engine::Image> Image;
    std::shared_ptr<engine::Material> LockedMaterial;
    std::shared_ptr<engine::Material> UnlockedMaterial;
  };
  std::vector<LockedStateMaterial> _lockedStateMaterials;
  bool _disableTicketInUI = false;
  std::string _missionLocalizedText = "l_mission";
  std::string _lockedLocalizedText = "l_boss_locked";
  std::string _maxLocalizedText = "Max_m";
  engine::Color _powerNormalColor{1, 1, 1, 1};
  engine::Color _powerWeakColor{1, 0.3f, 0.3f, 1};
  engine::Color _priceNormalColor{1, 1, 1, 1};
  engine::Color _priceWeakColor{1, 0.3f, 0.3f, 1};

  void Initialize(const BossMissionSO& mission);
  // The screen opened: the power and the skulls anew.
  void OnOpen();
  void ReleaseSkulls();
  const BossMissionSO* Mission() const { return _bossMission; }
  engine::Event<const BossMissionSO&>& ChapterButtonClicked() { return _chapterButtonClicked; }

 private:
  void RefreshMissionText();
  void RefreshRewardViews();
  void RefreshPowerPanel();
  void RefreshTicketPrice();
  void RefreshTimer();
  void OnTimerUpdated(Timer& timer);
  void SetLockedState();
  void RefreshLastPlayedVignette();
  void RefreshWarning();

  const BossMissionSO* _bossMission = nullptr;
  engine::Subscription _click;
  engine::Subscription _ticketsChanged;
  engine::Subscription _timerUpdated;
  engine::Event<const BossMissionSO&> _chapterButtonClicked;
};

class BossModeChapterSelectionScreen final : public UI::Screen {
 public:
  // Set by the template.
  engine::Ref<engine::Transform> _chapterPanelContainer;

  // Builds one button per boss (once per main-scene load), replacing the
  // buttons of an earlier layout.
  void Initialize();
  void OnBossChapterSelected(const BossMissionSO& mission);
  const std::vector<engine::Ref<BossModeChapterSelectionButton>>& Buttons() const { return _buttons; }

 protected:
  void OnOpen() override;
  void OnClose() override;

 private:
  std::vector<engine::Ref<BossModeChapterSelectionButton>> _buttons;
  std::vector<engine::Subscription> _clicks;
};
