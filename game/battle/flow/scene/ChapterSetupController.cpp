/*
 * Applies the current mode's chapter to the scene: the music first, then the slope sprite and a
 * fresh copy of the theme template. Themes are found by the name the chapter gives, so
 * RegisterEnvironmentThemes has to run before the first Setup. Setup may run repeatedly, since it
 * replaces the theme it made before.
 */
#include "game/battle/flow/scene/ChapterSetupController.h"

#include <memory>
#include <utility>

#include "engine/core/Templates.h"
#include "engine/log/Log.h"
#include "game/battle/flow/Gameplay.h"
#include "game/battle/flow/scene/ParalaxManager.h"
#include "game/core/utilities/SceneSingleton.h"
#include "game/items/chapters/ChaptersProgressionSettings.h"
#include "game/meta/collection/views/DeckBuildingScreen.h"

ChapterSetupController* ChapterSetupController::Instance() { return SceneSingleton<ChapterSetupController>::Instance(); }

void ChapterSetupController::RegisterEnvironmentThemes() {
  for (const ChapterSettings& chapter : ChaptersProgressionSettings::Current().Chapters()) {
    // Chapters may share a theme name: the first registers it and the others find it. A template
    // registered elsewhere under that name is kept too.
    if (chapter.EnvironmentTheme.empty() || engine::Templates::Find(chapter.EnvironmentTheme)) continue;
    engine::Templates::Register(chapter.EnvironmentTheme,
                                {chapter.EnvironmentTheme, [](engine::GameObject& root) {
                                   root.AddComponent<EnvironmentThemeView>();
                                   AddParallax(root);
                                 }, {}});
  }
}

void EnvironmentThemeView::SetCamera(engine::Camera* camera) {
  camera_ = camera;
  // The parallax is looked up on the theme's own object, so it has to be added before the camera
  // is handed over.
  if (auto* parallax = GetGameObject().GetComponent<ParalaxManager>()) parallax->SetCamera(camera);
}

void ChapterSetupController::AddParallax(engine::GameObject& theme) {
  auto* parallax = theme.AddComponent<ParalaxManager>();
  // Two layers behind the field, the far one slower, and a sky that never
  // drops below the view's top.
  const std::pair<const char*, float> layers[] = {{"FarLayer", 0.7f}, {"NearLayer", 0.3f}};
  for (const auto& [name, multiplier] : layers)
    parallax->allZones.push_back(
        {.Root = &engine::GameObject::Create(name, &theme.GetTransform())->GetTransform(), .MotionMultiplier = multiplier});
  parallax->allZones.push_back({.Root = &engine::GameObject::Create("Sky", &theme.GetTransform())->GetTransform(),
                                .MotionMultiplier = 1,
                                .ClampToTopOfCamera = true});
}

void ChapterSetupController::Awake() {
  // A duplicate leaves before subscribing, so it never reacts to the menu.
  if (!SceneSingleton<ChapterSetupController>::Claim(this, /*quiet=*/true)) return;
  // Only the live controller: a destroyed one answers nothing until it is freed.
  _menuScenery = Items::DeckBuildingScreen::MenuSceneryShown().Subscribe([this](bool show) {
    if (Instance() == this) SetEnableEnvironment(show);
  });
}

void ChapterSetupController::OnDestroy() { SceneSingleton<ChapterSetupController>::Release(this); }

void ChapterSetupController::Start() { Setup(); }

void ChapterSetupController::Setup() {
  IGameplayImplementation* mode = GameplayModes::Current();
  // Without a mode the chapter becomes null and both steps below return early, leaving the music
  // and theme as they are.
  chapterSettings = mode ? mode->GetCurrentChapterData() : nullptr;
  SetupMusic();
  SetupEnvironment();
}

void ChapterSetupController::SetupMusic() {
  // Without music of its own the chapter keeps what plays.
  if (!chapterSettings || chapterSettings->MainMusic.empty() || !musicAudioSource) return;
  musicAudioSource->clip = std::make_shared<engine::AudioClip>(engine::AudioClip{chapterSettings->MainMusic});
  musicAudioSource->Play();
}

void ChapterSetupController::SetupEnvironment() {
  // The slope sprite depends on this check as well: a chapter without a theme changes neither.
  if (!chapterSettings || chapterSettings->EnvironmentTheme.empty() || !environmentThemeContainer) return;
  if (slopeSpriteRenderer && !chapterSettings->SlopeSprite.empty())
    slopeSpriteRenderer->sprite = chapterSettings->SlopeSprite;
  // The old theme goes before the new template is looked up, so after a failed lookup the scene
  // has no theme rather than the previous chapter's.
  if (EnvironmentThemeView* old = _environmentTheme.Get()) engine::Object::Destroy(&old->GetGameObject());
  _environmentTheme.Reset();
  const engine::Prefab* theme = engine::Templates::Find(chapterSettings->EnvironmentTheme);
  if (!theme) {
    engine::Log::Error("The chapter's environment theme has no template: " + chapterSettings->EnvironmentTheme);
    return;
  }
  engine::GameObject* copy = engine::Instantiate(*theme, &environmentThemeContainer->GetTransform());
  _environmentTheme = copy ? copy->GetComponent<EnvironmentThemeView>() : nullptr;
  // The parallax gets its camera only here, because the template is built without knowing the
  // scene.
  if (_environmentTheme) _environmentTheme->SetCamera(scene2dCam.Get());
}

void ChapterSetupController::SetEnableEnvironment(bool enabled) {
  // Acts on the present copy only. The flag is not stored, so a theme made by a later Setup does
  // not take it over.
  if (EnvironmentThemeView* theme = _environmentTheme.Get()) theme->GetGameObject().SetActive(enabled);
}

engine::Transform* ChapterSetupController::EnvironmentThemeContainer() const {
  return environmentThemeContainer ? &environmentThemeContainer->GetTransform() : nullptr;
}
