#pragma once

#include "ui/BaseUI.h"

// Shown when a stage is lost; the look camera is frozen while it is up.
class LosePanel : public BaseUI {
  SW_TYPE(LosePanel, BaseUI)

  static void Describe(sw::TypeBuilder<LosePanel>& t);

  void ShowPanel();
  void HidePanel();
};
