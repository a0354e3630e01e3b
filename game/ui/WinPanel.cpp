/*
 * Writes the current level's name on the card each time the panel is shown, through the hook
 * ShowPanel calls first.
 */
#include "game/ui/WinPanel.h"

#include "game/flow/GameController.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/RefCodec.h"

SW_DEFINE_TYPE(WinPanel, "WinPanel")

void WinPanel::Describe(sw::TypeBuilder<WinPanel>& t) {
  t.Operation("ShowPanel", &WinPanel::ShowPanel);
  t.Operation("HidePanel", &WinPanel::HidePanel);
  t.Field("levelName", &WinPanel::levelName);
}

void WinPanel::OnShow() {
  const sw::Ref<GameController> game = GameController::Instance();
  if (!levelName || !game) return;
  const auto& levels = game->GetLevels();
  const size_t index = static_cast<size_t>(game->currentLevel);
  // A negative index would wrap to a huge size_t and fail the same bound; without an entry the
  // line goes blank.
  levelName->SetText(index < levels.size() && levels[index] ? levels[index]->GetName() : std::string());
}
