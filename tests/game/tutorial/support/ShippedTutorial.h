#pragma once
// A shipped tutorial in a set of its own, handed to the tutorial engine and
// started as the menu's entry starts a set.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/io/Resources.h"
#include "game/tutorial/TutorialStep.h"
#include "game/tutorial/TutorialSystem.h"
#include "game/tutorial/TutorialSystemSO.h"
#include "game/tutorial/triggers/TutorialTriggers.h"

namespace tutorial_testing {

// `path` is the asset's resource path without ".json"; call it under
// ASSERT_NO_FATAL_FAILURE.
inline void StartShippedTutorial(TutorialSystem& system, const std::string& path) {
  TutorialSteps::RegisterTypes();
  TutorialTriggers::RegisterTypes();
  const auto text = engine::Resources::ReadText(path + ".json");
  ASSERT_TRUE(text) << path;
  auto tutorial = TutorialTemplate::FromText(path, *text);
  ASSERT_TRUE(tutorial) << path;
  auto set = std::make_shared<TutorialSystemSO>();
  set->FunnelName = "ftue_default";
  set->Tutorials.push_back(std::move(tutorial));
  system.InitializeData(set);
  system.StartTutorials();
}

}  // namespace tutorial_testing
