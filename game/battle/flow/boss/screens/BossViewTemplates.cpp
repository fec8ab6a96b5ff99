#include "game/battle/flow/boss/screens/BossViewTemplates.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/flow/boss/screens/BossBattleCanvasController.h"
#include "game/battle/flow/boss/screens/BossModePlayTransitionPopup.h"
#include "game/ui/screens/PopupDictionnarySO.h"

namespace {

constexpr const char* kBattleScreen = "Views/Screens/BossBattleCanvasController";
constexpr const char* kTransitionPopup = "Views/PopUps/BossModePlayTransitionPopup";

using engine::GameObject;

engine::Prefab UiPrefab(std::string name, std::function<void(GameObject&)> build) {
  return {std::move(name), std::move(build), [] { return std::make_unique<engine::RectTransform>(); }};
}

GameObject* Child(GameObject& parent, const char* name) {
  return GameObject::CreateWith<engine::RectTransform>(name, &parent.GetTransform());
}

}  // namespace

namespace BossViewTemplates {

void RegisterAll() {
  engine::Templates::Register(kBattleScreen, UiPrefab("BossBattleCanvasController", [](GameObject& root) {
    auto* screen = root.AddComponent<BossBattleCanvasController>();
    screen->_inputGroup = root.AddComponent<engine::CanvasGroup>();
    screen->rightArrowRoot = Child(root, "RightArrow");
    screen->leftArrowRoot = Child(root, "LeftArrow");
    GameObject* display = Child(root, "Display");
    screen->bossBattleDisplay = display->AddComponent<BossBattleDisplayController>();
    screen->bossBattleDisplay->_inputGroup = display->AddComponent<engine::CanvasGroup>();
  }));
  engine::Templates::Register(kTransitionPopup, UiPrefab("BossModePlayTransitionPopup", [](GameObject& root) {
    auto* popup = root.AddComponent<BossModePlayTransitionPopup>();
    popup->_ticketLoseText = Child(root, "TicketLoseText")->AddComponent<engine::Text>();
  }));
}

const engine::Prefab* BattleScreen() { return engine::Templates::Find(kBattleScreen); }

void AddPopups(PopupDictionnarySO& dictionary) {
  if (const engine::Prefab* prefab = engine::Templates::Find(kTransitionPopup))
    dictionary.Popups.push_back(PopupTemplate::Of<BossModePlayTransitionPopup>(*prefab));
}

}  // namespace BossViewTemplates
