#pragma once

#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/UIElementAnimator.h"

// The common base of the panels: a thin layer over the UI element animator on the same object.
class BaseUI : public sw::Behaviour {
  SW_TYPE(BaseUI, sw::Behaviour)

  static void Describe(sw::TypeBuilder<BaseUI>& t);

  // Adds the element animator when the object has none.
  void OnCreate() override;

  sw::UIElementAnimator* UiElement() const { return Element(); }
  bool IsVisible() const;
  void Show();
  void Hide();
  void CloseUIElement() { Hide(); }
  sw::Routine WaitToShow(float waitTime);

  virtual void OnInAnimationStart() {}
  virtual void OnInAnimationFinish() {}
  virtual void OnOutAnimationStart() {}
  virtual void OnOutAnimationFinish() {}

 protected:
  sw::UIElementAnimator* Element() const;

  mutable sw::Ref<sw::UIElementAnimator> uiElement;
};
