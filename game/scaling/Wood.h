#pragma once

#include "game/scaling/WoodenObject.h"

// The wooden plank: a bridge over a gap, or a plank an enemy stands on. It can break into pieces or fall.
class Wood : public WoodenObject {
  SW_TYPE(Wood, WoodenObject)

  Wood() { objType = ScalableObjectType::Wood; }

  void ScaleUp() override { ScalableObject::ScaleUp(); }
  void ScaleDown() override { ScalableObject::ScaleDown(); }

  // The whole plank disappears and its pieces fly apart.
  void Break();
  // Physics takes the plank: it gets a rigid body and drops.
  void Fall();
};
