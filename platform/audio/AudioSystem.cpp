#include "platform/audio/AudioSystem.h"

#include <stdexcept>
#include <string>

#include "platform/audio/SdlAudioOutput.h"
#include "platform/audio/SilentAudioOutput.h"
#include "platform/log/Log.h"

namespace sw {

AudioSystem::AudioSystem() : mixer_(SoundBank::kSampleRate), output_(std::make_unique<SilentAudioOutput>(mixer_)) {}

AudioSystem::~AudioSystem() = default;

const SoundBank& AudioSystem::GetBank() const {
  if (bank_ == nullptr) bank_ = SoundBank::Shared();
  return *bank_;
}

VoiceHandle AudioSystem::Play(std::string_view name, float volume, float pitch) {
  const AudioClip* clip = GetBank().Find(name);
  if (clip == nullptr) {
    Log::Error("Audio: there is no sound \"" + std::string(name) + "\" (there are " + SoundBank::KnownList() + ")");
    return {};
  }
  return mixer_.Play(*clip, volume, pitch);
}

bool AudioSystem::OpenDevice() {
  if (output_->IsDevice()) return true;
  GetBank();  // made now, at start-up, rather than in the frame of the first sound a player would hear
  try {
    auto device = std::make_unique<SdlAudioOutput>(mixer_);
    Log::Info("Audio: playing through the \"" + device->GetDriverName() + "\" driver at " +
              std::to_string(mixer_.GetSampleRate()) + " Hz");
    output_ = std::move(device);
    return true;
  } catch (const std::runtime_error& e) {
    Log::Warning(std::string("Audio: ") + e.what() + "; the game runs silent");
    return false;
  }
}

void AudioSystem::UseSilentOutput() {
  if (!output_->IsDevice()) return;
  output_.reset();
  output_ = std::make_unique<SilentAudioOutput>(mixer_);
}

}  // namespace sw
