/*
 * Drives the beam's width and colour from one sine, and lays the glow line over the beam's two
 * ends each frame. OnStart stores the beam's own widths and colour, and OnUpdate works from those
 * stored values, so the pulses do not build up from frame to frame.
 */
#include "game/scaling/BeamPulse.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/RefCodec.h"
#include "platform/time/Time.h"

SW_DEFINE_TYPE(BeamPulse, "BeamPulse")

void BeamPulse::Describe(sw::TypeBuilder<BeamPulse>& t) {
  t.Field("beam", &BeamPulse::beam).Required();
  t.Field("glow", &BeamPulse::glow);
  t.Field("rate", &BeamPulse::rate);
  t.Field("widthPulse", &BeamPulse::widthPulse);
  t.Field("glowColor", &BeamPulse::glowColor);
}

void BeamPulse::OnStart() {
  startWidth_ = beam->GetStartWidth();
  endWidth_ = beam->GetEndWidth();
  color_ = beam->GetColor();
}

void BeamPulse::OnUpdate() {
  time_ += sw::Time::Delta();
  // Shifts the sine into 0 to 1: at 0 the beam has its own look, at 1 it has glowColor and, with
  // widthPulse 0.6, 1.6 times its width.
  const float throb = 0.5f + 0.5f * std::sin(glm::two_pi<float>() * rate * time_);
  const float width = 1.0f + widthPulse * throb;
  beam->SetStartWidth(startWidth_ * width);
  beam->SetEndWidth(endWidth_ * width);
  const sw::Color& a = color_;
  const sw::Color& b = glowColor;
  beam->SetColor(
      {a.r + (b.r - a.r) * throb, a.g + (b.g - a.g) * throb, a.b + (b.b - a.b) * throb, a.a + (b.a - a.a) * throb});
  if (glow) {
    // Off in data until it has been placed on the beam once.
    glow->SetPosition(0, beam->GetPosition(0));
    glow->SetPosition(1, beam->GetPosition(1));
    glow->SetEnabled(true);
  }
}
