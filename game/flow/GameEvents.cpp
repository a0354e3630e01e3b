#include "flow/GameEvents.h"

#include "scene/GameObject.h"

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
