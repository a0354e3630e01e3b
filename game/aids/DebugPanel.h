#pragma once

#include <string>

#include "platform/object/Ref.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/Text.h"

// A debug panel that F1 shows and hides: the current level and stage, the stage judge's tables, and the fields of
// the object the laser rests on, read through reflection. It writes into a Text of the scene's own UI.
class DebugPanel : public sw::Behaviour {
  SW_TYPE(DebugPanel, sw::Behaviour)

  static void Describe(sw::TypeBuilder<DebugPanel>& t);

  sw::Ref<sw::GameObject> panel;  // shown and hidden
  sw::Ref<sw::Text> text;

  // What the panel shows now.
  static std::string Report();

 private:
  void OnUpdate() override;

  double refreshAt_ = 0.0;  // s, unscaled
};
