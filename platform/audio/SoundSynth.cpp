/*
 * Computes each sound sample by sample, from sine oscillators with a running phase, from filtered
 * noise or from both, shaped by envelopes of Ramp and exponential decay. AddNote mixes pitched
 * notes into a growing buffer, Sweep fills a buffer with one gliding tone, and the noise-based
 * sounds run their own loops. Levels on the way may pass 1, because every sound ends in Finish,
 * which fades the ends and sets the peak. Noise carries its state from call to call, so a
 * noise-based sound depends on which ones the same object made before it.
 */
#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "platform/audio/StateVariableFilter.h"
#include "platform/compat/Numbers.h"

namespace sw {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// 0 at x <= 0, 1 at x >= 1, a half cosine between: edges with no corner to click on.
double Ramp(double x) {
  if (x <= 0.0) return 0.0;
  if (x >= 1.0) return 1.0;
  return 0.5 - 0.5 * std::cos(std::numbers::pi * x);
}

}  // namespace

// One pitched note laid into a buffer: a glide from one pitch to another with vibrato, a few harmonics and an
// attack, release and optional exponential decay.
struct SoundSynth::Note {
  double start = 0.0;     // s into the sound
  double duration = 0.0;  // s
  double fromHz = 440.0;
  double toHz = 440.0;
  float amplitude = 1.0f;
  double attack = 0.005;   // s
  double release = 0.05;   // s
  double decay = 0.0;      // s to fall to 1/e; 0 holds
  double vibratoHz = 0.0;  // Hz
  double vibratoDepth = 0.0;
  std::array<double, 4> harmonics{1.0, 0.0, 0.0, 0.0};  // weights of partials 1 to 4
};

SoundSynth::SoundSynth(int sampleRate) : rate_(sampleRate) {
  if (sampleRate < 8000) throw std::invalid_argument("SoundSynth: a sample rate of 8000 Hz or more");
}

size_t SoundSynth::Frames(double seconds) const { return static_cast<size_t>(std::lround(seconds * rate_)); }

// Uniform in [-1, 1); a fixed xorshift so every run makes the same sounds.
float SoundSynth::Noise() {
  // A state of 0 would stay 0 for good, but these steps never reach it from the nonzero seed.
  noise_ ^= noise_ << 13;
  noise_ ^= noise_ >> 17;
  noise_ ^= noise_ << 5;
  // The upper 24 bits fit a float exactly: 0 gives -1, and 16777215 gives just under 1.
  return static_cast<float>(noise_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

void SoundSynth::AddNote(std::vector<float>& out, const Note& note) const {
  const size_t begin = Frames(note.start);
  const size_t count = Frames(note.duration);
  // Grows the buffer but never shrinks it, and the loop adds to what is there, so notes may
  // overlap and come in any order.
  if (out.size() < begin + count) out.resize(begin + count, 0.0f);
  double phase = 0.0;
  for (size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / rate_;
    // Equal times give equal pitch ratios: from 420 to 760 Hz the midpoint is about 565 Hz, not
    // 590. Both pitches must be above 0.
    const double glide = note.fromHz * std::pow(note.toHz / note.fromHz, t / note.duration);
    const double hz = glide * (1.0 + note.vibratoDepth * std::sin(kTwoPi * note.vibratoHz * t));
    // The phase is summed step by step because the pitch moves; computing it as pitch times t
    // would make it jump. Wrapping at a full turn is inaudible, since the partials are whole
    // multiples of it.
    phase = std::fmod(phase + kTwoPi * hz / rate_, kTwoPi);
    double tone = 0.0;
    for (size_t h = 0; h < note.harmonics.size(); ++h) {
      tone += note.harmonics[h] * std::sin(static_cast<double>(h + 1) * phase);
    }
    // Attack must be above 0: at t = 0 a zero attack gives 0 / 0, and NaN slips past both of
    // Ramp's limits. Where attack and release overlap in a short note, the two factors multiply.
    double envelope = Ramp(t / note.attack) * Ramp((note.duration - t) / note.release);
    if (note.decay > 0.0) envelope *= std::exp(-t / note.decay);
    out[begin + i] += static_cast<float>(note.amplitude * envelope * tone);
  }
}

// Pitch glides exponentially; the bubbles are a wobble of pitch and loudness together.
std::vector<float> SoundSynth::Sweep(double seconds, double fromHz, double toHz, double bubbleHz, float brightness) {
  std::vector<float> out(Frames(seconds));
  double phase = 0.0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate_;
    const double bubble = std::sin(kTwoPi * bubbleHz * t);
    // The glide is exponential, so Grow, from 260 to 1040 Hz, passes 520 Hz halfway. The bubble
    // then bends the pitch by up to 5 percent either way.
    const double hz = fromHz * std::pow(toHz / fromHz, t / seconds) * (1.0 + 0.05 * bubble);
    phase = std::fmod(phase + kTwoPi * hz / rate_, kTwoPi);
    const double tone = std::sin(phase) + brightness * (0.5 * std::sin(2.0 * phase) + 0.3 * std::sin(3.0 * phase) +
                                                        0.18 * std::sin(4.0 * phase));
    const double envelope = Ramp(t / 0.012) * Ramp((seconds - t) / 0.18);
    // The same bubble swings the loudness between 0.3 and 1, loudest where the pitch is bent
    // highest.
    out[i] = static_cast<float>(tone * (0.65 + 0.35 * bubble) * envelope);
  }
  Finish(out);
  return out;
}

std::vector<float> SoundSynth::Grow() { return Sweep(0.5, 260.0, 1040.0, 14.0, 1.0f); }

std::vector<float> SoundSynth::Shrink() { return Sweep(0.5, 1000.0, 220.0, 10.0, 0.55f); }

std::vector<float> SoundSynth::Crack() {
  struct Splinter {
    double at;     // s
    double level;  // peak of its noise burst
    double decay;  // s
  };
  static constexpr Splinter kSplinters[] = {
      {0.000, 1.00, 0.010}, {0.022, 0.65, 0.008}, {0.051, 0.85, 0.016},
      {0.097, 0.50, 0.012}, {0.160, 0.40, 0.022}, {0.245, 0.22, 0.030},
  };
  const double seconds = 0.42;
  std::vector<float> out(Frames(seconds));
  StateVariableFilter splinter(rate_, 2600.0, 1.4);
  StateVariableFilter crisp(rate_, 5000.0, 0.7);
  StateVariableFilter knock(rate_, 280.0, 6.0);  // the plank's own body ringing under the splinters
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate_;
    double excitation = 0.0;
    for (const Splinter& s : kSplinters) {
      const double since = t - s.at;
      // Each splinter rises within 0.8 ms and then decays, and their levels add up. At 0.022 s the
      // first has fallen to e^-2.2, about 0.11, just as the second sets in from 0.
      if (since >= 0.0) excitation += s.level * Ramp(since / 0.0008) * std::exp(-since / s.decay);
    }
    // One noise value per frame feeds all three filters, so their outputs are parts of the same
    // crackle and not three separate ones.
    const double x = Noise() * excitation;
    splinter.Process(x);
    crisp.Process(x);
    knock.Process(x);
    out[i] = static_cast<float>(splinter.Band() + 0.35 * crisp.High() + 2.5 * knock.Band());
  }
  Finish(out);
  return out;
}

std::vector<float> SoundSynth::Burst() {
  const double seconds = 0.9;
  std::vector<float> out(Frames(seconds));
  StateVariableFilter roar(rate_, 3800.0, 0.7);
  StateVariableFilter hiss(rate_, 2000.0, 0.7);
  double phase = 0.0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate_;
    // The boom starts at 38 + 70 = 108 Hz and sinks toward 38 Hz; after 0.07 s it is at about 64
    // Hz.
    phase = std::fmod(phase + kTwoPi * (38.0 + 70.0 * std::exp(-t / 0.07)) / rate_, kTwoPi);
    const double boom = std::sin(phase) * std::exp(-t / 0.28);
    const double n = Noise();
    // Set before Process so that this frame already uses it. It falls from 3800 Hz, the value the
    // filter was built with, toward 300 Hz.
    roar.SetCutoff(300.0 + 3500.0 * std::exp(-t / 0.12));  // the roar darkens as it dies
    roar.Process(n);
    hiss.Process(n);
    const double sound = boom + 0.9 * roar.Low() * std::exp(-t / 0.32) + 0.5 * hiss.High() * std::exp(-t / 0.025);
    out[i] = static_cast<float>(sound * Ramp(t / 0.003));
  }
  Finish(out);
  return out;
}

std::vector<float> SoundSynth::Thud() {
  const double seconds = 0.4;
  std::vector<float> out(Frames(seconds));
  StateVariableFilter thump(rate_, 500.0, 0.7);
  double phase = 0.0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / rate_;
    // Falls from 97 Hz toward 42 Hz, about twice as fast as the boom in Burst, while the noise on
    // top is nearly gone after 50 ms.
    phase = std::fmod(phase + kTwoPi * (42.0 + 55.0 * std::exp(-t / 0.035)) / rate_, kTwoPi);
    thump.Process(Noise());
    const double sound = std::sin(phase) * std::exp(-t / 0.1) + 0.6 * thump.Low() * std::exp(-t / 0.018);
    out[i] = static_cast<float>(sound * Ramp(t / 0.002));
  }
  Finish(out);
  return out;
}

std::vector<float> SoundSynth::Win() {
  static constexpr double kArpeggio[] = {523.25, 659.25, 783.99, 1046.50};  // C5 E5 G5 C6
  std::vector<float> out;
  for (size_t i = 0; i < std::size(kArpeggio); ++i) {
    const bool last = i + 1 == std::size(kArpeggio);
    Note note;
    // Notes start 0.09 s apart but last 0.16 s, so neighbours ring together for 0.07 s. The last
    // one runs from 0.27 to 0.72 s and sets the length of the sound.
    note.start = 0.09 * static_cast<double>(i);
    note.duration = last ? 0.45 : 0.16;
    note.fromHz = note.toHz = kArpeggio[i];
    note.attack = 0.006;
    note.release = last ? 0.2 : 0.06;
    note.decay = last ? 0.35 : 0.25;
    note.harmonics = {1.0, 0.35, 0.12, 0.05};
    AddNote(out, note);
  }
  Finish(out);
  return out;
}

std::vector<float> SoundSynth::Lose() {
  static constexpr double kSteps[] = {392.00, 369.99, 349.23, 329.63};  // G4 F#4 F4 E4
  std::vector<float> out;
  for (size_t i = 0; i < std::size(kSteps); ++i) {
    const bool last = i + 1 == std::size(kSteps);
    Note note;
    // Notes of 0.15 s every 0.16 s leave a 10 ms gap, so these stay apart where those of Win
    // overlap. The last runs from 0.48 to 0.84 s.
    note.start = 0.16 * static_cast<double>(i);
    note.duration = last ? 0.36 : 0.15;
    note.fromHz = kSteps[i];
    note.toHz = last ? kSteps[i] * 0.94 : kSteps[i];  // the last note sags about a semitone
    note.attack = 0.012;
    note.release = last ? 0.14 : 0.05;
    note.vibratoHz = last ? 5.5 : 0.0;
    note.vibratoDepth = last ? 0.012 : 0.0;
    note.harmonics = {1.0, 0.15, 0.1, 0.03};
    AddNote(out, note);
  }
  Finish(out);
  return out;
}

// Short fades at both ends so the first and last samples are silence, then scaled to peak at kPeak.
void SoundSynth::Finish(std::vector<float>& samples) const {
  // Both fades are cut to the buffer's length, so a very short or empty one is not overrun. At 48
  // kHz they take 72 and 1440 frames.
  const size_t fadeIn = std::min(samples.size(), Frames(0.0015));
  const size_t fadeOut = std::min(samples.size(), Frames(0.03));
  for (size_t i = 0; i < fadeIn; ++i) samples[i] *= static_cast<float>(Ramp(static_cast<double>(i) / fadeIn));
  for (size_t i = 0; i < fadeOut; ++i) {
    samples[samples.size() - 1 - i] *= static_cast<float>(Ramp(static_cast<double>(i) / fadeOut));
  }
  // Measured after the fades, as they may have lowered the loudest sample.
  float peak = 0.0f;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  // Silent or empty buffers stop here, before the division by the peak.
  if (peak <= 0.0f) return;
  const float scale = kPeak / peak;
  for (float& s : samples) s *= scale;
}

std::vector<float> SoundSynth::Pop() {
  std::vector<float> out;
  // The decay has brought the note to e^-2, about 0.14, when the release starts at 0.10 s, so the
  // release is still heard closing it.
  AddNote(out, {.start = 0.0,
                .duration = 0.16,
                .fromHz = 420.0,
                .toHz = 760.0,
                .attack = 0.003,
                .release = 0.06,
                .decay = 0.05,
                .harmonics = {1.0, 0.25, 0.0, 0.0}});
  Finish(out);
  return out;
}

std::vector<float> SoundSynth::Tap() {
  std::vector<float> out;
  // With a 20 ms decay the note is at about 0.4 percent when the release starts at 0.11 s, so here
  // the decay alone shapes the end.
  AddNote(out, {.start = 0.0,
                .duration = 0.15,
                .fromHz = 1500.0,
                .toHz = 900.0,
                .attack = 0.001,
                .release = 0.04,
                .decay = 0.02,
                .harmonics = {1.0, 0.0, 0.3, 0.0}});
  Finish(out);
  return out;
}

}  // namespace sw
