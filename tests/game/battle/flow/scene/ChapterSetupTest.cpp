/*
 * Checks how the controller dresses the scene from the current chapter: its music, its environment
 * theme and its slope sprite. The fixture installs a fake mode that hands out a chapter, registers
 * a template under the path the chapter names, and gives the controller the scene objects to fill.
 * The controller does its work in its first frame, so a test edits the chapter before it runs one.
 */
#include "game/battle/flow/scene/ChapterSetupController.h"

#include <gtest/gtest.h>

#include "engine/core/Templates.h"
#include "game/battle/flow/BattleFixtures.h"
#include "game/battle/flow/Gameplay.h"
#include "game/items/chapters/ChaptersProgressionSettings.h"
#include "support/EngineTest.h"

namespace {

class ChapterMode final : public battle_test::FakeMode {
 public:
  // Null until the fixture points it at a chapter; the mode does not own it.
  const ChapterSettings* chapter = nullptr;
  const ChapterSettings* GetCurrentChapterData() override { return chapter; }
};

class ChapterSetupTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameplayModes::SetCurrent(&mode);
    // The path must match forest.EnvironmentTheme below, and the root needs the view component,
    // which is what EnvironmentTheme() returns.
    engine::Templates::Register("Environments/Forest", {"Forest", [](engine::GameObject& root) {
                                                          root.AddComponent<EnvironmentThemeView>();
                                                        }});
    forest.MainMusic = "ForestTheme";
    forest.EnvironmentTheme = "Environments/Forest";
    forest.SlopeSprite = "ForestSlope";
    mode.chapter = &forest;
    container = engine::GameObject::Create("Environment");
    camera = engine::GameObject::Create("Camera2D")->AddComponent<engine::Camera>();
    music = engine::GameObject::Create("Music")->AddComponent<engine::AudioSource>();
    slope = engine::GameObject::Create("Slope")->AddComponent<engine::SpriteRenderer>();
  }
  void TearDown() override {
    // The mode is a member of this fixture, so the shared pointer to it is cleared before the
    // member goes; the registered templates would otherwise stay for the next test.
    GameplayModes::SetCurrent(nullptr);
    engine::Templates::Clear();
    EngineTest::TearDown();
  }
  // Fills in the scene objects before a frame runs, since the first frame already uses them.
  ChapterSetupController* Controller() {
    auto* setup = engine::GameObject::Create("ChapterSetup")->AddComponent<ChapterSetupController>();
    setup->environmentThemeContainer = container;
    setup->musicAudioSource = music;
    setup->slopeSpriteRenderer = slope;
    setup->scene2dCam = camera;
    return setup;
  }

  ChapterMode mode;
  ChapterSettings forest;
  engine::GameObject* container = nullptr;
  engine::Camera* camera = nullptr;
  engine::AudioSource* music = nullptr;
  engine::SpriteRenderer* slope = nullptr;
};

TEST_F(ChapterSetupTest, TheFirstFrameDressesTheSceneAndASecondSetupReplacesTheTheme) {
  ChapterSetupController* setup = Controller();
  Frame();
  ASSERT_NE(setup->EnvironmentTheme(), nullptr);
  // A Ref turns false once its object is destroyed, so it can still be asked about the old theme
  // after the second Setup.
  engine::Ref<EnvironmentThemeView> first = setup->EnvironmentTheme();
  EXPECT_EQ(&first->GetTransform().Parent()->GetGameObject(), container);
  EXPECT_EQ(first->Camera(), camera);
  EXPECT_EQ(slope->sprite, "ForestSlope");
  ASSERT_TRUE(music->IsPlaying());
  EXPECT_EQ(music->clip->name, "ForestTheme");
  setup->Setup();
  // Gives the replaced theme a frame to go before the container's children are counted.
  Frame();
  EXPECT_FALSE(first) << "one theme object at a time";
  EXPECT_EQ(container->GetTransform().Children().size(), 1u);
  setup->SetEnableEnvironment(false);
  EXPECT_FALSE(setup->EnvironmentTheme()->GetGameObject().ActiveSelf());
}

TEST_F(ChapterSetupTest, AChapterWithoutMusicOrThemeLeavesTheSceneAsItIs) {
  music->clip = std::make_shared<engine::AudioClip>(engine::AudioClip{"MenuTheme"});
  music->Play();
  forest.MainMusic.clear();
  forest.EnvironmentTheme.clear();
  ChapterSetupController* setup = Controller();
  Frame();
  EXPECT_EQ(music->clip->name, "MenuTheme") << "the music that plays continues";
  EXPECT_EQ(setup->EnvironmentTheme(), nullptr);
  // The chapter still names ForestSlope here, but without a theme it is not applied.
  EXPECT_TRUE(slope->sprite.empty()) << "the slope comes with a theme";
}

TEST_F(ChapterSetupTest, ASecondControllerRemovesItselfQuietly) {
  ChapterSetupController* first = Controller();
  // Held by a Ref because the object should be gone after the frame.
  engine::Ref<ChapterSetupController> second = Controller();
  Frame();
  EXPECT_EQ(ChapterSetupController::Instance(), first);
  EXPECT_FALSE(second);
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Instance"));
}

}  // namespace
