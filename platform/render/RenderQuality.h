#pragma once

#include "platform/reflect/TypeMacros.h"

namespace sw {

// Which of the costlier parts of the look a camera draws: each can be turned off in data for a weak phone, and the
// picture stays whole without it.
struct RenderQuality {
  SW_STRUCT(RenderQuality)

  static void Describe(TypeBuilder<RenderQuality>& t);

  bool operator==(const RenderQuality&) const = default;

  bool shadows = true;      // the sun's shadow map (a light must also ask for shadows)
  bool softShadows = true;  // a wider filter on the shadow edges
  bool contact = true;      // darkening where surfaces near the ground meet it
  bool rim = true;          // a light rim around silhouettes
  bool sky = true;          // clouds and distant ridges over the sky's gradient
  bool textures = true;     // the rock, grass and metal patterns (the wood and crate ones stay)
  bool grade = true;        // filmic tone mapping and the colour grade; off: a plain soft shoulder
};

}  // namespace sw
