#pragma once

#include "platform/math/Color.h"
#include "platform/object/Ref.h"
#include "platform/render/LineRenderer.h"
#include "platform/scene/Behaviour.h"

// The working beam's glow: the beam's width and colour throb, and a brighter dashed line over it runs along the
// beam (toward the object while it grows, back to the laser while it shrinks: set by its dash speed in data). It
// animates the lines' own fields; the renderer draws them as any line.
class BeamPulse : public sw::Behaviour {
  SW_TYPE(BeamPulse, sw::Behaviour)

  static void Describe(sw::TypeBuilder<BeamPulse>& t);

  void OnStart() override;
  void OnUpdate() override;

 private:
  sw::Ref<sw::LineRenderer> beam;               // the line the laser places
  sw::Ref<sw::LineRenderer> glow;               // drawn over it, following its ends
  float rate = 5.0f;                            // Hz, throbs a second
  float widthPulse = 0.6f;                      // extra width at a throb's peak, a fraction of the beam's own
  sw::Color glowColor{1.0f, 1.0f, 1.0f, 1.0f};  // the beam's colour at a throb's peak

  float time_ = 0.0f;  // s
  float startWidth_ = 0.0f;
  float endWidth_ = 0.0f;
  sw::Color color_;
};
