/*
 * Mixes the playing voices into one mono bus, limits the sum and writes it to both output
 * channels. Play, Stop and the setters never touch a voice directly: they push commands into a
 * ring, and Render applies these before it mixes. The calling side keeps its own view in slots_,
 * the rendering side owns voices_, and finished_ carries the news of ended voices back. An id
 * holds both a serial and a slot, so a handle to a slot that has since been reused is recognised
 * as stale.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/audio/AudioClip.h"
#include "platform/log/Log.h"

namespace sw {

namespace {

constexpr float kLimiterRelease = 0.15f;  // s

constexpr int kFractionBits = 32;
// One clip frame in fixed point: the upper 32 bits of a position count whole frames, the lower 32
// the fraction.
constexpr uint64_t kUnit = uint64_t{1} << kFractionBits;
constexpr float kFractionScale = 1.0f / static_cast<float>(kUnit);

// A clip at 22050 Hz in a 44100 Hz mixer advances 0.5 frames per output frame, stored as 2^31. The
// minimum of 1 keeps a voice moving and the division in Mix away from zero.
uint64_t FixedStep(double clipFramesPerFrame) {
  return std::max<uint64_t>(1, static_cast<uint64_t>(std::llround(clipFramesPerFrame * static_cast<double>(kUnit))));
}

float ClampVolume(float volume) { return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f; }
float ClampPitch(float pitch) {
  return std::isfinite(pitch) ? std::clamp(pitch, Mixer::kMinPitch, Mixer::kMaxPitch) : 1.0f;
}

}  // namespace

Mixer::Mixer(int sampleRate)
    : sampleRate_(sampleRate),
      limiterRelease_(1.0f - std::exp(-1.0f / (kLimiterRelease * static_cast<float>(sampleRate)))) {
  if (sampleRate <= 0) throw std::invalid_argument("Mixer: the sample rate must be positive");
}

// The acquire pairs with the release in Finish. A finish reported for the slot's previous voice
// carries another id, so it does not free the new one.
bool Mixer::IsBusy(int slot) const {
  const uint32_t id = slots_[static_cast<size_t>(slot)].id;
  return id != 0 && finished_[static_cast<size_t>(slot)].load(std::memory_order_acquire) != id;
}

// Prefers a free slot, then the oldest voice that is fading out, then the oldest of all. Dividing
// an id by kMaxVoices gives back its serial, which grows with each start.
int Mixer::ChooseSlot() const {
  int oldest = -1;
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < kMaxVoices; ++i) {
      if (!IsBusy(i)) return i;
      const Slot& slot = slots_[static_cast<size_t>(i)];
      // First pass: only voices already fading out.
      if (pass == 0 && !slot.stopped) continue;
      if (oldest < 0 || slot.id / kMaxVoices < slots_[static_cast<size_t>(oldest)].id / kMaxVoices) oldest = i;
    }
    if (oldest >= 0) return oldest;
  }
  return oldest;
}

bool Mixer::Send(const Command& command) {
  if (commands_.Push(command)) {
    warnedFull_ = false;
    return true;
  }
  // One warning per stretch of failures; the next successful push arms it again.
  if (!warnedFull_) Log::Warning("Mixer: the command ring is full (is the audio device stalled?); a sound was dropped");
  warnedFull_ = true;
  return false;
}

// Only the pointer to the samples goes into the command, so the clip must stay alive until its
// voice has ended.
VoiceHandle Mixer::Play(const AudioClip& clip, float volume, float pitch) {
  const int slot = ChooseSlot();
  uint32_t serial = nextSerial_;
  // Starting over at 1 keeps the product below from overflowing and the id from being 0, which
  // means no voice.
  if (serial == 0 || serial > UINT32_MAX / kMaxVoices) serial = 1;
  const uint32_t id = serial * kMaxVoices + static_cast<uint32_t>(slot);
  Command command;
  command.kind = CommandKind::Start;
  command.id = id;
  command.samples = clip.GetSamples().data();
  command.frameCount = clip.GetFrameCount();
  command.step = static_cast<double>(clip.GetSampleRate()) / sampleRate_;
  command.value = ClampVolume(volume);
  command.pitch = ClampPitch(pitch);
  // Serial and slot change only after the push, so a dropped start leaves the slot's earlier voice
  // known.
  if (!Send(command)) return {};
  nextSerial_ = serial + 1;
  slots_[static_cast<size_t>(slot)] = {id, false};
  return {id};
}

void Mixer::Stop(VoiceHandle voice) {
  if (!IsPlaying(voice)) return;
  Command command;
  command.kind = CommandKind::Stop;
  command.id = voice.id;
  // From here IsPlaying says false, though the slot stays busy until the fade has been rendered.
  if (Send(command)) slots_[static_cast<size_t>(SlotOf(voice.id))].stopped = true;
}

void Mixer::StopAll() {
  Command command;
  command.kind = CommandKind::StopAll;
  if (!Send(command)) return;
  for (Slot& slot : slots_) slot.stopped = true;
}

void Mixer::SetVolume(VoiceHandle voice, float volume) {
  if (!IsPlaying(voice)) return;
  Command command;
  command.kind = CommandKind::Volume;
  command.id = voice.id;
  command.value = ClampVolume(volume);
  Send(command);
}

void Mixer::SetPitch(VoiceHandle voice, float pitch) {
  if (!IsPlaying(voice)) return;
  Command command;
  command.kind = CommandKind::Pitch;
  command.id = voice.id;
  command.value = ClampPitch(pitch);
  Send(command);
}

bool Mixer::IsPlaying(VoiceHandle voice) const {
  if (!voice) return false;
  const int slot = SlotOf(voice.id);
  const Slot& s = slots_[static_cast<size_t>(slot)];
  return s.id == voice.id && !s.stopped && IsBusy(slot);
}

// Unlike IsPlaying, this counts voices that are still fading out.
int Mixer::GetBusyCount() const {
  int busy = 0;
  for (int i = 0; i < kMaxVoices; ++i) busy += IsBusy(i) ? 1 : 0;
  return busy;
}

void Mixer::Render(float* out, int frames) {
  Command command;
  while (commands_.Pop(command)) Apply(command);
  // Cut into blocks because the bus is filled one block at a time: with blocks of 256, 1000 frames
  // go as 256, 256, 256 and 232. A null `out` still moves the voices and the limiter on.
  for (int done = 0; done < frames; done += kBlockFrames) {
    RenderBlock(out != nullptr ? out + static_cast<ptrdiff_t>(done) * kChannels : nullptr,
                std::min(kBlockFrames, frames - done));
  }
}

void Mixer::RenderBlock(float* out, int frames) {
  // Silence through a limiter at rest is silence, and leaves it at rest.
  const bool silent = std::none_of(voices_.begin(), voices_.end(), [](const Voice& v) { return v.id != 0; });
  // The exact comparison works because Limit clamps the envelope to this same constant.
  if (silent && limiterEnvelope_ == kLimiterThreshold) {
    if (out != nullptr) std::fill(out, out + static_cast<ptrdiff_t>(frames) * kChannels, 0.0f);
    return;
  }
  std::fill(bus_.begin(), bus_.begin() + frames, 0.0f);
  for (int i = 0; i < kMaxVoices; ++i) {
    Voice& voice = voices_[static_cast<size_t>(i)];
    if (voice.id != 0) Mix(voice, i, bus_.data(), frames);
  }
  Limit(bus_.data(), out, frames);
}

void Mixer::Apply(const Command& command) {
  // Ramps start from the present gain, so a change that arrives during another ramp makes no jump.
  const auto startRamp = [](Voice& v, float target) {
    v.target = target;
    v.rampLeft = kRampFrames;
    v.gainStep = (target - v.gain) / static_cast<float>(kRampFrames);
  };
  if (command.kind == CommandKind::Start) {
    const int slot = SlotOf(command.id);
    Voice& v = voices_[static_cast<size_t>(slot)];
    v = Voice{};
    v.id = command.id;
    v.samples = command.samples;
    v.end = static_cast<uint64_t>(std::max(command.frameCount, 0)) << kFractionBits;
    v.rateStep = command.step;
    v.step = FixedStep(command.step * command.pitch);
    v.gain = v.target = command.value;
    // An empty clip must end here: Mix relies on the position being before the end.
    if (v.end == 0) Finish(v, slot);
    return;
  }
  if (command.kind == CommandKind::StopAll) {
    for (Voice& v : voices_) {
      // A voice already fading keeps its ramp; starting it again would draw the fade out.
      if (v.id == 0 || v.stopping) continue;
      v.stopping = true;
      startRamp(v, 0.0f);
    }
    return;
  }
  Voice& v = voices_[static_cast<size_t>(SlotOf(command.id))];
  if (v.id != command.id || v.stopping) return;  // it ended, or was taken over, before this arrived
  switch (command.kind) {
    case CommandKind::Stop:
      v.stopping = true;
      startRamp(v, 0.0f);
      break;
    case CommandKind::Volume:
      startRamp(v, command.value);
      break;
    case CommandKind::Pitch:
      // The position stays, so the clip goes on from the same place at the new rate.
      v.step = FixedStep(v.rateStep * command.value);
      break;
    default:
      break;
  }
}

// In spans that neither cross the end of the clip nor the end of a gain ramp, so the loops inside stay plain.
void Mixer::Mix(Voice& v, int slot, float* bus, int frames) {
  int done = 0;
  while (done < frames) {
    // Rounded up: 3 clip frames left at a step of 2 give 2 output frames, read at 0 and 2.
    const uint64_t left = (v.end - v.position + v.step - 1) / v.step;  // frames until the clip runs out
    int count = static_cast<int>(std::min<uint64_t>(left, static_cast<uint64_t>(frames - done)));
    if (v.rampLeft > 0) count = std::min(count, v.rampLeft);
    MixSpan(v, bus + done, count);
    done += count;
    if (v.rampLeft > 0) {
      v.rampLeft -= count;
      if (v.rampLeft == 0) {
        // Set outright, to drop the rounding error the added steps have gathered.
        v.gain = v.target;
        if (v.stopping) return Finish(v, slot);
      }
    }
    if (v.position >= v.end) return Finish(v, slot);
  }
}

void Mixer::MixSpan(Voice& v, float* bus, int frames) {
  const float* samples = v.samples;
  uint64_t position = v.position;
  const uint64_t step = v.step;
  if (v.rampLeft > 0) {
    float gain = v.gain;
    const float gainStep = v.gainStep;
    for (int i = 0; i < frames; ++i) {
      const float* s = samples + (position >> kFractionBits);
      const float frac = static_cast<float>(position & (kUnit - 1)) * kFractionScale;
      // Linear interpolation: at position 2.25, samples of 0.4 and 0.8 give 0.5. On the last frame
      // s[1] is the clip's extra silent sample.
      bus[i] += (s[0] + (s[1] - s[0]) * frac) * gain;
      position += step;
      gain += gainStep;
    }
    v.gain = gain;
  } else if (step == kUnit && (position & (kUnit - 1)) == 0) {
    const float* s = samples + (position >> kFractionBits);
    const float gain = v.gain;
    for (int i = 0; i < frames; ++i) bus[i] += s[i] * gain;
    position += static_cast<uint64_t>(frames) << kFractionBits;
  } else {
    const float gain = v.gain;
    for (int i = 0; i < frames; ++i) {
      const float* s = samples + (position >> kFractionBits);
      const float frac = static_cast<float>(position & (kUnit - 1)) * kFractionScale;
      bus[i] += (s[0] + (s[1] - s[0]) * frac) * gain;
      position += step;
    }
  }
  v.position = position;
}

void Mixer::Finish(Voice& v, int slot) {
  // Must come before the reset, which clears the id it reports.
  finished_[static_cast<size_t>(slot)].store(v.id, std::memory_order_release);
  v = Voice{};
}

// The envelope jumps up to each new peak and sinks back slowly, so the gain drops at once where the sum would pass
// the threshold and then recovers over the release time instead of pumping on every wave crest. It never sinks
// below the threshold, where it would not matter, so it cannot decay into denormals through a long silence.
void Mixer::Limit(const float* bus, float* out, int frames) {
  float envelope = limiterEnvelope_;
  for (int i = 0; i < frames; ++i) {
    const float x = bus[i];
    const float peak = std::abs(x);
    envelope = peak > envelope ? peak : std::max(kLimiterThreshold, envelope + (peak - envelope) * limiterRelease_);
    // A new peak comes out at exactly the threshold: one of twice the threshold is halved.
    const float y = envelope > kLimiterThreshold ? x * (kLimiterThreshold / envelope) : x;
    if (out != nullptr) {
      out[2 * i] = y;
      out[2 * i + 1] = y;
    }
  }
  limiterEnvelope_ = envelope;
}

}  // namespace sw
