#pragma once

#include <vector>

#include "fracture/MeshFracture.h"
#include "physics/BoxCollider.h"
#include "render/MeshRenderer.h"
#include "scaling/ScalableObject.h"

// The wooden plank: a bridge over a gap, or a plank an enemy stands on. It can break into pieces or fall.
class Wood : public ScalableObject {
  SW_TYPE(Wood, ScalableObject)

  static void Describe(sw::TypeBuilder<Wood>& t);

  Wood() { objType = ScalableObjectType::Wood; }

  void OnCreate() override;
  void ScaleUp() override { ScalableObject::ScaleUp(); }
  void ScaleDown() override { ScalableObject::ScaleDown(); }

  // The whole plank disappears and its pieces fly apart.
  void Break();
  // Physics takes the plank: it gets a rigid body and drops.
  void Fall();

 private:
  void SetActiveChildMesh(bool value);

  sw::Ref<sw::MeshFracture> fracture;
  sw::Ref<sw::BoxCollider> box;
  sw::Ref<sw::MeshRenderer> mesh;
  std::vector<sw::Ref<sw::MeshRenderer>> childMeshs;
};
