/*
 * Checks that audio sources keep a record of the plays asked of them, which lets a test see sound
 * without hearing it, and that a mixer parameter cannot be read before it is set. The source tests
 * run on the engine fixture because sources are components of game objects; the mixer stands
 * alone.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/loop/Player.h"
#include "support/EngineTest.h"

namespace {

class AudioTest : public testing_support::EngineTest {};

TEST_F(AudioTest, SourcesRecordWhatTheyPlay) {
  auto* source = engine::GameObject::Create("Speaker")->AddComponent<engine::AudioSource>();
  source->Play();  // no clip: nothing
  EXPECT_TRUE(source->Plays().empty());
  source->clip = std::make_shared<engine::AudioClip>(engine::AudioClip{"hit", 0.4f});
  source->pitch = 1.2f;
  source->Play();
  source->PlayOneShot(std::make_shared<engine::AudioClip>(engine::AudioClip{"coin", 0.1f}), 0.5f);
  ASSERT_EQ(source->Plays().size(), 2u);
  EXPECT_FALSE(source->Plays()[0].oneShot);
  EXPECT_EQ(source->Plays()[1].clip->name, "coin");
  // A one-shot has its own volume but takes the pitch of its source, and it leaves the source's
  // clip as it was.
  EXPECT_EQ(source->Plays()[1].volume, 0.5f);
  EXPECT_EQ(source->Plays()[1].pitch, 1.2f);
  EXPECT_EQ(source->clip->name, "hit");
  EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioTest, WithoutADeviceSourcesRecordNothingUntilTheEngineIsReset) {
  // The switch belongs to the class, not to one source, so it would reach into later tests if the
  // engine reset did not turn it on again.
  engine::AudioSource::SetOutputEnabled(false);
  auto* source = engine::GameObject::Create("Speaker")->AddComponent<engine::AudioSource>();
  source->clip = std::make_shared<engine::AudioClip>(engine::AudioClip{"hit", 0.4f});
  source->Play();
  source->PlayOneShot(source->clip);
  EXPECT_TRUE(source->Plays().empty());
  // Game code that waits for a sound sees the same state with or without a device; only the record
  // stays empty.
  EXPECT_TRUE(source->IsPlaying());
  engine::ResetEngine();
  EXPECT_TRUE(engine::AudioSource::OutputEnabled());
}

TEST(AudioMixer, ParametersMustBeSetBeforeTheyRead) {
  engine::AudioMixer mixer;
  // The 7 is a marker: a failed read must leave the caller's variable untouched.
  float value = 7;
  EXPECT_FALSE(mixer.GetFloat("MusicVolume", value));
  EXPECT_EQ(value, 7);
  mixer.SetFloat("MusicVolume", -80);
  EXPECT_TRUE(mixer.GetFloat("MusicVolume", value));
  EXPECT_EQ(value, -80);
}

}  // namespace
