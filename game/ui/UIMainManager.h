#pragma once

#include <deque>

#include "scene/Ref.h"
#include "singleton/Singleton.h"
#include "ui/InGamePanel.h"
#include "ui/LosePanel.h"
#include "ui/UIElementAnimator.h"
#include "ui/WinPanel.h"

// How the game reaches its panels; registers the popup backdrop.
class UIMainManager : public Tovrek::Core::Runtime::Singleton::Singleton<UIMainManager> {
  SW_TYPE(UIMainManager, Tovrek::Core::Runtime::Singleton::Singleton<UIMainManager>)

  static void Describe(sw::TypeBuilder<UIMainManager>& t);

  void Init() override {}
  void OnStart() override;

  sw::Ref<WinPanel> winPanel;
  sw::Ref<LosePanel> losePanel;
  sw::Ref<InGamePanel> inGamePanel;
  std::deque<sw::Ref<sw::UIElementAnimator>> QueuePopup;

 private:
  sw::Ref<sw::UIElementAnimator> background;
};
