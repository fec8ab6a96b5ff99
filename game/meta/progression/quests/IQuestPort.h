#pragma once
// What the tutorials ask of the quests: whether quests wait to be claimed,
// the event of quests completed (with their ids), whether the active daily
// group has a finished quest not yet claimed, and the quest popup: whether
// one is open, its screen of a group, and that screen's claimable quests.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "engine/ui/Button.h"
#include "game/meta/progression/quests/QuestGroupType.h"


struct TutorialClaimableQuest {
  std::string id;
  engine::Ref<engine::Transform> claimButtonObject;  // the item's "ClaimButton"
  engine::Ref<engine::Button> claimButton;           // its first button, itself or below
};

class IQuestPort {
 public:
  virtual ~IQuestPort() = default;
  virtual bool HasPendingQuestsToClaim() const = 0;
  virtual engine::Event<const std::vector<std::string>&>& OnQuestCompleted() = 0;
  virtual bool DailyGroupHasClaimableQuest() const = 0;
  virtual bool IsQuestPopupOpen() const = 0;
  virtual void OpenQuestScreen(QuestGroupType group) = 0;
  virtual std::vector<TutorialClaimableQuest> GetClaimableQuests() const = 0;
};
