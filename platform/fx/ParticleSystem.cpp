/*
 * Keeps particles in a fixed buffer whose first count_ slots are the live ones. OnUpdate first
 * ages and moves those, then emits, so a new particle ends its first update at the emitter with
 * age 0. Play raises flags and resets the cycle clock; the burst and the rate emission follow in
 * the next OnUpdate, which hands counts to Emit. Emit appends to the live range until the buffer
 * is full, and Simulate closes the gaps that dead particles leave. Play, Stop and Clear reach
 * their systems through SystemsBelow.
 */
#include "platform/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/random/Random.h"
#include "platform/reflect/ReadContext.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace sw {

SW_DEFINE_TYPE(ParticleSystem, "ParticleSystem")

namespace {

// One range rule for a loaded field, already evaluated: `ok` is the outcome, `expected` the text
// reported when it is false.
struct Limit {
  const char* field;
  bool ok;
  const char* expected;
};

// Setters call this before they assign, so a throw leaves the old value in place.
void Require(bool ok, const char* what) {
  if (!ok) throw std::invalid_argument(std::string("ParticleSystem: expected ") + what);
}

// Only running systems count: an inactive or disabled one holds no particles and is started by its own enabling.
std::vector<ParticleSystem*> SystemsBelow(const GameObject& root, ParticleSystem& self, bool withChildren) {
  std::vector<ParticleSystem*> found;
  if (withChildren) {
    found = root.GetComponentsInChildren<ParticleSystem>();
  } else {
    found.push_back(&self);
  }
  // This can empty the list, even when it holds only `self`; the callers' loops then do nothing.
  std::erase_if(found, [](const ParticleSystem* p) { return !p->IsActiveAndEnabled(); });
  return found;
}

}  // namespace

// The fields are bound to the members, not to the setters, so the check at the end tests the
// ranges again for values that arrive this way.
void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& t) {
  t.Field("duration", &ParticleSystem::duration_);
  t.Field("looping", &ParticleSystem::looping_);
  t.Field("startLifetime", &ParticleSystem::startLifetime_);
  t.Field("startSpeed", &ParticleSystem::startSpeed_);
  t.Field("startSize", &ParticleSystem::startSize_);
  t.Field("startColor", &ParticleSystem::startColor_);
  t.Field("burstCount", &ParticleSystem::burstCount_);
  t.Field("rateOverTime", &ParticleSystem::rateOverTime_);
  t.Field("gravityModifier", &ParticleSystem::gravityModifier_);
  t.Field("spreadAngle", &ParticleSystem::spreadAngle_);
  t.Field("playOnAwake", &ParticleSystem::playOnAwake_);
  t.Field("maxParticles", &ParticleSystem::maxParticles_);
  t.Field("endSizeFactor", &ParticleSystem::endSizeFactor_);
  t.Field("colorOverLifetime", &ParticleSystem::colorOverLifetime_);
  t.Field("endColor", &ParticleSystem::endColor_);
  t.Field("drag", &ParticleSystem::drag_);
  t.Field("randomSpeed", &ParticleSystem::randomSpeed_);
  t.Field("additive", &ParticleSystem::additive_);
  t.Field("seed", &ParticleSystem::seed_);
  t.Check(+[](const ParticleSystem& p, ReadContext& ctx) {
    // A comparison with NaN is false, so a NaN in one of these floats counts as out of range.
    const Limit limits[] = {
        {"duration", p.duration_ > 0.0f, "a duration of more than 0 s"},
        {"startLifetime", p.startLifetime_ > 0.0f, "a lifetime of more than 0 s"},
        {"startSize", p.startSize_ >= 0.0f, "a size of 0 or more"},
        {"burstCount", p.burstCount_ >= 0, "a count of 0 or more"},
        {"rateOverTime", p.rateOverTime_ >= 0.0f, "a rate of 0 or more"},
        {"spreadAngle", p.spreadAngle_ >= 0.0f && p.spreadAngle_ <= 180.0f, "an angle from 0 to 180 degrees"},
        {"maxParticles", p.maxParticles_ >= 0 && p.maxParticles_ <= kMaxParticlesLimit, "a count from 0 to 100000"},
        {"endSizeFactor", p.endSizeFactor_ >= 0.0f, "a factor of 0 or more"},
        {"drag", p.drag_ >= 0.0f, "a drag of 0 or more per second"},
        {"randomSpeed", p.randomSpeed_ >= 0.0f && p.randomSpeed_ <= 1.0f, "a fraction from 0 to 1"},
    };
    for (const Limit& limit : limits) {
      if (limit.ok) continue;
      ReadContext::Scope at(ctx, limit.field);
      ctx.Fail(limit.expected);
    }
  });
}

void ParticleSystem::SetDuration(float seconds) {
  // Infinity would pass the comparison, so isfinite has to reject it. A duration above 0 gives the
  // cycle loop in OnUpdate a step to advance by.
  Require(std::isfinite(seconds) && seconds > 0.0f, "a duration of more than 0 s");
  duration_ = seconds;
}
void ParticleSystem::SetStartLifetime(float seconds) {
  // Above 0 because SizeOf and ColorOf divide by it. Emit copies it into each particle, so those
  // already out keep their old lifetime.
  Require(std::isfinite(seconds) && seconds > 0.0f, "a lifetime of more than 0 s");
  startLifetime_ = seconds;
}
void ParticleSystem::SetStartSpeed(float metresPerSecond) {
  Require(std::isfinite(metresPerSecond), "a finite speed");
  startSpeed_ = metresPerSecond;
}
void ParticleSystem::SetStartSize(float metres) {
  Require(std::isfinite(metres) && metres >= 0.0f, "a size of 0 or more");
  startSize_ = metres;
}
void ParticleSystem::SetEndSizeFactor(float factor) {
  Require(std::isfinite(factor) && factor >= 0.0f, "a factor of 0 or more");
  endSizeFactor_ = factor;
}
void ParticleSystem::SetDrag(float perSecond) {
  Require(std::isfinite(perSecond) && perSecond >= 0.0f, "a drag of 0 or more per second");
  drag_ = perSecond;
}
void ParticleSystem::SetRandomSpeed(float fraction) {
  // Needs no isfinite: NaN and both infinities fail one of the two bounds.
  Require(fraction >= 0.0f && fraction <= 1.0f, "a fraction from 0 to 1");
  randomSpeed_ = fraction;
}
void ParticleSystem::SetBurstCount(int count) {
  Require(count >= 0, "a burst count of 0 or more");
  burstCount_ = count;
}
void ParticleSystem::SetRateOverTime(float perSecond) {
  Require(std::isfinite(perSecond) && perSecond >= 0.0f, "a rate of 0 or more");
  rateOverTime_ = perSecond;
}
void ParticleSystem::SetGravityModifier(float modifier) {
  Require(std::isfinite(modifier), "a finite gravity modifier");
  gravityModifier_ = modifier;
}
void ParticleSystem::SetSpreadAngle(float degrees) {
  Require(degrees >= 0.0f && degrees <= 180.0f, "a spread angle from 0 to 180 degrees");
  spreadAngle_ = degrees;
}
void ParticleSystem::SetMaxParticles(int count) {
  Require(count >= 0 && count <= kMaxParticlesLimit, "a particle count from 0 to 100000");
  maxParticles_ = count;
  // The live count is cut before the buffer, so it stays within the buffer's length: with 300
  // alive, a new limit of 100 keeps the first 100.
  count_ = std::min(count_, static_cast<size_t>(count));
  particles_.resize(static_cast<size_t>(count));
  // A smaller resize keeps the old allocation; this asks for it back. Spans taken from
  // GetParticles earlier may no longer be valid.
  particles_.shrink_to_fit();
}

void ParticleSystem::OnCreate() {
  // Until this runs the buffer is empty and Emit has no slot to fill.
  particles_.resize(static_cast<size_t>(maxParticles_));
  SetSeed(seed_);
}

void ParticleSystem::OnEnabled() {
  // False leaves the systems below to their own OnEnabled and their own playOnAwake_.
  if (playOnAwake_) Play(false);
}

void ParticleSystem::OnDisabled() {
  // Set directly, not through Stop and Clear, whose tree leaves out a system that is not active
  // and enabled.
  emitting_ = false;
  count_ = 0;
}

std::vector<ParticleSystem*> ParticleSystem::Tree(bool withChildren) {
  return SystemsBelow(GetGameObject(), *this, withChildren);
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* p : Tree(withChildren)) {
    if (p->emitting_) continue;
    p->emitting_ = true;
    // The burst waits for the next OnUpdate, so it starts from where the object is then. A Stop
    // before that update cancels it.
    p->burstDue_ = true;
    p->cycleTime_ = 0.0f;
    p->rateCarry_ = 0.0f;
  }
}

void ParticleSystem::Stop(bool withChildren) {
  for (ParticleSystem* p : Tree(withChildren)) p->emitting_ = false;
}

void ParticleSystem::Clear(bool withChildren) {
  // The slots stay allocated; a count of 0 makes them free for Emit to overwrite.
  for (ParticleSystem* p : Tree(withChildren)) p->count_ = 0;
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  const auto alive = [](const ParticleSystem& p) { return p.IsActiveAndEnabled() && (p.emitting_ || p.count_ > 0); };
  if (!withChildren) return alive(*this);
  const std::vector<ParticleSystem*> tree = GetGameObject().GetComponentsInChildren<ParticleSystem>();
  return std::any_of(tree.begin(), tree.end(), [&](const ParticleSystem* p) { return alive(*p); });
}

void ParticleSystem::OnUpdate() {
  const float dt = Time::Delta();
  // Runs with emission off too, so that particles already out finish their lives.
  Simulate(dt);
  if (!emitting_) return;
  if (burstDue_) {
    burstDue_ = false;
    Emit(burstCount_);
  }
  // Rate emission over this frame, crossing into the next cycle (or the end) where the frame does.
  float left = dt;
  // With a duration of 1 s, a rate of 10, cycleTime_ at 0.95 and a frame of 0.1 s, the first pass
  // steps 0.05 s, carries 0.5 and ends the cycle. If looping, it bursts, and a second pass steps
  // the other 0.05 s, bringing the carry to 1 and emitting one particle.
  while (emitting_ && left > 0.0f) {
    const float step = std::min(left, duration_ - cycleTime_);
    rateCarry_ += rateOverTime_ * step;
    // Truncation leaves the fraction in the carry: 10 per second at 60 updates per second adds
    // about 0.17 each time, so one particle comes about every sixth update.
    const int due = static_cast<int>(rateCarry_);
    rateCarry_ -= static_cast<float>(due);
    Emit(due);
    cycleTime_ += step;
    left -= step;
    if (cycleTime_ >= duration_ - 1e-6f) {  // frame deltas summed in float fall a hair short
      if (looping_) {
        cycleTime_ = 0.0f;
        // burstDue_ serves only the first cycle after Play; later cycles burst here.
        Emit(burstCount_);
      } else {
        // Also ends the while loop, so the rest of the frame emits nothing.
        emitting_ = false;
      }
    }
  }
}

void ParticleSystem::Simulate(float dt) {
  // A negative modifier turns the pull upwards.
  const glm::vec3 pull(0.0f, -kGravity * gravityModifier_, 0.0f);
  // The exponential makes the slowing independent of the frame rate: two steps of dt / 2 multiply
  // to the same factor as one of dt.
  const float slow = std::exp(-drag_ * dt);
  size_t kept = 0;
  for (size_t i = 0; i < count_; ++i) {
    Particle& p = particles_[i];
    p.age += dt;
    // A dead particle is skipped and `kept` falls behind `i`: with slot 1 of 4 dead, slots 2 and 3
    // move to 1 and 2, and count_ becomes 3. Survivors keep their order.
    if (p.age >= p.lifetime) continue;
    p.velocity += pull * dt;
    p.velocity *= slow;
    p.position += p.velocity * dt;
    if (kept != i) particles_[kept] = p;
    ++kept;
  }
  count_ = kept;
}

float ParticleSystem::SizeOf(const Particle& particle) const {
  const float life = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
  // A size of 2 with a factor of 0.5 is 2 · (1 - 0.5 · 0.5) = 1.5 at half life. The factor is read
  // now, so changing it also affects particles already out.
  return particle.size * (1.0f + (endSizeFactor_ - 1.0f) * life);
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
  if (!colorOverLifetime_) return particle.color;
  const float life = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
  const Color& a = particle.color;
  const Color& b = endColor_;
  return {a.r + (b.r - a.r) * life, a.g + (b.g - a.g) * life, a.b + (b.b - a.b) * life, a.a + (b.a - a.a) * life};
}

void ParticleSystem::Emit(int count) {
  const Transform& t = GetTransform();
  const glm::vec3 origin = t.GetPosition();
  const glm::quat rotation = t.GetRotation();
  // Uniform over the cap of the cone: cos θ uniform in [cos spread, 1].
  const float minCos = std::cos(glm::radians(spreadAngle_));
  // Particles beyond the buffer's room are dropped, not owed, and draw no random numbers.
  for (int n = 0; n < count && count_ < particles_.size(); ++n) {
    const float cosTheta = Draw(minCos, 1.0f);
    // Rounding could take the difference just below 0, and its root would be NaN.
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = Draw(0.0f, glm::two_pi<float>());
    const glm::vec3 local(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
    // The slot may hold a dead particle's values, so each field has to be written below.
    Particle& p = particles_[count_++];
    p.position = origin;
    // Drawn only when asked for, so other systems leave the random sequence as it was.
    const float speed = randomSpeed_ > 0.0f ? startSpeed_ * (1.0f - randomSpeed_ * Draw(0.0f, 1.0f)) : startSpeed_;
    // The cone is built about local +z and then turned with the object; a negative speed sends
    // particles out backwards.
    p.velocity = rotation * local * speed;
    p.age = 0.0f;
    p.lifetime = startLifetime_;
    p.size = startSize_;
    p.color = startColor_;
  }
}

float ParticleSystem::Draw(float min, float max) {
  return stream_ ? stream_->Range(min, max) : Random::Range(min, max);
}

void ParticleSystem::SetSeed(int seed) {
  // Setting the same seed again restarts its sequence from the beginning.
  seed_ = seed;
  if (seed == 0) {
    stream_.reset();
  } else {
    // A negative seed wraps round: -1 becomes 4294967295.
    stream_.emplace(static_cast<uint32_t>(seed));
  }
}

}  // namespace sw
