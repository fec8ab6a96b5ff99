#include "engine/window/AudioPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <system_error>

#include "engine/audio/AudioMixer.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

constexpr int kChannels = 32;
constexpr int kRate = 22050;
constexpr int kBufferFrames = 1024;  // about 46 ms: short enough for a tap, long enough not to starve

// The clip name a file under the folder answers to.
std::string ClipName(const std::filesystem::path& file, const std::filesystem::path& folder) {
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
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<AudioPlayer> player(new AudioPlayer);
  player->channels_.resize(static_cast<size_t>(Mix_AllocateChannels(kChannels)));
  std::error_code failed;
  for (std::filesystem::recursive_directory_iterator it(folder, failed), end; !failed && it != end;
       it.increment(failed)) {
    if (it->path().extension() == ".wav")
      player->clips_[ClipName(it->path(), folder)].file = it->path().string();
  }
  if (failed) Log::Error("Audio: cannot read the folder " + folder.string() + ": " + failed.message());
  return player;
}

AudioPlayer::~AudioPlayer() {
  Mix_HaltChannel(-1);
  for (auto& [name, clip] : clips_)
    if (clip.chunk) Mix_FreeChunk(clip.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const std::pair<const std::string, AudioPlayer::Clip>* AudioPlayer::Load(std::string_view name) {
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

int AudioPlayer::Volume(const Use& use) const {
  const AudioSource* source = use.source.Get();
  if (!source || source->mute) return 0;
  float gain = use.volume * AudioMixer::Main().GroupGain(source->outputAudioMixerGroup);
  return std::clamp(static_cast<int>(gain * MIX_MAX_VOLUME + 0.5f), 0, MIX_MAX_VOLUME);
}

void AudioPlayer::Play(AudioSource& source, const AudioSource::PlayRecord& play) {
  const auto* clip = Load(play.clip->name);
  if (!clip) return;
  const bool looping = !play.oneShot && source.loop;
  if (!play.oneShot) {  // the source's own clip replaces what it played before
    for (size_t i = 0; i < channels_.size(); ++i)
      if (channels_[i].active && channels_[i].source.Get() == &source && !channels_[i].oneShot) {
        Mix_HaltChannel(static_cast<int>(i));
        channels_[i].active = false;
      }
  }
  const int channel = Mix_PlayChannel(-1, clip->second.chunk, looping ? -1 : 0);
  if (channel < 0) return;  // every channel busy: this sound is dropped, as a phone drops one
  Use& use = channels_[static_cast<size_t>(channel)];
  use = {true, &source, clip->first, play.volume, play.oneShot, looping};
  Mix_Volume(channel, Volume(use));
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
    channels.push_back({channels_[i].clip, Mix_Playing(channel) != 0, Mix_Paused(channel) != 0,
                        channels_[i].active && channels_[i].looping, Mix_Volume(channel, -1)});
  }
  return channels;
}

}  // namespace engine
