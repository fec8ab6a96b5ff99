#pragma once
// Dresses the battle scene for the current chapter: its music, its slope
// sprite and its environment theme (whose parallax follows the battle
// camera). It sets up on its first frame and again whenever the main menu
// restores a battle or a boss mission starts. The first instance of a scene
// is the one; another destroys its own object without a word.
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

class ChapterSettings;

// The root of a chapter's environment template.
class EnvironmentThemeView final : public engine::Behaviour {
 public:
  // The camera the theme's parallax follows.
  void SetCamera(engine::Camera* camera);
  engine::Camera* Camera() const { return camera_.Get(); }

 private:
  engine::Ref<engine::Camera> camera_;
};

class ChapterSetupController final : public engine::Behaviour {
 public:
  static ChapterSetupController* Instance();
  // The environment templates of the progression's chapters, where none is
  // registered yet: each a bare theme view (the parallax layers come with it).
  static void RegisterEnvironmentThemes();
  // The parallax layers of a bare theme.
  static void AddParallax(engine::GameObject& theme);

  // Scene links, authored.
  engine::Ref<engine::GameObject> environmentThemeContainer;
  engine::Ref<engine::AudioSource> musicAudioSource;
  engine::Ref<engine::SpriteRenderer> slopeSpriteRenderer;
  engine::Ref<engine::Camera> scene2dCam;

  // The chapter of the current game mode: its music, then its environment.
  void Setup();
  // Shows or hides the current theme object.
  void SetEnableEnvironment(bool enabled);
  engine::Transform* EnvironmentThemeContainer() const;
  // The chapter last set up.
  const ChapterSettings* Chapter() const { return chapterSettings; }
  EnvironmentThemeView* EnvironmentTheme() const { return _environmentTheme.Get(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void SetupMusic();
  void SetupEnvironment();

  const ChapterSettings* chapterSettings = nullptr;
  engine::Ref<EnvironmentThemeView> _environmentTheme;
  engine::Subscription _menuScenery;  // the deck tab covering the scenery
};
