#pragma once
// The shipped tutorials as tests meet them: a player past them, and one of
// them started on its own for a player who has not played it yet.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/io/Resources.h"
#include "engine/json/Json.h"
#include "game/data/CairnManager.h"
#include "game/data/records/CollectionRecords.h"
#include "game/tutorial/TutorialStep.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/tutorial/TutorialSystemSO.h"
#include "game/tutorial/triggers/TutorialTriggers.h"

namespace tutorial_testing {

// An established player has been through every tutorial of the menu's sets,
// so none of them starts over the screens a test drives.
inline void CompleteShippedTutorials() {
  TutorialData* data = CairnManager::Instance()->GetData<TutorialData>();
  for (const char* name : {"Default", "AbFtue", "DefaultAbNewUpgrade", "AbFtueAbNewUpgrade", "UpgradingPlayers",
                           "GxpMigration"})
    if (const auto set = TutorialSystemSO::Load(std::string("Tutorials/Sets/") + name))
      for (const auto& tutorial : set->Tutorials) {
        const std::string key(engine::json::EnumToString(tutorial->Id()));
        data->Tutorials[key] = tutorial->StepsLength();
        data->CompletedVersions[key] = tutorial->Version();
      }
}

// A shipped tutorial in a set of its own, its progress forgotten, handed to
// the tutorial engine and started as the menu's entry starts a set. `path`
// is the asset's resource path without ".json"; call it under
// ASSERT_NO_FATAL_FAILURE.
inline void StartShippedTutorial(TutorialSystem& system, const std::string& path) {
  TutorialSteps::RegisterTypes();
  TutorialTriggers::RegisterTypes();
  const auto text = engine::Resources::ReadText(path + ".json");
  ASSERT_TRUE(text) << path;
  auto tutorial = TutorialTemplate::FromText(path, *text);
  ASSERT_TRUE(tutorial) << path;
  // Without a booted player the engine reads a record of the test's own.
  if (CairnManager* cairn = CairnManager::Instance())
    if (TutorialData* data = cairn->GetData<TutorialData>()) {
      const std::string key(engine::json::EnumToString(tutorial->Id()));
      data->Tutorials.erase(key);
      data->CompletedVersions.erase(key);
    }
  auto set = std::make_shared<TutorialSystemSO>();
  set->FunnelName = "ftue_default";
  set->Tutorials.push_back(std::move(tutorial));
  system.InitializeData(set);
  system.StartTutorials();
}

}  // namespace tutorial_testing
