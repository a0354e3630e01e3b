#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/object/Ref.h"
#include "platform/scene/Behaviour.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UIAnimation.h"

namespace sw {

// Shows and hides a UI element with its in and out animations, or instantly. Showing activates the
// element's object and plays the in-animation; hiding plays the out-animation and deactivates the object
// when it ends. Scale and slides tween the element's transform from and back to its rest placement (its
// local placement when the animator is created); a fade runs the alpha value kept here, which the
// element's drawing multiplies in.
//
// The visible flag turns on when Show is called and off when Hide is called, not when the animation ends.
// Show on a visible element and Hide on a hidden one do nothing; either one during the other's animation
// stops it where it is and plays its own from there. Each hook list runs at its moment, in order; a hook
// that throws is logged and the rest run.
class UIElementAnimator : public Behaviour {
  SW_TYPE(UIElementAnimator, Behaviour)

  static void Describe(TypeBuilder<UIElementAnimator>& t);

  // Start state, read once when the element is created (when its object is first active): without it the
  // element hides itself then, instantly and without hooks. Set it in data, or before that first activation.
  bool GetStartVisible() const { return startVisible_; }
  void SetStartVisible(bool visible) { startVisible_ = visible; }
  bool GetUseBackdrop() const { return useBackdrop_; }
  void SetUseBackdrop(bool use) { useBackdrop_ = use; }
  const UIAnimation& GetInAnimation() const { return inAnimation_; }
  void SetInAnimation(UIAnimation animation) { inAnimation_ = animation; }
  const UIAnimation& GetOutAnimation() const { return outAnimation_; }
  void SetOutAnimation(UIAnimation animation) { outAnimation_ = animation; }

  bool IsVisible() const;
  // An in or out animation is running.
  bool IsAnimating() const { return phase_ != Phase::Idle; }
  float GetAlpha() const { return alpha_; }  // 0 to 1

  void Show(bool instant = false);
  void Hide(bool instant = false);

  // The sorting order of the nearest enabled Canvas on this object or above it; 0 with none.
  int GetCanvasSortingOrder() const;
  // Sets the sorting order of this object's own Canvas, adding one when it has none, so the element
  // draws on that order without reordering the canvas around it.
  void SetCanvasSortingOrder(int order);

  // The backdrop clone shown behind this element while it is up, if any.
  UIElementAnimator* GetBackdrop() const { return backdrop_.Get(); }

  std::vector<std::function<void()>> onInAnimationStart;
  std::vector<std::function<void()>> onInAnimationFinish;
  std::vector<std::function<void()>> onOutAnimationStart;
  std::vector<std::function<void()>> onOutAnimationFinish;

  void OnCreate() override;
  void OnUpdate() override;
  void OnDisabled() override;

 private:
  friend class UIElementAnimatorManager;
  enum class Phase { Idle, In, Out };

  void EnsureRestPlacement();
  void Play(const UIAnimation& animation, bool in, bool instant, bool interrupted);
  // Ends the running animation at its end state and runs its finish hooks.
  void Finish(bool deactivate = true);
  void StopRunning();
  void ApplyRest();
  glm::vec3 SlideOffset(UIAnimationType type, bool in) const;
  void RunHooks(const std::vector<std::function<void()>>& hooks, std::string_view name);

  bool startVisible_ = true;
  bool useBackdrop_ = false;
  UIAnimation inAnimation_;
  UIAnimation outAnimation_;

  bool visible_ = true;
  bool started_ = false;  // the start state has been applied, or Show or Hide ran first
  bool restKnown_ = false;
  bool isPoolBackdrop_ = false;  // a backdrop clone never takes a backdrop of its own
  glm::vec3 restPosition_{0.0f};
  glm::vec3 restScale_{1.0f};
  float alpha_ = 1.0f;
  Phase phase_ = Phase::Idle;
  Tween tween_;
  float fadeFrom_ = 0.0f;
  float fadeTo_ = 1.0f;
  double fadeElapsed_ = 0.0;  // s
  UIAnimation running_;
  Ref<UIElementAnimator> backdrop_;
};

}  // namespace sw
