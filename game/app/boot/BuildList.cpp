#include "game/app/boot/BuildList.h"

#include "engine/scene/SceneManager.h"
#include "game/app/context/BrassmoorContext.h"
#include "game/app/modes/MainMenu.h"
#include "game/app/modes/ModeManager.h"
#include "game/app/views/UIService.h"
#include "game/data/CairnManager.h"

namespace Boot {

// The context with its settings and full-screen image, and the scene services
// the context finds by type.
void BuildBootScene(const std::function<BrassmoorContext*(engine::GameObject&)>& addContext) {
  engine::GameObject* context = engine::GameObject::Create("GameContext");
  BrassmoorContext* brassmoor = addContext(*context);
  brassmoor->SetSettings(std::make_unique<BrassmoorContextSettings>());
  engine::GameObject* fullscreenImage = engine::GameObject::Create("FullscreenImageCanvas", &context->GetTransform());
  brassmoor->SetFullscreenImageCanvas(fullscreenImage);
  brassmoor->SetAppUpdatePopupContainer(&engine::GameObject::Create("AppUpdatePopupContainer", &context->GetTransform())->GetTransform());

  engine::GameObject* views = engine::GameObject::Create("UIService");
  views->AddComponent<UIService>()->SetRoots(&engine::GameObject::Create("Screens", &views->GetTransform())->GetTransform(),
                                             &engine::GameObject::Create("PopUps", &views->GetTransform())->GetTransform(),
                                             &engine::GameObject::Create("Overlays", &views->GetTransform())->GetTransform());

  engine::GameObject::Create("CairnManager")->AddComponent<CairnManager>();
}

// The mode manager with one object per mode; the main menu is entered first.
void BuildMainScene() {
  engine::GameObject* modes = engine::GameObject::Create("Modes");
  auto* mainMenu = engine::GameObject::Create("MainMenu", &modes->GetTransform())->AddComponent<MainMenu>();
  modes->AddComponent<ModeManager>()->SetModes({mainMenu}, mainMenu);
}

void RegisterBuildList() {
  engine::SceneManager::SetBuildList({
      {"Boot", [] { BuildBootScene([](engine::GameObject& go) { return go.AddComponent<BrassmoorContext>(); }); }},
      {"MainScene", BuildMainScene},
  });
}

}  // namespace Boot
