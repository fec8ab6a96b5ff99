/*
 * Turns recorded plays into sounds on SDL2_mixer channels. Open lists the WAV files, Play loads
 * and if need be resamples a clip and notes in channels_ what the chosen channel holds, and Update
 * goes over those notes to refresh volumes and retire what has ended. An index into channels_ is
 * the mixer's own channel number. The notes view clip names inside clips_, whose entries are not
 * erased and whose keys stay put when the map grows.
 */
#include "engine/window/AudioPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <system_error>

#include "engine/audio/AudioMixer.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr int kChannels = 32;
constexpr int kRate = 22050;
constexpr int kBufferFrames = 1024;  // about 46 ms: short enough for a tap, long enough not to starve
constexpr int kUnpitched = 100, kLowestPitch = 50, kHighestPitch = 200;  // in hundredths of a clip's rate

// The clip name a file under the folder answers to.
std::string ClipName(const std::filesystem::path& file, const std::filesystem::path& folder) {
  // The file Hits/ClubHit.wav under the folder answers to "Hits/ClubHit"; the generic form has
  // forward slashes on every platform.
  return file.lexically_relative(folder).replace_extension().generic_string();
}

std::string_view WithoutFolderPrefix(std::string_view name) {
  constexpr std::string_view kPrefix = "Audio/";
  if (name.starts_with(kPrefix)) name.remove_prefix(kPrefix.size());
  return name;
}

}  // namespace

std::unique_ptr<AudioPlayer> AudioPlayer::Open(const std::filesystem::path& folder, const std::string& driver,
                                               std::string* error) {
  if (!driver.empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver.c_str());
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    *error = std::string("no audio: ") + SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, kBufferFrames) != 0) {
    *error = std::string("no audio device: ") + Mix_GetError();
    // No player exists yet whose destructor would close the subsystem, so it is closed here.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<AudioPlayer> player(new AudioPlayer);
  // Sized by what the mixer allocated, so each channel number it returns has its entry.
  player->channels_.resize(static_cast<size_t>(Mix_AllocateChannels(kChannels)));
  // The device keeps the sample format asked for, but may change the rate and the number of channels.
  Uint16 format = 0;
  int outputs = 0;
  Mix_QuerySpec(&player->rate_, &format, &outputs);
  player->frameBytes_ = outputs * static_cast<int>(sizeof(int16_t));
  std::error_code failed;
  // A listing that fails part way is logged, and the clips found until then still play.
  for (std::filesystem::recursive_directory_iterator it(folder, failed), end; !failed && it != end;
       it.increment(failed)) {
    if (it->path().extension() == ".wav")
      player->clips_[ClipName(it->path(), folder)].file = it->path().string();
  }
  if (failed) Log::Error("Audio: cannot read the folder " + folder.string() + ": " + failed.message());
  return player;
}

AudioPlayer::~AudioPlayer() {
  // Channels halt before the chunks they read are freed. A resampled chunk does not own its
  // samples: those go later, with clips_.
  Mix_HaltChannel(-1);
  for (auto& [name, clip] : clips_) {
    if (clip.chunk) Mix_FreeChunk(clip.chunk);
    for (const Pitched& pitched : clip.pitched) Mix_FreeChunk(pitched.chunk);
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns the map's entry rather than the clip alone, because Play keeps a view of its key.
std::pair<const std::string, AudioPlayer::Clip>* AudioPlayer::Load(std::string_view name) {
  auto it = clips_.find(WithoutFolderPrefix(name));
  if (it == clips_.end()) {
    if (missing_.emplace(name).second) Log::Error("Audio: the clip " + std::string(name) + " has no sound file");
    return nullptr;
  }
  Clip& clip = it->second;
  if (!clip.chunk && !clip.failed) {
    clip.chunk = Mix_LoadWAV(clip.file.c_str());
    clip.failed = !clip.chunk;
    if (clip.failed) Log::Error("Audio: the clip " + std::string(name) + " cannot be read: " + Mix_GetError());
  }
  return clip.chunk ? &*it : nullptr;
}

// Falls back to the clip's own chunk when there is nothing to resample or no chunk can be made. At
// 200 hundredths the step is 2, so 5 frames give 4 / 2 + 1 = 3, taken at 0, 2 and 4; at 50 they
// give 9.
Mix_Chunk* AudioPlayer::AtPitch(Clip& clip, int hundredths) {
  if (hundredths == kUnpitched) return clip.chunk;
  for (const Pitched& pitched : clip.pitched)
    if (pitched.hundredths == hundredths) return pitched.chunk;
  // Linear interpolation between the clip's frames, a frame every `step` of them.
  const auto outputs = static_cast<size_t>(frameBytes_) / sizeof(int16_t);
  const auto* from = reinterpret_cast<const int16_t*>(clip.chunk->abuf);
  const size_t frames = clip.chunk->alen / static_cast<size_t>(frameBytes_);
  if (frames == 0 || outputs == 0) return clip.chunk;
  const double step = hundredths / 100.0;
  const auto made = std::max<size_t>(1, static_cast<size_t>(static_cast<double>(frames - 1) / step) + 1);
  std::vector<int16_t> samples(made * outputs);
  for (size_t i = 0; i < made; ++i) {
    const double at = static_cast<double>(i) * step;
    // With a step of 0.5, frame 3 falls at 1.5: half of frame 1 and half of frame 2. Past the last
    // frame k stays on it, so nothing beyond the clip is read.
    const size_t j = std::min(static_cast<size_t>(at), frames - 1), k = std::min(j + 1, frames - 1);
    const double t = at - static_cast<double>(j);
    for (size_t c = 0; c < outputs; ++c)
      samples[i * outputs + c] =
          static_cast<int16_t>(std::lround(from[j * outputs + c] * (1 - t) + from[k * outputs + c] * t));
  }
  // The chunk plays from the samples kept beside it; moving them keeps their buffer.
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(samples.data()),
                                       static_cast<Uint32>(samples.size() * sizeof(int16_t)));
  if (!chunk) return clip.chunk;
  clip.pitched.push_back({hundredths, std::move(samples), chunk});
  return chunk;
}

float AudioPlayer::Seconds(const Mix_Chunk& chunk) const {
  // At 22050 frames of 4 bytes a second, 88200 bytes last one second.
  return rate_ > 0 && frameBytes_ > 0 ? static_cast<float>(chunk.alen) / static_cast<float>(rate_ * frameBytes_) : 0;
}

int AudioPlayer::Volume(const Use& use) const {
  const AudioSource* source = use.source.Get();
  if (!source || source->mute) return 0;
  float gain = use.volume * AudioMixer::Main().GroupGain(source->outputAudioMixerGroup);
  // Rounds to the mixer's scale: a gain of 0.5 gives 64 of 128, and one above 1 stays at 128.
  return std::clamp(static_cast<int>(gain * MIX_MAX_VOLUME + 0.5f), 0, MIX_MAX_VOLUME);
}

void AudioPlayer::Play(AudioSource& source, const AudioSource::PlayRecord& play) {
  auto* clip = Load(play.clip->name);
  if (!clip) return;
  const bool looping = !play.oneShot && source.loop;
  if (!play.oneShot) {  // the source's own clip replaces what it played before
    // Runs before a channel is asked for, so the one freed here can take the new sound. A clip
    // that did not load has returned already and cuts nothing off.
    for (size_t i = 0; i < channels_.size(); ++i)
      if (channels_[i].active && channels_[i].source.Get() == &source && !channels_[i].oneShot) {
        Mix_HaltChannel(static_cast<int>(i));
        channels_[i].active = false;
      }
  }
  // A pitch of 1.234 becomes 123; 3 is held to 200, and zero or less to 50.
  const int hundredths = std::clamp(static_cast<int>(std::lround(play.pitch * 100)), kLowestPitch, kHighestPitch);
  Mix_Chunk* chunk = AtPitch(clip->second, hundredths);
  const int channel = Mix_PlayChannel(-1, chunk, looping ? -1 : 0);
  if (channel < 0) return;  // every channel busy: this sound is dropped, as a phone drops one
  Use& use = channels_[static_cast<size_t>(channel)];
  use = {true, &source, clip->first, play.volume, hundredths / 100.0f, Seconds(*chunk), play.oneShot, looping};
  // A channel keeps the volume of its last sound until given another.
  Mix_Volume(channel, Volume(use));
  // A sound started during a pause waits for the resume with the rest.
  if (paused_) Mix_Pause(channel);
}

void AudioPlayer::Stop(AudioSource& source) {
  for (size_t i = 0; i < channels_.size(); ++i)
    if (channels_[i].active && channels_[i].source.Get() == &source) {
      Mix_HaltChannel(static_cast<int>(i));
      channels_[i].active = false;
    }
}

void AudioPlayer::Update() {
  for (size_t i = 0; i < channels_.size(); ++i) {
    Use& use = channels_[i];
    if (!use.active) continue;
    const int channel = static_cast<int>(i);
    // A paused channel still counts as playing, so a pause retires nothing.
    if (!Mix_Playing(channel)) {
      use.active = false;
    } else if (!use.source) {  // its source is gone, and its sounds with it
      Mix_HaltChannel(channel);
      use.active = false;
    } else {
      Mix_Volume(channel, Volume(use));
    }
  }
}

void AudioPlayer::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  if (paused) Mix_Pause(-1);
  else Mix_Resume(-1);
}

std::vector<AudioPlayer::Channel> AudioPlayer::Channels() const {
  std::vector<Channel> channels;
  for (size_t i = 0; i < channels_.size(); ++i) {
    const int channel = static_cast<int>(i);
    const Use& use = channels_[i];
    // A volume of -1 only asks for the current one.
    channels.push_back({use.clip, Mix_Playing(channel) != 0, Mix_Paused(channel) != 0, use.active && use.looping,
                        Mix_Volume(channel, -1), use.pitch, use.seconds});
  }
  return channels;
}

}  // namespace engine
