#pragma once

#include <string>
#include <string_view>

#include "platform/log/EventSink.h"
#include "platform/reflect/JsonFwd.h"

namespace sw {
class GameObject;
class Scene;
}  // namespace sw

// What the game tells an observer as it plays: the command line's event log, a test. The observer is the running
// world's (see sw::EventSink), so it ends with that world; with none set, nothing happens. With no world running,
// SetSink and Emit throw (see sw::WorldServices).
class GameEvents {
 public:
  using Sink = sw::EventSink::Callback;

  static void SetSink(Sink sink);
  static void Emit(std::string_view event);  // with no fields
  static void Emit(std::string_view event, sw::Json fields);
  // How events name an object: its id in the file it came from, else its name.
  static std::string NameOf(const sw::GameObject& object);
  // The active object events name so, or null.
  static sw::GameObject* Find(sw::Scene& scene, const std::string& name);
};
