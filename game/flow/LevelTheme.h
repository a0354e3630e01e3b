#pragma once

#include <string>
#include <vector>

#include "core/utils/Pair.h"
#include "platform/math/Color.h"
#include "platform/render/Atmosphere.h"
#include "platform/scene/Behaviour.h"

namespace sw {
class Scene;
}

// How a level looks, as data on any object of it (a theme template placed in the level): the sky, the air and the sun
// it puts on the scene's camera and light when it is made, and the colours of the level's tagged pieces (a kit's
// "Grass", "Rock", ...), so that one kit serves every theme.
class LevelTheme : public sw::Behaviour {
  SW_TYPE(LevelTheme, sw::Behaviour)

  static void Describe(sw::TypeBuilder<LevelTheme>& t);

  // The scene's camera and sun, as a level finds them.
  struct Look {
    sw::Color sky;
    sw::Atmosphere atmosphere;
    sw::Color sunColor;
    float sunIntensity = 1.0f;
  };
  static Look Capture(const sw::Scene& scene);
  static void Apply(const sw::Scene& scene, const Look& look);

  void OnCreate() override;

 private:
  sw::Color sky{0.55f, 0.75f, 0.95f};
  sw::Atmosphere atmosphere;
  sw::Color sunColor{1.0f, 0.96f, 0.88f};
  float sunIntensity = 1.0f;
  std::vector<Tovrek::Core::Runtime::Utils::Pair<std::string, sw::Color>> colors;  // by object tag
};
