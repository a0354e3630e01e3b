#include "game/ui/BaseUI.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/routine/RoutineRunner.h"
#include "platform/scene/RefCodec.h"

SW_DEFINE_TYPE(BaseUI, "BaseUI")

void BaseUI::Describe(sw::TypeBuilder<BaseUI>& t) {
  t.Field("uiElement", &BaseUI::uiElement);
  t.Operation("CloseUIElement", &BaseUI::CloseUIElement);
  t.Operation("OnInAnimationStart", &BaseUI::OnInAnimationStart);
  t.Operation("OnInAnimationFinish", &BaseUI::OnInAnimationFinish);
  t.Operation("OnOutAnimationStart", &BaseUI::OnOutAnimationStart);
  t.Operation("OnOutAnimationFinish", &BaseUI::OnOutAnimationFinish);
}

void BaseUI::OnCreate() {
  if (!Element()) uiElement = &GetGameObject().AddComponent<sw::UIElementAnimator>();
}

// The element animator on this object. A panel that starts hidden is deactivated by its animator
// before its own creation step runs, so the reference is also found here on first use.
sw::UIElementAnimator* BaseUI::Element() const {
  if (!uiElement) uiElement = GetComponent<sw::UIElementAnimator>();
  return uiElement.Get();
}

bool BaseUI::IsVisible() const { return Element()->IsVisible(); }

void BaseUI::Show() { Element()->Show(false); }

void BaseUI::Hide() { Element()->Hide(false); }

sw::Routine BaseUI::WaitToShow(float waitTime) {
  co_await sw::WaitForSeconds{waitTime};
  Show();
}
