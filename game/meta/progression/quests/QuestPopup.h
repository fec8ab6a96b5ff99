#pragma once
// The quests the player sees: a popup with a daily and a weekly tab, each a
// screen of the active quests as rows with the list's progress and the time
// left in the period; a row's claim button claims its quest (the claim pays,
// Claim flow in QuestGroup). The menu's quests button opens the popup.
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/progression/quests/QuestSO.h"
#include "game/ui/screens/AccessControlButton.h"
#include "game/ui/screens/Popup.h"
#include "game/ui/widgets/UIProgressBar.h"

class QuestItem final : public engine::Behaviour {
 public:
  // Set by the template.
  engine::Ref<engine::Text> Description, Progression, RewardAmount;
  engine::Ref<engine::Image> RewardImage;
  engine::Ref<engine::GameObject> BackgroundClaimed, ClaimedBlocker, ClaimButton, ClaimedCheckmark;
  engine::Ref<UIProgressBar> FillAmount;
  engine::Ref<engine::Button> Clickable;
  engine::Ref<engine::Animator> Animator;
  engine::Ref<engine::AudioSource> ClaimAudioSource;

  QuestSO* Quest() const { return _quest; }
  void Fill(QuestSO& quest);
  // A complete, unclaimed quest while the quest manager exists.
  bool CanBeClaimed() const;
  void UpdateQuest();
  void OnClaimClick();
  // The claim's animation and sound, then the interstitial of a claim.
  void ShowClaimed();

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  QuestSO* _quest = nullptr;
  engine::Subscription _click;
};

class QuestScreen final : public engine::Behaviour {
 public:
  // Set by the template.
  QuestGroupType QuestType = QuestGroupType::Daily;
  engine::Prefab QuestItemPrefab;
  engine::Ref<engine::Transform> QuestItemsParent;
  engine::Ref<engine::Text> QuestGroupProgress, QuestTimerText;
  engine::Ref<UIProgressBar> QuestGroupProgressFill;
  std::string LocalizationString;
  engine::Ref<engine::Button> _changeTabButton;

  std::vector<engine::Ref<QuestItem>> QuestItems;
  std::string finalLocalization;

  void Initialize(std::function<void()> changeTabAction);
  // The rows again, from the active list: claimed, then complete, then by
  // their share done (largest first), then by asset name.
  void Fill();
  void UpdateQuestGroupProgress();
  void QuestsUpdated(const std::vector<QuestSO*>& quests, double amount);
  std::vector<QuestItem*> GetClaimableQuests() const;
  void OnChangeTabButtonClicked();
  engine::Event<>& OnScreenDisabled() { return _onScreenDisabled; }

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override { _changeTab.Reset(); }

 private:
  std::function<void()> _changeTabAction;
  engine::Event<> _onScreenDisabled;
  engine::Subscription _changeTab, _updated;
};

class QuestPopup final : public Popup {
 public:
  // Set by the template.
  engine::Ref<QuestScreen> dailyQuestScreen, weeklyQuestScreen;
  engine::Ref<engine::GameObject> _dailyNotification, _weeklyNotification;
  engine::Ref<engine::Button> _okButton;

  void OpenQuestScreen(QuestGroupType type);
  QuestScreen* GetQuestScreen(QuestGroupType type) const;
  void RefreshNotifications();
  void OnQuestClaimed(engine::Vector3 position, QuestSO* quest);

  // The player's quests as they are: opening never picks them again.
  void OnOpen() override;
  void OnClose() override { _ok.Reset(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Subscription _ok, _claimed, _dailyDisabled, _weeklyDisabled;
};

// On the UI root: answers the get-more flow's request for the quests (the
// quests option of a popup short of some currency) with the quests popup, as
// the menu's quests button opens it. The flow lives below the quests and
// only asks.
class QuestsRequestListener final : public engine::Behaviour {
 protected:
  void Awake() override;
  void OnDestroy() override { _requested.Reset(); }

 private:
  engine::Subscription _requested;
};

// The menu's quests button: with access, a click opens the popup.
class QuestOpener final : public engine::Behaviour {
 public:
  engine::Ref<AccessControlButton> _accessButton;  // set by the template

 protected:
  void Awake() override;

 private:
  engine::Subscription _click;
};
