#pragma once

namespace sw {

class AudioSystem;
class Clock;
class CursorState;
class EventSink;
class InputSystem;
class PhysicsWorld;
class RandomStream;
class Resources;
class Scene;
class Screen;
class SettingsStore;
class TextureStore;
class TweenRunner;

// The scene and services of the innermost live world, as the static facades (Time, Random, Input, Tweens...) and
// the engine's own lookups (Camera::GetMain) reach them.
// Only World binds them, all at once, while it lives.
//
// With no world bound, Get throws std::logic_error naming the call. Game code runs inside a world, where the engine
// catches a throw at the hook and logs it with the object's name; a call outside one is a bug to find, and a
// neutral answer (time 0, a default random stream, a ray that hits nothing) would hide it. Find is for the engine's
// own code that has a sensible course without a world.
struct WorldServices {
  Scene* scene = nullptr;
  Clock* clock = nullptr;
  RandomStream* random = nullptr;
  SettingsStore* settings = nullptr;  // null when the world keeps no settings
  Resources* resources = nullptr;
  Screen* screen = nullptr;
  PhysicsWorld* physics = nullptr;
  InputSystem* input = nullptr;
  CursorState* cursor = nullptr;
  TweenRunner* tweens = nullptr;
  TextureStore* textures = nullptr;
  AudioSystem* audio = nullptr;
  EventSink* events = nullptr;

  // `call` names the facade's function in the error: "Time::Delta".
  static const WorldServices& Get(const char* call);
  static const WorldServices* Find();

 private:
  friend class World;
  static void Bind(const WorldServices* services);  // nullptr unbinds
};

}  // namespace sw
