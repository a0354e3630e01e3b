/*
 * Shows and hides a UI element with a fade, scale or slide. Show and Hide stop what is running,
 * run the start hooks, tell the backdrop manager if one is wanted, and hand over to Play. A fade
 * is advanced by OnUpdate, the others by a tween, and all end in Finish, which restores the
 * resting placement and runs the finish hooks. phase_ says what is running, while visible_ already
 * holds the state being moved to.
 */
#include "platform/ui/UIElementAnimator.h"

#include <algorithm>

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/HookGuard.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectSpace.h"
#include "platform/ui/UIElementAnimatorManager.h"

namespace sw {

SW_DEFINE_TYPE(UIElementAnimator, "UIElementAnimator")

void UIElementAnimator::Describe(TypeBuilder<UIElementAnimator>& t) {
  t.Field("startVisible", &UIElementAnimator::startVisible_);
  t.Field("useBackdrop", &UIElementAnimator::useBackdrop_);
  t.Field("inAnimation", &UIElementAnimator::inAnimation_);
  t.Field("outAnimation", &UIElementAnimator::outAnimation_);
}

// Before the element has started, visible_ means nothing yet and the configured start state
// answers.
bool UIElementAnimator::IsVisible() const { return started_ ? visible_ : startVisible_; }

void UIElementAnimator::OnCreate() {
  EnsureRestPlacement();
  // A Show or Hide before creation has already set started_, and it wins over startVisible_.
  if (started_) return;
  started_ = true;
  visible_ = startVisible_;
  alpha_ = visible_ ? 1.0f : 0.0f;
  if (!visible_) GetGameObject().SetActive(false);
}

void UIElementAnimator::OnUpdate() {
  if (phase_ == Phase::Idle || running_.type != UIAnimationType::Fade) return;
  fadeElapsed_ += Time::Delta();
  // Play lets no fade start without a positive duration, so the division holds. At 0.1 s of 0.25
  // s, t is 0.4; min keeps a long frame from overshooting.
  const float t = std::min(1.0f, static_cast<float>(fadeElapsed_ / running_.duration));
  alpha_ = fadeFrom_ + (fadeTo_ - fadeFrom_) * Evaluate(running_.ease, t);
  if (t >= 1.0f) Finish();
}

void UIElementAnimator::OnDisabled() {
  // Nothing would move an animation on while disabled: end it now, and leave the object as it is.
  if (phase_ == Phase::Idle) return;
  // Killed before Finish, which drops the handle. The finish hooks still run.
  tween_.Kill();
  Finish(false);
}

void UIElementAnimator::Show(bool instant) {
  if (started_ && visible_ && phase_ != Phase::Out) return;
  // The resting placement must be taken before anything animates the transform, and the flags set
  // before SetActive, so that an OnCreate it brings on returns early.
  EnsureRestPlacement();
  started_ = true;
  visible_ = true;
  // Read before StopRunning, which resets the phase.
  const bool interrupted = phase_ == Phase::Out;
  StopRunning();
  GetGameObject().SetActive(true);
  RunHooks(onInAnimationStart, "onInAnimationStart");
  if (useBackdrop_ && !isPoolBackdrop_) UIElementAnimatorManager::Get(GetScene()).OnElementShowing(*this, instant);
  Play(inAnimation_, true, instant, interrupted);
}

// The object stays active while the out animation plays; Finish deactivates it.
void UIElementAnimator::Hide(bool instant) {
  if (started_ && !visible_) return;
  EnsureRestPlacement();
  started_ = true;
  visible_ = false;
  const bool interrupted = phase_ == Phase::In;
  StopRunning();
  RunHooks(onOutAnimationStart, "onOutAnimationStart");
  if (useBackdrop_ && !isPoolBackdrop_) UIElementAnimatorManager::Get(GetScene()).OnElementHiding(*this, instant);
  Play(outAnimation_, false, instant, interrupted);
}

// Looks from this object upward, past disabled canvases; 0 when there is none.
int UIElementAnimator::GetCanvasSortingOrder() const {
  for (const GameObject* o = &GetGameObject(); o != nullptr; o = o->GetParent()) {
    if (const Canvas* c = o->GetComponent<Canvas>(); c != nullptr && c->IsEnabled()) return c->GetSortingOrder();
  }
  return 0;
}

// Sets the order on this object's own canvas, adding one if needed, so a parent's canvas is left
// alone.
void UIElementAnimator::SetCanvasSortingOrder(int order) {
  Canvas* canvas = GetComponent<Canvas>();
  if (canvas == nullptr) canvas = &GetGameObject().AddComponent<Canvas>();
  canvas->SetSortingOrder(order);
}

// Taken once only: a later reading could catch the element mid-slide and make that its home.
// ApplyRest goes back to this placement, so a move made afterwards does not last through an
// animation.
void UIElementAnimator::EnsureRestPlacement() {
  if (restKnown_) return;
  restKnown_ = true;
  restPosition_ = GetTransform().GetLocalPosition();
  restScale_ = GetTransform().GetLocalScale();
}

void UIElementAnimator::Play(const UIAnimation& animation, bool in, bool instant, bool interrupted) {
  // Turning back mid-way through the same kind of animation goes on from where the element is.
  const bool fromCurrent = interrupted && running_.type == animation.type;
  phase_ = in ? Phase::In : Phase::Out;
  // Replaced only after fromCurrent has compared it with the interrupted animation, which
  // StopRunning leaves in place.
  running_ = animation;
  // An inactive element would never finish a fade: it changes at once, as it does with no animation.
  if (instant || animation.type == UIAnimationType::None || !(animation.duration > 0.0f) || !IsActiveAndEnabled()) {
    Finish();
    return;
  }

  Transform& transform = GetTransform();
  // Holds a Ref instead of a bare pointer, and does nothing if the animator is gone when the tween
  // completes.
  const auto onEnd = [self = Ref<UIElementAnimator>(this)] {
    if (UIElementAnimator* animator = self.Get()) animator->Finish();
  };
  // Read before ApplyRest overwrites them; turning back needs where the element is now. The reset
  // clears what another kind of animation left behind.
  const glm::vec3 position = transform.GetLocalPosition();
  const glm::vec3 scale = transform.GetLocalScale();
  ApplyRest();
  switch (animation.type) {
    case UIAnimationType::Fade:
      // A fade-out turned back at 0.3 rises from 0.3 to 1, over the full duration.
      if (!fromCurrent) alpha_ = in ? 0.0f : 1.0f;
      fadeFrom_ = alpha_;
      fadeTo_ = in ? 1.0f : 0.0f;
      fadeElapsed_ = 0.0;
      break;
    case UIAnimationType::Scale:
      // An interrupted fade may have left the element partly transparent.
      alpha_ = 1.0f;
      if (fromCurrent) {
        transform.SetLocalScale(scale);
      } else if (in) {
        transform.SetLocalScale(glm::vec3(0.0f));
      }
      tween_ = Tweens::ScaleTo(transform, in ? restScale_ : glm::vec3(0.0f), animation.duration)
                   .SetEase(animation.ease)
                   .OnComplete(onEnd);
      break;
    case UIAnimationType::SlideUp:
    case UIAnimationType::SlideDown:
      alpha_ = 1.0f;
      if (fromCurrent) {
        transform.SetLocalPosition(position);
      } else if (in) {
        transform.SetLocalPosition(restPosition_ + SlideOffset(animation.type, true));
      }
      // Going out from rest needs no starting position, as ApplyRest has just set it.
      tween_ = Tweens::LocalMoveTo(transform, in ? restPosition_ : restPosition_ + SlideOffset(animation.type, false),
                                   animation.duration)
                   .SetEase(animation.ease)
                   .OnComplete(onEnd);
      break;
    case UIAnimationType::None:
      break;
  }
}

void UIElementAnimator::Finish(bool deactivate) {
  const Phase phase = phase_;
  // The phase and the tween are cleared before anything below, so an OnDisabled brought on by
  // SetActive returns at once, and an animation started by a hook is not wiped.
  phase_ = Phase::Idle;
  tween_ = Tween();
  ApplyRest();
  if (phase == Phase::In) {
    alpha_ = 1.0f;
    RunHooks(onInAnimationFinish, "onInAnimationFinish");
  } else if (phase == Phase::Out) {
    alpha_ = 0.0f;
    // Deactivated before the hooks run, so a hook may show the element again.
    if (deactivate) GetGameObject().SetActive(false);
    RunHooks(onOutAnimationFinish, "onOutAnimationFinish");
  }
}

// Stops without finish hooks or a return to rest, so Play can carry on from the current placement.
void UIElementAnimator::StopRunning() {
  tween_.Kill();
  tween_ = Tween();
  phase_ = Phase::Idle;
}

void UIElementAnimator::ApplyRest() {
  GetTransform().SetLocalPosition(restPosition_);
  GetTransform().SetLocalScale(restScale_);
}

glm::vec3 UIElementAnimator::SlideOffset(UIAnimationType type, bool in) const {
  float distance = Canvas::kReferenceHeight;  // canvas units
  if (const Canvas* root = FindRootCanvas(GetGameObject())) distance = RootCanvasSpace(*root).rect.height;
  // SlideUp comes in from below and leaves upward; SlideDown the other way.
  const float up = type == UIAnimationType::SlideUp ? 1.0f : -1.0f;
  // On a canvas 800 high, SlideUp gives -800 coming in and 800 going out; SlideDown gives the
  // opposite signs.
  return {0.0f, in ? -up * distance : up * distance, 0.0f};
}

void UIElementAnimator::RunHooks(const std::vector<std::function<void()>>& hooks, std::string_view name) {
  // A hook may add hooks: run the ones there were.
  const std::vector<std::function<void()>> current = hooks;
  for (const auto& hook : current) {
    if (hook) CallGuarded(*this, name, hook);
  }
}

}  // namespace sw
