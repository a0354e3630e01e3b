#include "platform/audio/AudioSystem.h"

#include <SDL.h>

#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/audio/SdlAudioOutput.h"
#include "platform/audio/SilentAudioOutput.h"
#include "platform/log/Log.h"

namespace sw {

AudioSystem::AudioSystem() : mixer_(SoundBank::kSampleRate), output_(std::make_unique<SilentAudioOutput>(mixer_)) {}

AudioSystem::~AudioSystem() = default;

const SoundBank& AudioSystem::GetBank() const {
  if (bank_ == nullptr) bank_ = making_.valid() ? making_.get() : SoundBank::Shared();
  return *bank_;
}

void AudioSystem::BeginMakingBank() {
#ifndef __EMSCRIPTEN__
  if (bank_ != nullptr || making_.valid() || opening_.valid()) return;
  try {
    making_ = std::async(std::launch::async, &SoundBank::Shared);
  } catch (const std::system_error&) {
    // No thread to be had: the first sound makes it.
  }
#endif
}

VoiceHandle AudioSystem::Play(std::string_view name, float volume, float pitch) {
  const AudioClip* clip = GetBank().Find(name);
  if (clip == nullptr) {
    Log::Error("Audio: there is no sound \"" + std::string(name) + "\" (there are " + SoundBank::KnownList() + ")");
    return {};
  }
  return mixer_.Play(*clip, volume, pitch);
}

AudioSystem::Opened AudioSystem::MakeDevice(Mixer& mixer) {
  Opened opened;
  // The bank is made now, at start-up, rather than in the frame of the first sound a player hears.
  opened.bank = SoundBank::Shared();
  try {
    auto device = std::make_unique<SdlAudioOutput>(mixer);
    opened.driver = device->GetDriverName();
    opened.device = std::move(device);
  } catch (const std::runtime_error& e) {
    opened.failure = e.what();
  }
  return opened;
}

bool AudioSystem::UseDevice(Opened opened) {
  if (bank_ == nullptr) bank_ = std::move(opened.bank);
  if (opened.device == nullptr) {
    Log::Warning("Audio: " + opened.failure + "; the game runs silent");
    return false;
  }
  Log::Info("Audio: playing through the \"" + opened.driver + "\" driver at " + std::to_string(mixer_.GetSampleRate()) +
            " Hz");
  output_ = std::move(opened.device);
  return true;
}

bool AudioSystem::OpenDevice() {
  if (opening_.valid()) return UseDevice(opening_.get());
  if (output_->IsDevice()) return true;
  return UseDevice(MakeDevice(mixer_));
}

// The device's thread starts mixing as soon as it opens, as it does after OpenDevice: nothing else of this audio
// system is touched there.
void AudioSystem::BeginOpenDevice() {
  if (opening_.valid() || output_->IsDevice()) return;
#ifdef __EMSCRIPTEN__
  opening_ = std::async(std::launch::deferred, [&mixer = mixer_] { return MakeDevice(mixer); });
#else
  try {
    opening_ = std::async(std::launch::async, [&mixer = mixer_] {
      Opened opened = MakeDevice(mixer);
      SDL_TLSCleanup();  // SDL's state for this thread (its error text) outlives the thread otherwise
      return opened;
    });
  } catch (const std::system_error&) {
    // No thread to be had: OpenDevice opens it on this one.
  }
#endif
}

void AudioSystem::Advance(double seconds) {
  if (opening_.valid()) OpenDevice();  // a silent output must not mix beside a device that opened meanwhile
  output_->Advance(seconds);
}

void AudioSystem::UseSilentOutput() {
  if (opening_.valid()) OpenDevice();
  if (!output_->IsDevice()) return;
  output_.reset();
  output_ = std::make_unique<SilentAudioOutput>(mixer_);
}

}  // namespace sw
