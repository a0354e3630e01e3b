#pragma once

#include "game/ui/PopupPanel.h"
#include "platform/object/Ref.h"
#include "platform/ui/Text.h"

// Shown at the end of a level, with the level's name; the look camera is frozen while it is up.
class WinPanel : public PopupPanel {
  SW_TYPE(WinPanel, PopupPanel)

  static void Describe(sw::TypeBuilder<WinPanel>& t);

  const sw::Text* GetLevelName() const { return levelName.Get(); }

 protected:
  std::string_view Name() const override { return "win"; }
  void OnShow() override;

 private:
  sw::Ref<sw::Text> levelName;  // the card's line for the level's name
};
