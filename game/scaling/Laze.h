#pragma once

#include <glm/vec3.hpp>

#include "game/scaling/ScaleType.h"
#include "platform/object/Ref.h"
#include "platform/render/LineRenderer.h"
#include "platform/resources/AssetRef.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Template.h"

// The laser's beam: one live clone of the aim line, the grow beam or the shrink beam, with its two
// ends moved every frame; the scale buttons show and hide with it.
class Laze : public sw::Behaviour {
  SW_TYPE(Laze, sw::Behaviour)

  static void Describe(sw::TypeBuilder<Laze>& t);

  void OnCreate() override;
  // Draws the beam of that kind from source to target and shows the scale buttons.
  void SetInfo(glm::vec3 source, glm::vec3 target, ScaleType type);
  // Hides the scale buttons and removes the beam (at the end of the frame).
  void DeActive();

  sw::LineRenderer* GetInstanceLaze() const { return InstanceLaze.Get(); }
  ScaleType GetScaleType() const { return scaleType; }

 private:
  sw::AssetRef<sw::Template> dash;
  sw::AssetRef<sw::Template> scaleUpLaze;
  sw::AssetRef<sw::Template> scaleDownLaze;
  sw::Ref<sw::LineRenderer> InstanceLaze;
  const sw::AssetRef<sw::Template>* InstanceLazeTemplate = nullptr;
  ScaleType scaleType = ScaleType::NONE;
};
