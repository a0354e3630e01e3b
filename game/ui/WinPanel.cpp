#include "game/ui/WinPanel.h"

#include "platform/reflect/TypeBuilder.h"

SW_DEFINE_TYPE(WinPanel, "WinPanel")

void WinPanel::Describe(sw::TypeBuilder<WinPanel>& t) {
  t.Operation("ShowPanel", &WinPanel::ShowPanel);
  t.Operation("HidePanel", &WinPanel::HidePanel);
}
