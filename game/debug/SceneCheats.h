#pragma once
// Cheats placed in scenes rather than on menu pages: the quest buttons of a
// quest row and of the quest screen, shown to testers by their enablers, and
// the developers' skill-tree migration reset. Built only with the debug tools.
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/event/Event.h"
#include "engine/ui/Button.h"

class QuestItem;

namespace Cheats {

// On a quest row.
class QuestsCheat : public engine::Behaviour {
 public:
  // Authored.
  engine::Ref<engine::Button> _add25PercentXpButton;
  engine::Ref<engine::Button> _resetQuestButton;
  engine::Ref<QuestItem> _item;

  // A quarter of the goal (at least 1) added to the row's quest.
  void Add25PercentXp();
  // The row's quest back to no progress, unclaimed.
  void ResetQuest();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Subscription _add, _reset;
};

// On the quest screen.
class QuestsMainCheat : public engine::Behaviour {
 public:
  // Authored.
  engine::Ref<engine::Button> _set5SecondsToTheEnd;
  engine::Ref<engine::Button> _resetAllQuests;

  static void ResetAllQuests();
  // Every quest period ends 5 s from now.
  static void Set5SecondsToTheEnd();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Subscription _set, _reset;
};

namespace SkillTreeDebugger {
// The skill-tree migration run again over the given columns' purchases.
void ResetMigrationValueAndMigrate(int32_t a, int32_t b, int32_t c);
void ResetMigrationValueAndMigrate();
}  // namespace SkillTreeDebugger

}  // namespace Cheats
