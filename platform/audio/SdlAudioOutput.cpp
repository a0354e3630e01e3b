#include "platform/audio/SdlAudioOutput.h"

#include <SDL.h>

#include <stdexcept>

#include "platform/audio/Mixer.h"

namespace sw {

SdlAudioOutput::SdlAudioOutput(Mixer& mixer) : mixer_(mixer) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) throw std::runtime_error(std::string("no audio: ") + SDL_GetError());
  SDL_AudioSpec wanted{};
  wanted.freq = mixer.GetSampleRate();
  wanted.format = AUDIO_F32SYS;
  wanted.channels = Mixer::kChannels;
  wanted.samples = kBufferFrames;
  wanted.callback = &SdlAudioOutput::Callback;
  wanted.userdata = this;
  // No changes allowed: SDL converts, so the callback always sees the format asked for.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device_ == 0) {
    // The driver stays up: shutting it down waits out its device watcher (about 100 ms under ALSA), which a
    // start-up need not pay, and a later try finds it ready.
    throw std::runtime_error(std::string("no audio device: ") + SDL_GetError());
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  driver_ = driver != nullptr ? driver : "";
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudioOutput::~SdlAudioOutput() {
  // Closing waits for a callback under way, so the mixer is the game thread's alone afterwards.
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Advance(double /*seconds*/) {}

void SdlAudioOutput::Callback(void* self, uint8_t* stream, int bytes) {
  const int frames = bytes / static_cast<int>(sizeof(float) * Mixer::kChannels);
  static_cast<SdlAudioOutput*>(self)->mixer_.Render(reinterpret_cast<float*>(stream), frames);
}

}  // namespace sw
