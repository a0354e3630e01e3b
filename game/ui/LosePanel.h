#pragma once

#include "game/ui/PopupPanel.h"

// Shown when a stage is lost; the look camera is frozen while it is up.
class LosePanel : public PopupPanel {
  SW_TYPE(LosePanel, PopupPanel)

  static void Describe(sw::TypeBuilder<LosePanel>& t);

 protected:
  std::string_view Name() const override { return "lose"; }
};
