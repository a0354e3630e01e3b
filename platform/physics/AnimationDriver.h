#pragma once

namespace sw {

// Implemented by a component that animates the transforms below it. While it drives, every rigid body on its
// object or a descendant is kinematic and follows its transform; once it stops, those bodies turn dynamic, at rest.
// Looked up from each body's object at every physics phase.
class AnimationDriver {
 public:
  virtual ~AnimationDriver() = default;
  virtual bool IsDriving() const = 0;
};

}  // namespace sw
