#pragma once

#include "ui/BaseUI.h"

// Shown at the end of a level; the look camera is frozen while it is up.
class WinPanel : public BaseUI {
  SW_TYPE(WinPanel, BaseUI)

  static void Describe(sw::TypeBuilder<WinPanel>& t);

  void ShowPanel();
  void HidePanel();
};
