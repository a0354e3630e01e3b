#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/object/Ref.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"

// An enemy's fright when something in its stage starts to scale: the scared face, and a tremble of its meshes.
// Only the meshes move (the objects under its bones that carry a renderer and no collider), so its bodies, its
// trigger and its ragdoll stay where the game put them.
class Flinch : public sw::Behaviour {
  SW_TYPE(Flinch, sw::Behaviour)

  static void Describe(sw::TypeBuilder<Flinch>& t);

  void Play();
  // The meshes back in place and the face as it was; the dead face takes over from here.
  void Stop();
  bool IsPlaying() const { return playing_; }

  void OnUpdate() override;
  void OnDisabled() override { Stop(); }

 private:
  struct Mesh {
    sw::Ref<sw::Transform> transform;
    glm::vec3 rest{0.0f};
  };
  void Collect();
  void Place(glm::vec3 worldOffset);

  sw::Ref<sw::GameObject> face;  // the scared face, shown from the fright on
  float duration = 0.6f;         // s of trembling
  float amount = 0.035f;         // m, the tremble's reach at its start
  float frequency = 14.0f;       // Hz

  std::vector<Mesh> meshes_;
  bool collected_ = false;
  bool playing_ = false;
  float time_ = 0.0f;  // s
};
