#pragma once

#include <string_view>

#include "game/ui/BaseUI.h"

// A panel over the game, the win and the lose panel: its sound as it comes, and the look frozen while it is up, then
// free and at rest again.
class PopupPanel : public BaseUI {
  SW_TYPE(PopupPanel, BaseUI)

  void ShowPanel();
  void HidePanel();

 protected:
  // Its sound and its name in the event log: "win" or "lose".
  virtual std::string_view Name() const = 0;
  // Fills in what the panel says, as it comes.
  virtual void OnShow() {}
};
