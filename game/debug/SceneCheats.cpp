/*
 * Connects the quest cheat buttons to the quest system and reruns the skill-tree migration on
 * chosen purchases. A row's buttons change the quest that the row shows and then update the row,
 * while the quest screen's buttons act on the whole system through QuestManager. The migration
 * helper is a free function with no button here.
 */
#include "game/debug/SceneCheats.h"

#include <algorithm>
#include <cmath>

#include "game/data/CairnManager.h"
#include "game/data/records/CollectionRecords.h"
#include "game/meta/progression/quests/QuestManager.h"
#include "game/meta/progression/quests/QuestPopup.h"
#include "game/meta/progression/quests/QuestSO.h"
#include "game/meta/progression/skilltree/SkillTreeManager.h"

namespace Cheats {

void QuestsCheat::Awake() {
  if (_add25PercentXpButton) _add = _add25PercentXpButton->onClick.Subscribe([this] { Add25PercentXp(); });
  if (_resetQuestButton) _reset = _resetQuestButton->onClick.Subscribe([this] { ResetQuest(); });
}

void QuestsCheat::OnDestroy() {
  _add.Reset();
  _reset.Reset();
}

void QuestsCheat::Add25PercentXp() {
  QuestSO* quest = _item ? _item->Quest() : nullptr;
  if (!quest) return;
  const float quarter = static_cast<float>(quest->GoalAmount) * 0.25f;
  // The quarter is cut to a whole number and raised to at least 1. A goal of 10 gives 2.5, so 2 is
  // added; a goal of 3 gives 0.75, cut to 0, so 1 is added.
  quest->AddProgression(std::max<int64_t>(1, static_cast<int64_t>(std::trunc(quarter))));
  // The row is updated after the quest has changed, so that it can show the new progress.
  _item->UpdateQuest();
}

void QuestsCheat::ResetQuest() {
  QuestSO* quest = _item ? _item->Quest() : nullptr;
  if (!quest) return;
  quest->ResetProgression();
  _item->UpdateQuest();
}

void QuestsMainCheat::Start() {
  if (_set5SecondsToTheEnd) _set = _set5SecondsToTheEnd->onClick.Subscribe(&QuestsMainCheat::Set5SecondsToTheEnd);
  if (_resetAllQuests) _reset = _resetAllQuests->onClick.Subscribe(&QuestsMainCheat::ResetAllQuests);
}

void QuestsMainCheat::OnDestroy() {
  _set.Reset();
  _reset.Reset();
}

void QuestsMainCheat::ResetAllQuests() {
  if (QuestManager* quests = QuestManager::Instance()) quests->ResetQuestsSystem();
}

void QuestsMainCheat::Set5SecondsToTheEnd() { QuestManager::SetLessThanOneMinuteMenu(); }

namespace SkillTreeDebugger {

// Clears the done flag, overwrites the first three purchase counts and saves, all before Migrate
// is called, so that the migration starts from these values. Without a save record nothing
// happens.
void ResetMigrationValueAndMigrate(int32_t a, int32_t b, int32_t c) {
  SkillTreeSave* save = CairnManager::Find<SkillTreeSave>();
  if (!save) return;
  save->MigrationDone_6_1_1 = false;
  // A shorter list is filled up with zeros to three entries, which makes the writes below valid;
  // entries past the third are kept.
  if (save->UpgradeBought.size() < 3) save->UpgradeBought.resize(3, 0);
  save->UpgradeBought[0] = a;
  save->UpgradeBought[1] = b;
  save->UpgradeBought[2] = c;
  save->Save();
  if (SkillTreeManager* tree = SkillTreeManager::Instance()) tree->Migrate();
}

void ResetMigrationValueAndMigrate() { ResetMigrationValueAndMigrate(3, 3, 2); }

}  // namespace SkillTreeDebugger
}  // namespace Cheats
