#include "game/flow/GameEvents.h"

#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace {
GameEvents::Sink& CurrentSink() {
  static GameEvents::Sink sink;
  return sink;
}
}  // namespace

void GameEvents::SetSink(Sink sink) { CurrentSink() = std::move(sink); }

void GameEvents::Emit(std::string_view event, sw::Json fields) {
  if (const Sink& sink = CurrentSink()) sink(event, std::move(fields));
}

std::string GameEvents::NameOf(const sw::GameObject& object) {
  return object.GetSourceId().empty() ? object.GetName() : object.GetSourceId();
}

sw::GameObject* GameEvents::Find(sw::Scene& scene, const std::string& name) {
  for (sw::GameObject* root : scene.GetRootObjects()) {
    std::vector<sw::GameObject*> stack{root};
    while (!stack.empty()) {
      sw::GameObject* o = stack.back();
      stack.pop_back();
      if (o->IsActiveInHierarchy() && NameOf(*o) == name) return o;
      for (sw::GameObject* child : o->GetChildren()) stack.push_back(child);
    }
  }
  return nullptr;
}
