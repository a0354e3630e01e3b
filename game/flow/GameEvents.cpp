/*
 * Passes named events with JSON fields to the event sink of the running world, which is looked up
 * on each call and not kept. Find matches objects by the rule of NameOf, so a name from an event
 * leads back to an object.
 */
#include "game/flow/GameEvents.h"

#include <vector>

#include "platform/reflect/Json.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/service/WorldServices.h"

namespace {
sw::EventSink& Bound(const char* call) { return *sw::WorldServices::Get(call).events; }
}  // namespace

void GameEvents::SetSink(Sink sink) { Bound("GameEvents::SetSink").Set(std::move(sink)); }

void GameEvents::Emit(std::string_view event) { Emit(event, sw::Json::object()); }

void GameEvents::Emit(std::string_view event, sw::Json fields) {
  Bound("GameEvents::Emit").Emit(event, std::move(fields));
}

std::string GameEvents::NameOf(const sw::GameObject& object) {
  return object.GetSourceId().empty() ? object.GetName() : object.GetSourceId();
}

// Searches each root's tree depth first. If several active objects share the name, the first one
// reached wins; among siblings the last child is visited first.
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
