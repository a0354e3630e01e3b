/*
 * Builds a plain-text report of the running level and puts it into a UI text while the panel is
 * open. OnUpdate handles the key and the refresh timer, then calls Report, which finds the game
 * and the laser through their singletons and walks from level to stage to judge to target.
 * AppendFields turns a component into lines through its reflected type, and Show shortens each
 * value. Since the fields come from reflection, a field newly described on a component appears
 * without a change here.
 */
#include "game/aids/DebugPanel.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "game/flow/GameController.h"
#include "game/flow/GameEvents.h"
#include "game/flow/Level.h"
#include "game/outcome/ActionController.h"
#include "game/scaling/LazeRaycast.h"
#include "game/scaling/ScalableObject.h"
#include "platform/input/Input.h"
#include "platform/object/Object.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/reflect/WriteContext.h"
#include "platform/scene/RefCodec.h"
#include "platform/time/Time.h"

SW_DEFINE_TYPE(DebugPanel, "DebugPanel")

namespace {

constexpr double kRefresh = 0.2;       // s between rewrites of the text
constexpr size_t kMaxValueChars = 56;  // a long list is cut, not wrapped over the screen

// A field's value made short: numbers to three decimals, references by the name of what they point at.
std::string Show(const sw::Json& value) {
  // %.3g keeps three significant digits: 12.3456 is shown as 12.3, and 1234.5 as 1.23e+03.
  if (value.is_number_float()) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3g", value.get<double>());
    return text;
  }
  if (value.is_string()) {
    const std::string& s = value.get_ref<const std::string&>();
    // A reference is written as "@" and an instance ID. "@42" is looked up as object 42, while "@"
    // alone or "@4a" stays ordinary text.
    if (s.size() > 1 && s[0] == '@' && std::all_of(s.begin() + 1, s.end(), [](char c) { return std::isdigit(c); })) {
      const sw::Object* object = sw::Object::FindByInstanceID(std::stoi(s.substr(1)));
      return object != nullptr ? object->GetName() : "(gone)";
    }
    return s;
  }
  // Whole numbers, booleans and null go out as their JSON text.
  if (!value.is_structured()) return value.dump();
  std::string out = value.is_array() ? "[" : "{";
  bool first = true;
  // Nested values go through Show again, so {"a": 1, "b": [2.5]} becomes {a: 1, b: [2.5]} and
  // references inside lists are named too.
  for (auto it = value.begin(); it != value.end(); ++it) {
    if (!first) out += ", ";
    first = false;
    if (value.is_object()) out += it.key() + ": ";
    out += Show(*it);
  }
  return out + (value.is_array() ? "]" : "}");
}

// Every reflected field of the component, base classes first, one "name: value" a line.
void AppendFields(std::string& out, sw::Component& component) {
  out += "  [" + component.GetType().GetName() + "]\n";
  sw::WriteContext ctx;
  for (const sw::TypeInfo* type : component.GetType().GetChain()) {
    for (const sw::FieldInfo& field : type->GetOwnFields()) {
      // A field without a writer has no value to show and is left out.
      if (!field.write) continue;
      std::string value = Show(field.write(type->Self(component), ctx));
      // The dots count towards the limit: a value of 60 characters keeps its first 53 and ends at
      // 56.
      if (value.size() > kMaxValueChars) value = value.substr(0, kMaxValueChars - 3) + "...";
      out += "    " + field.name + ": " + value + "\n";
    }
  }
}

}  // namespace

void DebugPanel::Describe(sw::TypeBuilder<DebugPanel>& t) {
  t.Field("panel", &DebugPanel::panel);
  t.Field("text", &DebugPanel::text);
}

// Each early return keeps the lines gathered so far, so the panel still says what is known when
// the level or the target is absent.
std::string DebugPanel::Report() {
  std::string out = "INSPECTOR (F1)\n";
  GameController* game = GameController::Instance().Get();
  Level* level = game != nullptr ? game->GetLevelObject() : nullptr;
  if (level == nullptr) return out + "no level loaded\n";
  const auto& stages = level->GetStages();
  const int current = level->GetCurrentStage();
  // Stages are indexed from 0 but shown from 1: index 0 of 5 reads "stage 1 of 5".
  out += "level " + std::to_string(game->GetLevel()) + ", stage " + std::to_string(current + 1) + " of " +
         std::to_string(stages.size()) + (game->IsEndStage() ? ", deciding" : "") + "\n";
  // The index is checked at both ends, and the reference too, before the stage is used; if a check
  // fails, the report goes straight on to the target.
  if (current >= 0 && current < static_cast<int>(stages.size()) && stages[current]) {
    const Stage& stage = *stages[current];
    out += "stage " + GameEvents::NameOf(stage.GetGameObject()) + (stage.IsFinal() ? " (final)" : "") + "\n";
    if (stage.actionController) {
      out += "judge:\n";
      AppendFields(out, *stage.actionController);
    }
  }
  const LazeRaycast* laser = LazeRaycast::Instance().Get();
  ScalableObject* target = laser != nullptr ? laser->GetTarget() : nullptr;
  if (target == nullptr) return out + "target: none\n";
  out += "target " + GameEvents::NameOf(target->GetGameObject()) + ":\n";
  for (sw::Component* component : target->GetGameObject().GetComponents<sw::Component>()) AppendFields(out, *component);
  return out;
}

void DebugPanel::OnUpdate() {
  if (!panel) return;
  if (sw::Input::GetKeyDown(sw::Key::F1)) {
    panel->SetActive(!panel->IsActiveSelf());
    // Clears the deadline so that a panel just opened is filled in this same frame and not up to
    // 0.2 s later.
    refreshAt_ = 0.0;
  }
  // A hidden panel costs no report. The timer runs on unscaled time, so the text keeps its pace
  // when game time is slowed or stopped.
  if (!panel->IsActiveSelf() || !text || sw::Time::UnscaledNow() < refreshAt_) return;
  refreshAt_ = sw::Time::UnscaledNow() + kRefresh;
  text->SetText(Report());
}
