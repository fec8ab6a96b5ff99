// Sound in the window, on SDL's dummy audio driver (the mixer mixes, nothing
// is heard): what a source plays reaches a mixer channel, a loop sounds until
// its source stops or goes, a channel's volume follows its source and its
// mixer group, focus loss pauses every channel, and a clip with no file is
// logged once and plays nothing, and a play at a pitch sounds its clip
// resampled. And a battle played in the window sounds.
#include <algorithm>
#include <set>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/window/AudioPlayer.h"
#include "game/app/boot/BuildList.h"
#include "game/battle/board/GearGridController.h"
#include "game/battle/board/GearSpawnerController.h"
#include "game/battle/board/headless/HeadlessBoardRun.h"
#include "game/battle/flow/GameStateManager.h"
#include "game/battle/shop/PurchaseShopController.h"
#include "game/data/CairnManager.h"
#include "game/data/records/ProgressRecords.h"
#include "game/kernel/BaseGameContext.h"
#include "game/meta/menu/screens/MainMenuScreen.h"
#include "game/meta/menu/screens/PreGameRootCanvasController.h"
#include "UiBuilder.h"
#include "WindowTest.h"

namespace {

using Channel = engine::AudioPlayer::Channel;

class AudioWindowTest : public testing_support::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_NE(window->Audio(), nullptr) << "the dummy driver opens";
  }
  engine::AudioSource* Source(const char* clip, bool loop = false) {
    auto* source = engine::GameObject::Create(clip)->AddComponent<engine::AudioSource>();
    source->clip = std::make_shared<const engine::AudioClip>(engine::AudioClip{clip, 1});
    source->loop = loop;
    return source;
  }
  // The channel that last started `clip` (without its "Audio/"), if any.
  std::optional<Channel> ChannelOf(std::string_view clip) const {
    for (const Channel& channel : window->Audio()->Channels())
      if (channel.clip == clip) return channel;
    return std::nullopt;
  }
};

TEST_F(AudioWindowTest, APlayedSourceReachesAChannelAndALoopSoundsUntilItsSourceStopsOrGoes) {
  engine::AudioSource* coin = Source("Audio/Battle/Coin");
  engine::AudioSource* music = Source("Audio/Music/Foundry", true);
  coin->Play();
  music->Play();
  WindowFrame();
  ASSERT_TRUE(ChannelOf("Battle/Coin")) << "the coin's clip started on a channel";
  EXPECT_FALSE(ChannelOf("Battle/Coin")->looping);
  ASSERT_TRUE(ChannelOf("Music/Foundry"));
  EXPECT_TRUE(ChannelOf("Music/Foundry")->playing);
  EXPECT_TRUE(ChannelOf("Music/Foundry")->looping);

  music->Stop();
  EXPECT_FALSE(ChannelOf("Music/Foundry")->playing);
  music->Play();
  WindowFrame();
  EXPECT_TRUE(ChannelOf("Music/Foundry")->playing);
  engine::Object::Destroy(&music->GetGameObject());
  WindowFrames(2);
  EXPECT_FALSE(ChannelOf("Music/Foundry")->playing) << "a destroyed source's loop ends";
}

TEST_F(AudioWindowTest, AChannelsVolumeFollowsItsSourceAndItsMixerGroupAndFocusLossPausesEveryChannel) {
  engine::AudioMixer& mixer = engine::AudioMixer::Main();
  mixer.SetGroupVolumeParameter("Music", "MusicVolume");
  mixer.SetGroupVolumeParameter("", "SfxVolume");
  engine::AudioSource* music = Source("Audio/Music/Boss", true);
  music->outputAudioMixerGroup = "Music";
  engine::AudioSource* hum = Source("Audio/Music/Clocktower", true);  // an effect, through the master group
  music->Play();
  hum->Play();
  struct Case {
    float musicDecibels, sfxDecibels, musicVolume;
    bool mute;
    int music, hum;  // the channels' volumes, of 128
  };
  for (const Case& c : {Case{0, 0, 1, false, 128, 128}, Case{-6.0206f, 0, 1, false, 64, 128},
                        Case{0, -80, 0.5f, false, 64, 0}, Case{0, 0, 1, true, 0, 128}}) {
    mixer.SetFloat("MusicVolume", c.musicDecibels);
    mixer.SetFloat("SfxVolume", c.sfxDecibels);
    music->volume = c.musicVolume;
    music->mute = c.mute;
    music->Play();  // a play takes the source's volume as it stands
    WindowFrame();
    EXPECT_EQ(ChannelOf("Music/Boss")->volume, c.music) << c.musicDecibels << " dB, volume " << c.musicVolume;
    EXPECT_EQ(ChannelOf("Music/Clocktower")->volume, c.hum) << c.sfxDecibels << " dB";
  }

  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  WindowFrame();
  EXPECT_TRUE(ChannelOf("Music/Boss")->paused);
  EXPECT_TRUE(ChannelOf("Music/Clocktower")->paused);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  WindowFrame();
  EXPECT_FALSE(ChannelOf("Music/Boss")->paused);
  EXPECT_TRUE(ChannelOf("Music/Boss")->playing);
}

TEST_F(AudioWindowTest, APlayAtAPitchSoundsItsClipResampledAsMuchShorterAsItIsHigher) {
  engine::AudioSource* spawn = Source("Audio/Battle/Spawn");
  spawn->Play();
  WindowFrame();
  ASSERT_TRUE(ChannelOf("Battle/Spawn"));
  const float seconds = ChannelOf("Battle/Spawn")->seconds;
  ASSERT_GT(seconds, 0.05f);
  EXPECT_EQ(ChannelOf("Battle/Spawn")->pitch, 1);
  struct Case {
    float asked, played;
  };
  // Pitches between a half and twice the rate, to the nearest hundredth; beyond, the nearest end.
  for (const Case& c : {Case{2, 2}, Case{0.5f, 0.5f}, Case{1.104f, 1.1f}, Case{3, 2}, Case{0.1f, 0.5f}}) {
    spawn->pitch = c.asked;
    spawn->Play();
    WindowFrame();
    EXPECT_FLOAT_EQ(ChannelOf("Battle/Spawn")->pitch, c.played) << c.asked;
    EXPECT_NEAR(ChannelOf("Battle/Spawn")->seconds, seconds / c.played, 0.001f) << c.asked;
    EXPECT_TRUE(ChannelOf("Battle/Spawn")->playing) << c.asked;
  }
}

TEST_F(AudioWindowTest, AClipWithNoSoundFileIsLoggedOnceAndPlaysNothing) {
  engine::LogCapture log;
  engine::AudioSource* source = Source("Audio/Nowhere/Silence");
  for (int i = 0; i < 3; ++i) {
    source->Play();
    source->PlayOneShot(source->clip);
    WindowFrame();
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Audio/Nowhere/Silence has no sound file"));
  EXPECT_FALSE(ChannelOf("Nowhere/Silence"));
  EXPECT_EQ(source->Plays().size(), 6u) << "the source still records what it was asked";
}

TEST_F(AudioWindowTest, ABattlePlayedInTheWindowPlaysItsMusicTapsCoinsAndSpawnsThroughTheMixer) {
  using State = GameStateManager::GameState;
  auto state = [] {
    GameStateManager* states = GameStateManager::Instance();
    return states ? states->CurrentGameState() : State::PregameLoading;
  };
  Boot::RegisterBuildList();
  StartPlayer();
  WindowFrame();
  ASSERT_TRUE(ShowUntil([] { return BaseGameContext::Instance()->Startup().IsCompleted(); }));
  CairnManager::Instance()->GetData<GameVariables>()->FirstTutorial = true;  // a returning player: the menu first
  ASSERT_TRUE(ShowUntil([&] { return state() == State::Pregame; }));
  ASSERT_TRUE(ShowUntil([] { return engine::GameObject::Find("BurnAwayCanvas") == nullptr; }));
  auto* home = MainMenuScreenExtensions::GetMainMenuSubScreen<PreGameRootCanvasController>();
  ASSERT_NE(home, nullptr);
  Click(ScreenRect(home->_normalButtonFight->GetGameObject()).center());
  ASSERT_TRUE(ShowUntil([] { return PurchaseShopController::OpenShop != nullptr; }, 600));
  // A troop gear on the board.
  auto* caveman = dynamic_cast<GearSpawnerController*>(
      PlaceGear(*GearGridController::Instance(), "Board/Gears/GearCaveman", 5, 3));
  ASSERT_NE(caveman, nullptr);
  PurchaseShopController* shop = PurchaseShopController::OpenShop;
  shop->Close(false);
  shop->StartFight();
  ASSERT_TRUE(ShowUntil([&] { return state() == State::Combat; }, 120));
  // The push of a spinner that fills its counter: it spawns a troop.
  caveman->DelaySpin(caveman->requiredNumber);

  // What reached the mixer's channels, frame by frame, as the player taps the
  // field and the fight goes on (its frames undrawn: the sound does not wait on the drawing).
  std::set<std::string, std::less<>> heard;
  auto listen = [&] {
    for (const Channel& channel : window->Audio()->Channels())
      if (!channel.clip.empty()) heard.emplace(channel.clip);
  };
  for (int i = 0; i < 5; ++i) {
    Click(testing_support::FromCentre(0, 300));
    listen();
  }
  for (int i = 0; i < 3600 && !(heard.contains("Battle/Coin") && heard.contains("Battle/Spawn")); ++i) {
    Frame();
    listen();
  }
  std::string all;
  for (const std::string& clip : heard) all += " " + clip;
  EXPECT_TRUE(heard.contains("Battle/Tap")) << "heard:" << all;
  EXPECT_TRUE(std::any_of(heard.begin(), heard.end(), [](const std::string& c) { return c.starts_with("Music/"); }))
      << "the chapter's music, heard:" << all;
  EXPECT_TRUE(heard.contains("Battle/Coin")) << "the coin counter as the board earns, heard:" << all;
  EXPECT_TRUE(heard.contains("Battle/Spawn")) << "a troop landing from its gear, heard:" << all;
}

}  // namespace
