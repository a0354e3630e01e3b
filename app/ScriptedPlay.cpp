/*
 * Joins the scripted input, the event log and the stopping rules of a run. Observe must be called
 * before events can reach the log or until_; its handler just sets a flag, which the next
 * BeforeFrame turns into a stop.
 */
#include "app/ScriptedPlay.h"

#include <stdexcept>

#include "game/flow/GameController.h"
#include "game/flow/GameEvents.h"
#include "platform/loop/World.h"
#include "platform/reflect/Json.h"
#include "platform/time/Clock.h"

// The limit in force is maxTime, which may differ from options.maxTime; the option's presence
// decides whether the run outlasts its script.
ScriptedPlay::ScriptedPlay(const Options& options, std::optional<double> maxTime)
    : until_(options.until), maxTime_(maxTime), runToMaxTime_(options.maxTime.has_value()) {
  if (options.inputScript) script_ = PlayerScript::Load(*options.inputScript);
  if (options.autoplay) autoplay_.emplace();
  if (options.eventsPath) events_ = std::make_unique<EventLog>(*options.eventsPath);
}

ScriptedPlay::~ScriptedPlay() = default;

void ScriptedPlay::Observe(sw::World& world) {
  world.GetEvents().Set([this](std::string_view event, sw::Json fields) {
    if (events_) events_->Write(event, std::move(fields));
    if (until_ && event == *until_) untilReached_ = true;
  });
}

bool ScriptedPlay::LevelLoaded() {
  const GameController* game = GameController::Instance().Get();
  return game != nullptr && game->GetLevelObject() != nullptr;
}

void ScriptedPlay::CheckEvents() const {
  if (events_ && events_->GetError()) throw std::runtime_error(*events_->GetError());
}

bool ScriptedPlay::BeforeFrame(sw::World& world, sw::ScriptInputSource* input) {
  CheckEvents();
  if (untilReached_) {
    reason_ = "until";
    return false;
  }
  if (maxTime_ && world.GetClock().Now() + sw::Clock::kDueSlack >= *maxTime_) {
    reason_ = "max-time";
    return false;
  }
  if (input == nullptr) return true;
  // The script is stepped before runToMaxTime_ is tested, so button releases still go out after
  // its last command.
  if (script_ && LevelLoaded() && !script_->BeforeFrame(world, *input) && !runToMaxTime_) {
    reason_ = "script-done";
    return false;
  }
  if (autoplay_) autoplay_->BeforeFrame(world, *input);
  return true;
}

void ScriptedPlay::Finish(std::optional<std::string> reason) {
  GameEvents::Emit("quit", {{"reason", reason.value_or(reason_)}});
  // Checked again, so that a failure to write this last event is thrown too.
  CheckEvents();
}
