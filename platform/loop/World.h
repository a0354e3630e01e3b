#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/log/EventSink.h"
#include "platform/loop/FrameProbe.h"
#include "platform/loop/TextureStore.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/random/RandomStream.h"
#include "platform/render/RenderBackend.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/screen/Screen.h"
#include "platform/service/WorldServices.h"
#include "platform/settings/SettingsStore.h"
#include "platform/time/Clock.h"
#include "platform/tween/TweenRunner.h"
#include "platform/ui/GuiDrawList.h"
#include "platform/ui/UiPointer.h"

namespace sw {

struct WorldOptions {
  Clock::Mode clock = Clock::Mode::Fixed;  // fixed 1/60 s headless, measured in a window
  uint32_t seed = 0;
  // Where the stored settings live; without one the world keeps no settings.
  std::optional<std::filesystem::path> dataDir;
  std::filesystem::path assetsDir = Resources::DefaultAssetsDir();
  // Play through the audio device (falling back to silence when none opens); silent otherwise.
  bool audioDevice = false;
};

// The running game: the scene and the services its code reaches through the static facades (Time, Random,
// Settings, Resources, Physics, Input, Fingers, Cursor, Tweens, Audio, GameEvents), which reach the innermost live
// world (see WorldServices). Nothing a world's game code sets outlives it: the cursor lock and the event sink are
// its own.
class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Scene& GetScene() { return *scene_; }
  Clock& GetClock() { return clock_; }
  RandomStream& GetRandom() { return random_; }
  SettingsStore* GetSettings() { return settings_.get(); }
  Resources& GetResources() { return resources_; }
  PhysicsWorld& GetPhysics() { return physics_; }
  InputSystem& GetInput() { return input_; }
  TweenRunner& GetTweens() { return tweens_; }
  AudioSystem& GetAudio() { return audio_; }
  // Where its game events go (see GameEvents).
  EventSink& GetEvents() { return events_; }
  // What the world is drawn into, in pixels; the loop sets it as the drawable changes.
  Screen& GetScreen() { return screen_; }
  // What draws the frames; a null backend until one is set. The screen follows its drawable.
  RenderBackend& GetRenderBackend() { return *renderBackend_; }
  // Told as each phase of every frame ends (--stats); null for none. The world does not own it.
  void SetFrameProbe(FrameProbe* probe) { probe_ = probe; }
  void SetRenderBackend(std::unique_ptr<RenderBackend> backend);
  // The overlay pass's last draw list.
  const GuiDrawList& GetGuiDrawList() const { return guiDrawList_; }

  // A texture that lives as long as this world (Textures::Create from code with no world at hand).
  Texture& CreateTexture(std::string name, int width, int height) {
    return textures_.Create(std::move(name), width, height);
  }
  void DestroyTexture(Texture& texture) { textures_.Destroy(texture); }

  // One frame, in the engine's phase order.
  void Step();
  void Step(int frames);
  // Frames until `seconds` of unscaled time have passed.
  void RunFor(double seconds);

 private:
  void InputPhase();
  void PhysicsPhase();
  void TweenPhase();
  void RenderPhase();
  const WorldServices* outer_;  // the services bound before this world's, bound again when it ends
  Clock clock_;
  RandomStream random_;
  std::unique_ptr<SettingsStore> settings_;
  Resources resources_;
  Screen screen_;
  PhysicsWorld physics_;
  InputSystem input_;
  UiPointer uiPointer_;
  TweenRunner tweens_;
  AudioSystem audio_;
  EventSink events_;
  WorldServices services_;
  std::unique_ptr<RenderBackend> renderBackend_;
  FrameProbe* probe_ = nullptr;
  GuiDrawList guiDrawList_;
  TextureStore textures_;
  std::unique_ptr<Scene> scene_;  // last: its objects go before the services they use
};

}  // namespace sw
