/*
 * Holds the win, lose and in-game panels in one singleton, whose public members other code reads
 * directly.
 */
#pragma once

#include <deque>

#include "core/singleton/Singleton.h"
#include "game/ui/InGamePanel.h"
#include "game/ui/LosePanel.h"
#include "game/ui/WinPanel.h"
#include "platform/object/Ref.h"
#include "platform/ui/UIElementAnimator.h"

// How the game reaches its panels; registers the popup backdrop.
class UIMainManager : public Tovrek::Core::Runtime::Singleton::Singleton<UIMainManager> {
  SW_TYPE(UIMainManager, Tovrek::Core::Runtime::Singleton::Singleton<UIMainManager>)

  static void Describe(sw::TypeBuilder<UIMainManager>& t);

  void Init() override {}
  void OnStart() override;

  sw::Ref<WinPanel> winPanel;
  sw::Ref<LosePanel> losePanel;
  // TutorialGuide reads this in its updates and tests it for null first.
  sw::Ref<InGamePanel> inGamePanel;
  // Emptied in OnStart, so entries queued before that are lost.
  std::deque<sw::Ref<sw::UIElementAnimator>> QueuePopup;

 private:
  sw::Ref<sw::UIElementAnimator> background;
};
