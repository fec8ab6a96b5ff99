#pragma once
// The tutorials' view of the quests: what waits to be claimed, the ids of
// quests a report completed, and the open quest popup's screens and claim
// buttons. Lives on the quest manager's object and is installed while it lives.
#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "game/meta/progression/quests/IQuestPort.h"

class QuestPopup;

class QuestTutorialPort final : public engine::Behaviour, public IQuestPort {
 public:
  bool HasPendingQuestsToClaim() const override;
  engine::Event<const std::vector<std::string>&>& OnQuestCompleted() override { return _completed; }
  bool DailyGroupHasClaimableQuest() const override;
  bool IsQuestPopupOpen() const override { return OpenPopup() != nullptr; }
  void OpenQuestScreen(QuestGroupType group) override;
  // The claimable rows of the open popup's shown screen.
  std::vector<TutorialClaimableQuest> GetClaimableQuests() const override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static QuestPopup* OpenPopup();

  engine::Event<const std::vector<std::string>&> _completed;
  engine::Subscription _questsCompleted;
};
