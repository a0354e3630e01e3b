/*
 * Lends backdrop clones to elements that show and takes them back when they hide. RegisterBackdrop
 * picks the scene, and that scene's manager fills the queue; OnElementShowing then takes the front
 * clone and notes it in the element's backdrop_, and OnElementHiding clears that note and queues
 * the clone again.
 */
#include "platform/ui/UIElementAnimatorManager.h"

#include <stdexcept>

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/UIElementAnimator.h"

namespace sw {

SW_DEFINE_TYPE(UIElementAnimatorManager, "UIElementAnimatorManager")

UIElementAnimatorManager& UIElementAnimatorManager::Get(Scene& scene) {
  if (UIElementAnimatorManager* manager = scene.FindObjectOfType<UIElementAnimatorManager>()) return *manager;
  return scene.CreateGameObject("UIElementAnimatorManager").AddComponent<UIElementAnimatorManager>();
}

void UIElementAnimatorManager::RegisterBackdrop(UIElementAnimator* backdrop, Transform* canvasTransform) {
  if (backdrop != nullptr && canvasTransform == nullptr) {
    throw std::invalid_argument("UIElementAnimatorManager::RegisterBackdrop: backdrop \"" + backdrop->GetName() +
                                "\" was given without a canvas transform");
  }
  Scene* scene = nullptr;
  if (backdrop != nullptr) {
    scene = backdrop->GetGameObject().GetScene();
  } else if (canvasTransform != nullptr) {
    // A null backdrop with a canvas ends the registration in that canvas's scene: Register empties
    // the queue and makes no clones.
    scene = canvasTransform->GetGameObject().GetScene();
  }
  if (scene == nullptr) throw std::logic_error("UIElementAnimatorManager::RegisterBackdrop: no scene to register in");
  Get(*scene).Register(backdrop, canvasTransform);
}

std::vector<UIElementAnimator*> UIElementAnimatorManager::GetPool() const {
  std::vector<UIElementAnimator*> pool;
  for (const Ref<UIElementAnimator>& clone : pool_) {
    if (clone) pool.push_back(clone.Get());
  }
  return pool;
}

void UIElementAnimatorManager::Register(UIElementAnimator* backdrop, Transform* canvasTransform) {
  // Set before the loop below, since MakeClone copies from backdrop_.
  backdrop_ = backdrop;
  canvasTransform_ = canvasTransform;
  pool_.clear();
  pool_.reserve(kPoolSize);
  if (backdrop == nullptr) return;
  for (int i = 0; i < kPoolSize; ++i) pool_.emplace_back(MakeClone(canvasTransform));
}

UIElementAnimator* UIElementAnimatorManager::MakeClone(Transform* parent) {
  GameObject& clone = GetScene().Clone(backdrop_->GetGameObject(), parent);
  UIElementAnimator* animator = clone.GetComponent<UIElementAnimator>();
  animator->isPoolBackdrop_ = true;
  // A backdrop copied while it was up must not stay up in the pool.
  if (animator->IsVisible()) animator->Hide(true);
  return animator;
}

void UIElementAnimatorManager::OnElementShowing(UIElementAnimator& element, bool instant) {
  // Also covers a registered backdrop that has since been destroyed; MakeClone dereferences
  // backdrop_, so it must not be reached then.
  if (!backdrop_) return;
  while (!pool_.empty() && !pool_.front()) pool_.erase(pool_.begin());
  if (pool_.empty()) {
    UIElementAnimator* clone = MakeClone(&GetTransform());
    // If the canvas is gone, the clone stays under the manager's own object.
    if (Transform* canvas = canvasTransform_.Get()) clone->GetTransform().SetParent(canvas, false);
    pool_.emplace_back(clone);
  }
  UIElementAnimator& backdrop = *pool_.front();
  // The reference is to the clone itself, not to its queue entry, so it outlives the erase.
  pool_.erase(pool_.begin());
  backdrop.Show(instant);
  element.backdrop_ = &backdrop;
  // An element on order 10 puts its backdrop on 9, just behind it.
  backdrop.SetCanvasSortingOrder(element.GetCanvasSortingOrder() - 1);
}

void UIElementAnimatorManager::OnElementHiding(UIElementAnimator& element, bool instant) {
  UIElementAnimator* backdrop = element.backdrop_.Get();
  // Cleared before the early return, so hiding twice cannot queue one clone twice.
  element.backdrop_.Reset();
  if (backdrop == nullptr || !backdrop->GetGameObject().IsActiveInHierarchy()) return;
  backdrop->Hide(instant);
  // Queued while its out-animation may still be running; if it is taken again before the end, Show
  // carries on from there.
  pool_.emplace_back(backdrop);
}

}  // namespace sw
