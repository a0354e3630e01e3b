#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sw {

// Makes the game's sound effects in code, as mono samples at one rate. Every sound starts and ends at silence and
// peaks at kPeak, so several can sound together before the mixer's limiter has to act. The same rate gives the same
// samples on every run.
class SoundSynth {
 public:
  static constexpr float kPeak = 0.7f;  // about -3 dBFS

  explicit SoundSynth(int sampleRate);

  int GetSampleRate() const { return rate_; }

  std::vector<float> Grow();    // a bright bubbly sweep up
  std::vector<float> Shrink();  // the same falling, duller
  std::vector<float> Crack();   // wood splintering: bursts of filtered noise over a knock
  std::vector<float> Burst();   // a gas explosion: a low boom in a decaying roar
  std::vector<float> Thud();    // a heavy low impact
  std::vector<float> Win();     // a rising major arpeggio
  std::vector<float> Lose();    // a sinking motif, the last note sagging
  std::vector<float> Pop();     // a round springy blip: a size settling
  std::vector<float> Tap();     // a short soft tick: a finger on a button

 private:
  struct Note;

  size_t Frames(double seconds) const;
  float Noise();
  void AddNote(std::vector<float>& out, const Note& note) const;
  std::vector<float> Sweep(double seconds, double fromHz, double toHz, double bubbleHz, float brightness);
  void Finish(std::vector<float>& samples) const;

  int rate_;
  uint32_t noise_ = 0x9e3779b9u;
};

}  // namespace sw
