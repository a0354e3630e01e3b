#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/Autoplay.h"
#include "app/EventLog.h"
#include "app/Options.h"
#include "app/PlayerScript.h"

namespace sw {
class ScriptInputSource;
class World;
}  // namespace sw

// What runs a game besides the devices, in a window or headless: the input script or the built-in player, the
// event log, and the rules for stopping (the script's end unless --max-time is given, --until, --max-time). A script
// starts once the first level has loaded, so that its first command finds the level there.
class ScriptedPlay {
 public:
  // Loads the script and opens the event log; throws LoadError or std::runtime_error.
  ScriptedPlay(const Options& options, std::optional<double> maxTime);
  ~ScriptedPlay();
  ScriptedPlay(const ScriptedPlay&) = delete;
  ScriptedPlay& operator=(const ScriptedPlay&) = delete;

  // Hears the world's game events, for the event log and --until; the world must not outlive this.
  void Observe(sw::World& world);

  // A script or the built-in player plays, so the devices' input is not the game's.
  bool DrivesInput() const { return script_.has_value() || autoplay_.has_value(); }

  // Before each frame: queues the frame's scripted input (input may be null when nothing drives it). False when the
  // run should stop here; StopReason() says why. Throws std::runtime_error once the event log cannot be written.
  bool BeforeFrame(sw::World& world, sw::ScriptInputSource* input);
  const std::string& StopReason() const { return reason_; }

  // Writes the "quit" event, with StopReason() unless another reason is given; throws as BeforeFrame() does.
  void Finish(std::optional<std::string> reason = std::nullopt);

 private:
  static bool LevelLoaded();
  void CheckEvents() const;

  std::optional<PlayerScript> script_;
  std::optional<Autoplay> autoplay_;
  std::unique_ptr<EventLog> events_;
  std::optional<std::string> until_;
  std::optional<double> maxTime_;
  bool runToMaxTime_ = false;  // --max-time given: the run goes on after the script
  bool untilReached_ = false;
  std::string reason_;
};
