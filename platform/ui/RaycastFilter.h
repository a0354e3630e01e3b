#pragma once

#include <glm/vec2.hpp>

namespace sw {

class Camera;

// A UI element's say over the taps its raycast target takes: where it answers false, a tap passes
// on to what lies below. UiInput asks every enabled filter on the element hit.
class RaycastFilter {
 public:
  virtual ~RaycastFilter() = default;

  // screenPoint in pixels, origin bottom-left. eventCamera is the camera of the event: null for the
  // screen-space canvases, the only kind there is.
  virtual bool IsRaycastLocationValid(glm::vec2 screenPoint, const Camera* eventCamera) const = 0;
};

}  // namespace sw
