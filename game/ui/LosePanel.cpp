/*
 * Exposes the inherited show and hide steps as named operations of the lose panel.
 */
#include "game/ui/LosePanel.h"

#include "platform/reflect/TypeBuilder.h"

SW_DEFINE_TYPE(LosePanel, "LosePanel")

void LosePanel::Describe(sw::TypeBuilder<LosePanel>& t) {
  t.Operation("ShowPanel", &LosePanel::ShowPanel);
  t.Operation("HidePanel", &LosePanel::HidePanel);
}
