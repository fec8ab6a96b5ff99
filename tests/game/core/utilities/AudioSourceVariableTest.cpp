#include "game/core/utilities/AudioSourceVariable.h"

#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "support/EngineTest.h"

namespace {

class AudioSourceVariableTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Frame();  // the first frame has no delta
  }
  AudioSourceVariable* Make(const std::string& id, bool limit, bool rising = false) {
    auto* go = engine::GameObject::Create("Sound");
    auto* source = go->AddComponent<engine::AudioSource>();
    source->clip = clip;
    auto* variable = go->AddComponent<AudioSourceVariable>();
    variable->source = source;
    variable->limitMultiplePlays = limit;
    variable->uniqueID = id;
    variable->incrementPitch = rising;
    variable->uniquePitchID = id;
    return variable;
  }
  static size_t Plays(AudioSourceVariable* v) { return v->source->Plays().size(); }
  std::shared_ptr<engine::AudioClip> clip = std::make_shared<engine::AudioClip>(engine::AudioClip{"hit", 0.2f});
};

TEST_F(AudioSourceVariableTest, TheMinimumTimeIsSharedByTheId) {
  Frame(0.5);
  auto *a = Make("hit", true), *b = Make("hit", true);
  a->Play();
  Frame(0.05);
  b->Play();
  EXPECT_EQ(Plays(a) + Plays(b), 1u);
  Frame(0.15);
  b->Play();
  EXPECT_EQ(Plays(b), 1u);
}

TEST_F(AudioSourceVariableTest, ALimitedSoundCannotPlayInTheFirstTenthOfASecond) {
  auto* a = Make("early", true);
  Frame(0.05);
  a->Play();
  EXPECT_EQ(Plays(a), 0u);
  Frame(0.1);
  a->Play();
  EXPECT_EQ(Plays(a), 1u);
}

TEST_F(AudioSourceVariableTest, StoppedTimePlaysOnceThenNeverAgain) {
  Frame(1);
  auto* a = Make("frozen", true);
  engine::Time::SetTimeScale(0);
  a->Play();
  Frames(10, 0.5);
  a->Play();
  EXPECT_EQ(Plays(a), 1u);
}

TEST_F(AudioSourceVariableTest, RisingPitchStepsAndRestartsAfterSilence) {
  auto* a = Make("coin", false, true);
  std::vector<float> pitches;
  for (int i = 0; i < 7; ++i) {
    a->Play();
    pitches.push_back(a->source->Plays().back().pitch);
    Frame(0.1);
  }
  const float expected[] = {1.0f, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.5f};
  for (int i = 0; i < 7; ++i) EXPECT_NEAR(pitches[i], expected[i], 1e-5) << i;
  Frames(10, 0.25);  // 2.5 s of silence
  a->Play();
  EXPECT_NEAR(a->source->Plays().back().pitch, 1.0f, 1e-5);
}

TEST_F(AudioSourceVariableTest, PlayOneShotKeepsTheSourcesClip) {
  Frame(1);
  auto* a = Make("shot", true);
  auto other = std::make_shared<engine::AudioClip>(engine::AudioClip{"boom", 1});
  a->PlayOneShot(other);
  a->PlayOneShot(other);  // refused by the minimum time
  EXPECT_EQ(Plays(a), 1u);
  EXPECT_EQ(a->source->Plays()[0].clip->name, "boom");
  EXPECT_EQ(a->source->clip, clip);
}

}  // namespace
