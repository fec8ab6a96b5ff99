/*
 * Answers the tutorials' questions by asking the quest manager or the open quest popup at the
 * moment of the call, and keeps no quest state of its own. Awake installs the port and starts
 * relaying completed quests as ids; OnDestroy uninstalls it. Without a manager or an open popup
 * the answers are false or empty, and a request to open a screen does nothing.
 */
#include "game/meta/progression/quests/QuestTutorialPort.h"

#include <algorithm>

#include "game/meta/progression/quests/QuestEvents.h"
#include "game/meta/progression/quests/QuestManager.h"
#include "game/meta/progression/quests/QuestPopup.h"
#include "game/ui/tutorial/TutorialPort.h"
#include "game/ui/screens/PopupSystem.h"

void QuestTutorialPort::Awake() {
  TutorialPort<IQuestPort>::Install(this);
  // Each completion event is passed on as one event with all its ids, in the same order.
  _questsCompleted = QuestEvents::OnQuestCompleted().Subscribe([this](const std::vector<QuestSO*>& quests) {
    std::vector<std::string> ids;
    for (const QuestSO* quest : quests) ids.push_back(quest->ID);
    _completed.Invoke(ids);
  });
}

void QuestTutorialPort::OnDestroy() { TutorialPort<IQuestPort>::Uninstall(this); }

bool QuestTutorialPort::HasPendingQuestsToClaim() const {
  QuestManager* manager = QuestManager::Instance();
  return manager && manager->HasPendingQuestsToClaim();
}

bool QuestTutorialPort::DailyGroupHasClaimableQuest() const {
  QuestManager* manager = QuestManager::Instance();
  return manager && manager->HasPendingQuestsToClaim(QuestGroupType::Daily);
}

QuestPopup* QuestTutorialPort::OpenPopup() {
  QuestPopup* popup = nullptr;
  return Popup::TryGetActive(popup) ? popup : nullptr;
}

void QuestTutorialPort::OpenQuestScreen(QuestGroupType group) {
  if (QuestPopup* popup = OpenPopup()) popup->OpenQuestScreen(group);
}

std::vector<TutorialClaimableQuest> QuestTutorialPort::GetClaimableQuests() const {
  std::vector<TutorialClaimableQuest> claimable;
  const QuestPopup* popup = OpenPopup();
  if (!popup) return claimable;
  for (QuestGroupType type : {QuestGroupType::Daily, QuestGroupType::Weekly}) {
    const QuestScreen* screen = popup->GetQuestScreen(type);
    // A screen that is not active in the hierarchy is skipped, so tutorials are not pointed at
    // hidden rows.
    if (!screen || !screen->GetGameObject().ActiveInHierarchy()) continue;
    // A row without a claim button is still listed, with a null transform.
    for (QuestItem* row : screen->GetClaimableQuests())
      claimable.push_back({row->Quest()->ID, row->ClaimButton ? &row->ClaimButton->GetTransform() : nullptr,
                           row->Clickable});
  }
  return claimable;
}
