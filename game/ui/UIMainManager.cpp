/*
 * Binds the panels from data and, on start, hands the backdrop's animator and this object's
 * transform to the animator manager.
 */
#include "game/ui/UIMainManager.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/RefCodec.h"
#include "platform/ui/UIElementAnimatorManager.h"

SW_DEFINE_TYPE(UIMainManager, "UIMainManager")

void UIMainManager::Describe(sw::TypeBuilder<UIMainManager>& t) {
  // Not marked as required, unlike the three panels.
  t.Field("background", &UIMainManager::background);
  t.Field("winPanel", &UIMainManager::winPanel).Required();
  t.Field("losePanel", &UIMainManager::losePanel).Required();
  t.Field("inGamePanel", &UIMainManager::inGamePanel).Required();
}

void UIMainManager::OnStart() {
  QueuePopup = {};
  sw::UIElementAnimatorManager::RegisterBackdrop(background.Get(), &GetTransform());
}
