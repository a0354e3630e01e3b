#pragma once

#include "game/ui/PopupPanel.h"

// Shown at the end of a level; the look camera is frozen while it is up.
class WinPanel : public PopupPanel {
  SW_TYPE(WinPanel, PopupPanel)

  static void Describe(sw::TypeBuilder<WinPanel>& t);

 protected:
  std::string_view Name() const override { return "win"; }
};
