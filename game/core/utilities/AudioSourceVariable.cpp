#include "game/core/utilities/AudioSourceVariable.h"

#include <algorithm>
#include <unordered_map>

#include "engine/loop/Player.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"

namespace {

// Shared by every component, created empty once per run (and per engine reset).
struct SharedRules {
  std::unordered_map<std::string, double> dictionaryTimer;           // id -> time of the last accepted play
  std::unordered_map<std::string, double> dictionaryPitchScaleTime;  // id -> time of the last rising play
  std::unordered_map<std::string, float> dictionaryPitchNumber;      // id -> current pitch offset
  // Pitches are presentation: drawn apart from the engine's shared generator,
  // whose draws (the battle shop's offers) a sound made or not, with a device
  // or without, must never move.
  engine::SeededRandom pitches;
};

SharedRules& Rules() {
  static SharedRules rules;
  static const bool registered = (engine::AddResetHook([] { rules = SharedRules(); }), true);
  (void)registered;
  return rules;
}

}  // namespace

float AudioSourceVariable::RandomPitch() const { return Rules().pitches.Range(pitchRange.x, pitchRange.y); }

void AudioSourceVariable::Awake() {
  if (source) source->pitch = RandomPitch();
}

void AudioSourceVariable::Update() {
  // `constantPitchChange` is authored and never changes while the game runs,
  // so a variable without it leaves the frame loop's update walk for good:
  // the many hit sounds of a battle cost no frame time.
  if (!constantPitchChange) return Behaviour::Update();
  if (source) source->pitch = RandomPitch();
}

void AudioSourceVariable::Play() {
  // Without a device the shared timers and pitch steps are left alone too.
  if (!source || !source->clip || !engine::AudioSource::OutputEnabled()) return;
  SharedRules& rules = Rules();
  const double now = engine::Time::time();
  if (limitMultiplePlays) {
    double& last = rules.dictionaryTimer.try_emplace(uniqueID, 0.0).first->second;
    if (now - last <= timeBetweenPlays) return;
    last = now;
  }
  float offset = 0;
  if (incrementPitch) {
    double& since = rules.dictionaryPitchScaleTime.try_emplace(uniquePitchID, now).first->second;
    if (now - since >= pitchIncrementMaxTime) rules.dictionaryPitchNumber.erase(uniquePitchID);
    auto stored = rules.dictionaryPitchNumber.find(uniquePitchID);
    offset = stored == rules.dictionaryPitchNumber.end() ? 0.0f : stored->second;
    rules.dictionaryPitchNumber[uniquePitchID] = std::min(offset + pitchIncrement, pitchIncrementMax);
    since = now;
  }
  source->pitch = offset + RandomPitch();
  source->PlayOneShot(source->clip);
}

void AudioSourceVariable::PlayOneShot(std::shared_ptr<const engine::AudioClip> clip) {
  if (!source) return;
  auto previous = source->clip;
  source->clip = std::move(clip);
  Play();
  source->clip = std::move(previous);
}
