#pragma once

#include <vector>

#include "game/scaling/ScalableObject.h"
#include "platform/fracture/MeshFracture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"

// What a plank and a box share: a whole mesh, pre-cut pieces hidden until it breaks, the fracture that throws them,
// and the collider that goes with the whole.
class WoodenObject : public ScalableObject {
  SW_TYPE(WoodenObject, ScalableObject)

  static void Describe(sw::TypeBuilder<WoodenObject>& t);

  void OnCreate() override;

  bool IsBroken() const { return fracture->IsDemolished(); }

 protected:
  void SetActiveChildMesh(bool value);
  // The whole disappears and its pieces fly apart; what is left, an empty body, goes rather than falling for ever.
  void Shatter();
  // Physics takes it, with one rigid body however often it is asked; a broken one has only its pieces left.
  void AddBody();

  sw::Ref<sw::MeshRenderer> mesh;
  std::vector<sw::Ref<sw::MeshRenderer>> childMeshs;
  sw::Ref<sw::MeshFracture> fracture;
  sw::Ref<sw::BoxCollider> box;
};
