#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/fx/Particle.h"
#include "platform/math/Color.h"
#include "platform/random/RandomStream.h"
#include "platform/scene/Behaviour.h"

namespace sw {

// Emits particles from its object's position into a cone about its forward, and moves them on the CPU each update,
// in world space. A cycle lasts `duration`: it opens with `burstCount` particles and emits `rateOverTime` per second;
// a looping system starts the next cycle, another stops emitting. Particles are kept in a buffer of `maxParticles`
// made up front. Deactivating the object or disabling the component stops it and clears its particles; with
// `playOnAwake` it plays again when enabled. Over its life a particle's size goes from its start size to
// `endSizeFactor` times it, and with `colorOverLifetime` its colour from `startColor` to `endColor`; `drag` slows
// it, and `randomSpeed` draws each start speed down to (1 - randomSpeed) of `startSpeed`. An `additive` system
// adds light (fire, sparks) where the others blend over what is behind. The `withChildren` forms act on every active
// and enabled system of the tree below; the others hold no particles and do nothing. A system with a `seed` other
// than 0 draws its randomness from a stream of its own, seeded with it when the system is created, and so leaves the
// world's random sequence (which the game's physics also draws from) as it was; with 0 it draws from the world's.
class ParticleSystem : public Behaviour {
  SW_TYPE(ParticleSystem, Behaviour)

  static void Describe(TypeBuilder<ParticleSystem>& t);

  static constexpr float kGravity = 9.81f;  // m/s², scaled by gravityModifier

  // Starts emitting from the top of a cycle; a system that is already emitting goes on as it was.
  void Play(bool withChildren = true);
  // Ends emission; the particles out already live their lives.
  void Stop(bool withChildren = true);
  // Removes every particle at once; emission goes on if it was on.
  void Clear(bool withChildren = true);
  // Emitting, or any particle alive.
  bool IsAlive(bool withChildren = true) const;
  bool IsPlaying() const { return emitting_; }  // emitting
  int GetParticleCount() const { return static_cast<int>(count_); }
  std::span<const Particle> GetParticles() const { return {particles_.data(), count_}; }

  // The setters throw std::invalid_argument, and change nothing, on a value out of range.
  float GetDuration() const { return duration_; }
  void SetDuration(float seconds);  // more than 0
  bool GetLooping() const { return looping_; }
  void SetLooping(bool looping) { looping_ = looping; }
  float GetStartLifetime() const { return startLifetime_; }
  void SetStartLifetime(float seconds);  // more than 0
  float GetStartSpeed() const { return startSpeed_; }
  void SetStartSpeed(float metresPerSecond);  // finite
  float GetStartSize() const { return startSize_; }
  void SetStartSize(float metres);  // 0 or more
  Color GetStartColor() const { return startColor_; }
  void SetStartColor(Color color) { startColor_ = color; }
  int GetBurstCount() const { return burstCount_; }
  void SetBurstCount(int count);  // 0 or more
  float GetRateOverTime() const { return rateOverTime_; }
  void SetRateOverTime(float perSecond);  // 0 or more
  float GetGravityModifier() const { return gravityModifier_; }
  void SetGravityModifier(float modifier);  // finite
  float GetSpreadAngle() const { return spreadAngle_; }
  void SetSpreadAngle(float degrees);  // 0 to 180
  bool GetPlayOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  float GetEndSizeFactor() const { return endSizeFactor_; }
  void SetEndSizeFactor(float factor);  // 0 or more
  bool GetColorOverLifetime() const { return colorOverLifetime_; }
  Color GetEndColor() const { return endColor_; }
  void SetEndColor(Color color) {
    endColor_ = color;
    colorOverLifetime_ = true;
  }
  float GetDrag() const { return drag_; }
  void SetDrag(float perSecond);  // 0 or more
  float GetRandomSpeed() const { return randomSpeed_; }
  void SetRandomSpeed(float fraction);  // 0 to 1
  int GetSeed() const { return seed_; }
  void SetSeed(int seed);  // 0: the world's stream
  bool GetAdditive() const { return additive_; }
  void SetAdditive(bool additive) { additive_ = additive; }
  // A live particle's size and colour now, after its age.
  float SizeOf(const Particle& particle) const;
  Color ColorOf(const Particle& particle) const;

  int GetMaxParticles() const { return maxParticles_; }
  // Makes a new buffer, keeping the particles that fit.
  void SetMaxParticles(int count);  // 0 to kMaxParticlesLimit
  static constexpr int kMaxParticlesLimit = 100000;

 private:
  void OnCreate() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnUpdate() override;

  std::vector<ParticleSystem*> Tree(bool withChildren);
  void Emit(int count);
  void Simulate(float dt);
  float Draw(float min, float max);

  float duration_ = 5.0f;  // s, one cycle
  bool looping_ = true;
  float startLifetime_ = 5.0f;  // s
  float startSpeed_ = 5.0f;     // m/s
  float startSize_ = 1.0f;      // m
  Color startColor_;
  int burstCount_ = 0;          // particles at the top of each cycle
  float rateOverTime_ = 10.0f;  // particles/s
  float gravityModifier_ = 0.0f;
  float spreadAngle_ = 25.0f;  // degrees, half-angle of the emission cone
  bool playOnAwake_ = true;
  int maxParticles_ = 1000;
  float endSizeFactor_ = 1.0f;
  bool colorOverLifetime_ = false;
  Color endColor_;
  float drag_ = 0.0f;         // 1/s: the speed falls by e every 1/drag s
  float randomSpeed_ = 0.0f;  // 0 to 1
  bool additive_ = false;
  int seed_ = 0;
  std::optional<RandomStream> stream_;  // with a seed

  std::vector<Particle> particles_;  // maxParticles_ long; the first count_ are alive
  size_t count_ = 0;
  bool emitting_ = false;
  bool burstDue_ = false;
  float cycleTime_ = 0.0f;  // s into the current cycle
  float rateCarry_ = 0.0f;  // particles owed from earlier frames
};

}  // namespace sw
