#pragma once

#include <vector>

#include "platform/object/Ref.h"
#include "platform/scene/Component.h"

namespace sw {

class Scene;
class Transform;
class UIElementAnimator;

// The pool of popup backdrops shared by every element whose backdrop setting is on, one per scene. It
// lives on a scene object of its own, named "UIElementAnimatorManager", made the first time it is needed;
// that object is the "manager's own object" new backdrops are first made under.
//
// Registration remembers the backdrop and the canvas transform and makes three clones of the backdrop
// under the canvas, queued in the order made. When an element with the setting starts its in-animation it
// takes the clone at the head of the queue (making one when the queue is empty), shows it the way the
// element shows, and sets its canvas sorting order to the element's minus 1. When the element hides, its
// backdrop, if still alive and active, hides the same way and goes back to the tail of the queue.
class UIElementAnimatorManager final : public Component {
  SW_TYPE(UIElementAnimatorManager, Component)

  static constexpr int kPoolSize = 3;

  // The scene's manager, made when it has none.
  static UIElementAnimatorManager& Get(Scene& scene);

  // On the scene of the backdrop, else of the canvas transform, else of the running world. Registering
  // again starts a new pool; clones of the old one stay where they are. Throws std::invalid_argument for
  // a backdrop without a canvas transform, and std::logic_error when there is no scene to register in.
  static void RegisterBackdrop(UIElementAnimator* backdrop, Transform* canvasTransform);

  UIElementAnimator* GetRegisteredBackdrop() const { return backdrop_.Get(); }
  // Clones waiting to be shown, head first.
  std::vector<UIElementAnimator*> GetPool() const;

 private:
  friend class UIElementAnimator;

  void Register(UIElementAnimator* backdrop, Transform* canvasTransform);
  UIElementAnimator* MakeClone(Transform* parent);
  void OnElementShowing(UIElementAnimator& element, bool instant);
  void OnElementHiding(UIElementAnimator& element, bool instant);

  Ref<UIElementAnimator> backdrop_;
  Ref<Transform> canvasTransform_;
  std::vector<Ref<UIElementAnimator>> pool_;  // a queue: taken from the front, returned at the back
};

}  // namespace sw
