#pragma once

#include "platform/scene/Behaviour.h"

namespace sw {

class Scene;

// Holds every fragment of every demolition as a child of its object, so destroying that object clears them all.
// There is one, made on the first demolition and found again by type.
class FractureManager : public Behaviour {
  SW_TYPE(FractureManager, Behaviour)

  static constexpr const char* kObjectName = "FractureManager";

  // The scene's manager, made at the origin when there is none.
  static FractureManager& Obtain(Scene& scene);

  int GetFragmentCount() const { return GetTransform().GetChildCount(); }
};

}  // namespace sw
