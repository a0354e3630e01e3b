/*
 * Turns script text into a queue of commands and plays them as mouse, touch and key events, queued
 * one frame ahead of the world's clock. Parsing checks what can be checked without a world; the
 * rest is checked when a command runs. BeforeFrame is meant to be called before each frame: it
 * first lets go of what is due, then runs commands from the front of the queue until one needs a
 * frame to pass. Pointer position and pending release times live in the object between frames,
 * because a press outlasts the command that made it. Trouble during play becomes a "script-error"
 * event, and the script goes on.
 */
#include "app/PlayerScript.h"

#include <cmath>
#include <sstream>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "game/flow/GameController.h"
#include "game/flow/GameEvents.h"
#include "game/player/CameraLook.h"
#include "game/scaling/LazeRaycast.h"
#include "game/ui/UIMainManager.h"
#include "platform/input/ScriptInputSource.h"
#include "platform/loop/World.h"
#include "platform/math/Decimal.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/DataFile.h"
#include "platform/reflect/Json.h"
#include "platform/reflect/LoadError.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/time/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiInput.h"

namespace {

constexpr double kAimTimeout = 2.0;      // s of game time
constexpr float kMaxAimSpeed = 3600.0f;  // px of mouse motion a second

constexpr double kMaxLook = 1e6;  // mouse axis units in one frame: far beyond a hand's, short of overflowing

// Both bounds are included, so "wait 0" is accepted. On failure out keeps its old value.
bool ParseNumber(const std::string& text, double& out, double min, double max) {
  const std::optional<double> value = sw::ParseDecimal(text);
  if (!value || *value < min || *value > max) return false;
  out = *value;
  return true;
}

// The result is compared with the names of the buttons in the scene, so renaming those objects
// breaks the "button" command. Whatever is not "up" means shrink; Parse lets no third word
// through.
std::string ButtonName(const std::string& direction) { return direction == "up" ? "Grow Button" : "Shrink Button"; }

// The in-game panel's grow or shrink button, while the zone shows.
sw::Button* FindScaleButton(const std::string& direction) {
  InGamePanel* panel = UIMainManager::Instance() ? UIMainManager::Instance()->inGamePanel.Get() : nullptr;
  sw::GameObject* zone = panel != nullptr ? panel->GetScaleButtonZone() : nullptr;
  if (zone == nullptr || !zone->IsActiveInHierarchy()) return nullptr;
  for (sw::Button* b : zone->GetComponentsInChildren<sw::Button>()) {
    if (b->GetName() == ButtonName(direction)) return b;
  }
  return nullptr;
}

// Null for a missing object, a hidden one and one without a Button; BeforeFrame reports the three
// alike.
sw::Button* FindButton(sw::World& world, const std::string& name) {
  sw::GameObject* object = world.GetScene().Find(name);
  return object != nullptr && object->IsActiveInHierarchy() ? object->GetComponent<sw::Button>() : nullptr;
}

}  // namespace

PlayerScript PlayerScript::Load(const std::filesystem::path& file) {
  return Parse(sw::DataFile::Read(file), file.string());
}

// The name serves to label errors. One bad line rejects the whole script, before any of it has
// played.
PlayerScript PlayerScript::Parse(const std::string& text, const std::string& name) {
  PlayerScript script;
  std::istringstream lines(text);
  std::string raw;
  int lineNumber = 0;
  while (std::getline(lines, raw)) {
    // Counted before blank lines are skipped, so that the number matches the one an editor shows.
    ++lineNumber;
    // Without a '#', find() gives npos and the whole line is kept. The cut comes first, so a
    // button's name cannot hold a '#'.
    const std::string line = raw.substr(0, raw.find('#'));
    std::istringstream words(line);
    Command c;
    c.line = lineNumber;
    std::string verb;
    if (!(words >> verb)) continue;
    for (std::string w; words >> w;) c.args.push_back(w);
    // Throws, so the code after a failed check can rely on the arguments. A line over 60
    // characters is shown as its first 57 and three dots.
    auto fail = [&](const std::string& expected) {
      const std::string shown = line.size() > 60 ? line.substr(0, 57) + "..." : line;
      throw sw::LoadError(name, "line " + std::to_string(lineNumber), expected + ", got \"" + shown + "\"");
    };
    const size_t n = c.args.size();
    if (verb == "wait") {
      c.verb = Verb::Wait;
      // ParseNumber fills number1 as part of the check. HUGE_VAL as the maximum sets no real upper
      // limit.
      if (n != 1 || !ParseNumber(c.args[0], c.number1, 0.0, HUGE_VAL)) fail("wait SECONDS (0 or more)");
    } else if (verb == "aim") {
      c.verb = Verb::Aim;
      if (n != 1) fail("aim ID");
    } else if (verb == "click") {
      c.verb = Verb::Click;
      // Object names may hold spaces: the name is the rest of the line.
      if (n == 0) fail("click NAME");
      // The words are joined again with single spaces, so a name typed with two spaces between its
      // words is looked up with one.
      std::string name = c.args[0];
      for (size_t i = 1; i < n; ++i) name += " " + c.args[i];
      c.args = {name};
    } else if (verb == "grow" || verb == "shrink") {
      c.verb = verb == "grow" ? Verb::Grow : Verb::Shrink;
      if (n != 0) fail(verb + " with nothing after it");
    } else if (verb == "button") {
      c.verb = Verb::Button;
      if (n != 1 || (c.args[0] != "up" && c.args[0] != "down")) fail("button up or button down");
    } else if (verb == "look") {
      c.verb = Verb::Look;
      if (n != 2 || !ParseNumber(c.args[0], c.number1, -kMaxLook, kMaxLook) ||
          !ParseNumber(c.args[1], c.number2, -kMaxLook, kMaxLook)) {
        fail("look DX DY (numbers from -1e6 to 1e6)");
      }
    } else if (verb == "key") {
      c.verb = Verb::Key;
      // The name is tested here and looked up again when the command runs.
      if (n != 1 || !sw::KeyFromName(c.args[0])) fail("key NAME (a key such as f1, escape or space)");
    } else {
      fail("one of wait, aim, grow, shrink, button, click, look, key");
    }
    script.commands_.push_back(std::move(c));
  }
  return script;
}

// Does not drop the command: that is left to BeforeFrame. The command is read here, so it must
// still be in the queue.
void PlayerScript::Fail(const Command& command, const std::string& text) {
  GameEvents::Emit("script-error", {{"line", command.line}, {"text", text}});
}

// A call that queues a press, a key or a motion returns true even if the queue is then empty, so
// false comes on a later call at the earliest. Calls after that still send the releases that fall
// due.
bool PlayerScript::BeforeFrame(sw::World& world, sw::ScriptInputSource& input) {
  const int64_t frame = world.GetClock().FrameCount() + 1;
  // Put off until the first call because the screen's size comes from the world.
  if (!pointerPlaced_) {
    pointerPlaced_ = true;
    pointer_ = glm::vec2(world.GetInput().GetScreenWidth(), world.GetInput().GetScreenHeight()) * 0.5f;
    input.At(frame).MouseAt(pointer_);
  }
  // Releases go before new commands, so that a button due to rise now goes up before it is pressed
  // again.
  ReleaseDue(world, input);
  // A key pressed by the last call goes up in this one, unlike buttons and taps, which are held
  // for kPressTime.
  if (releaseKey_) input.At(frame).KeyUp(*releaseKey_);
  releaseKey_.reset();

  // A command done is dropped, so that a run that never ends (the built-in player) does not grow.
  while (!commands_.empty()) {
    // A reference into the queue: it is dangling once pop_front() has run, so nothing may read it
    // after that.
    const Command& c = commands_.front();
    // Set once for the command at the front. Without busy_ the start time would move with each
    // call, and neither a wait nor an aim's time limit would ever run out.
    if (!busy_) {
      busy_ = true;
      startedAt_ = world.GetClock().Now();
    }
    if (c.verb == Verb::Wait) {
      // A "wait 0.5" begun at 2.0 s holds the script until the clock reads 2.5 s, less the slack
      // that absorbs rounding. When it is over, the next command starts in this same frame.
      if (world.GetClock().Now() - startedAt_ + sw::Clock::kDueSlack < c.number1) return true;
    } else if (c.verb == Verb::Aim) {
      if (!StepAim(world, input, c)) return true;
    } else if (c.verb == Verb::Grow || c.verb == Verb::Shrink) {
      // Button 1 is the right one and grows; button 0 is the left one and shrinks.
      Click(world, input, c.verb == Verb::Grow ? 1 : 0);
      busy_ = false;
      commands_.pop_front();
      return true;  // one press a frame
    } else if (c.verb == Verb::Button || c.verb == Verb::Click) {
      sw::Button* button = c.verb == Verb::Button ? FindScaleButton(c.args[0]) : FindButton(world, c.args[0]);
      const std::string what =
          c.verb == Verb::Button ? "the " + ButtonName(c.args[0]) : "the button \"" + c.args[0] + "\"";
      if (button == nullptr) {
        Fail(c, what + " is not showing");
      } else if (!Press(world, input, *button)) {
        Fail(c, what + " is covered or cannot be pressed");
      } else {
        busy_ = false;
        commands_.pop_front();
        return true;  // one tap a frame
      }
    } else if (c.verb == Verb::Key) {
      // Dereferenced without a test because Parse has refused unknown names. A command given to
      // Add() must hold a known name too.
      const sw::Key key = *sw::KeyFromName(c.args[0]);
      input.At(frame).KeyDown(key);
      releaseKey_ = key;
      busy_ = false;
      commands_.pop_front();
      return true;
    } else if (c.verb == Verb::Look) {
      // The script gives axis units, while MoveMouse takes pixels. At a sensitivity of 0.1, "look
      // 2 0" becomes a motion of 20 px.
      const float sensitivity = world.GetInput().GetMouseSensitivity();
      MoveMouse(world, input,
                {static_cast<float>(c.number1) / sensitivity, static_cast<float>(c.number2) / sensitivity});
      busy_ = false;
      commands_.pop_front();
      return true;
    }
    // Reached by a finished wait or aim and by a press that failed. None of them queued a press or
    // a motion in this call, so the next command may use the frame.
    busy_ = false;
    commands_.pop_front();
  }
  return false;
}

// Moves the mouse toward the object, as a player turning the view would. True when done or given up.
bool PlayerScript::StepAim(sw::World& world, sw::ScriptInputSource& input, const Command& c) {
  const std::string& id = c.args[0];
  LazeRaycast* laser = LazeRaycast::Instance().Get();
  // Tested before the time limit, so that an aim that arrives at the last moment still succeeds,
  // and before any motion, so that a laser already on the object is left alone.
  if (laser != nullptr && laser->GetTarget() != nullptr &&
      GameEvents::NameOf(laser->GetTarget()->GetGameObject()) == id) {
    return true;
  }
  if (world.GetClock().Now() - startedAt_ >= kAimTimeout) {
    Fail(c, "cannot aim at \"" + id + "\" within 2 s");
    return true;
  }
  // Looked up again in each call: the object may have gone since the last one, and the aim then
  // ends with an error.
  sw::GameObject* object = GameEvents::Find(world.GetScene(), id);
  CameraLook* look = CameraLook::Instance().Get();
  sw::Camera* camera = sw::Camera::GetMain(world.GetScene());
  if (object == nullptr || look == nullptr || camera == nullptr) {
    Fail(c, "no object \"" + id + "\" to aim at");
    return true;
  }
  // At the middle of what the ray must hit: an object's origin may sit at its foot, behind something else.
  glm::vec3 point = object->GetTransform().GetPosition();
  if (const sw::Collider* collider = object->GetComponent<sw::Collider>()) {
    point = object->GetTransform().TransformPoint(collider->GetCenter());
  }
  const glm::vec3 to = point - camera->GetTransform().GetPosition();
  // Yaw is measured from the z axis toward x, pitch from the horizontal plane upward. An offset of
  // x 1, y 0, z 1 gives a yaw of 45 degrees and a pitch of 0.
  const float yaw = glm::degrees(std::atan2(to.x, to.z));
  const float pitch = glm::degrees(std::atan2(to.y, glm::length(glm::vec2(to.x, to.z))));
  // Measured from where the camera looks now, so a head tilt in the scene does not throw the aim off.
  const glm::vec3 forward = camera->GetTransform().GetForward();
  const float yawNow = glm::degrees(std::atan2(forward.x, forward.z));
  const float pitchNow = glm::degrees(std::atan2(forward.y, glm::length(glm::vec2(forward.x, forward.z))));
  // With a mouseSmooth of 2 and a sensitivity of 0.1, a pixel turns the view by 0.2 degrees, so an
  // error of 10 degrees takes 50 px.
  const float perPixel = look->mouseSmooth * world.GetInput().GetMouseSensitivity();  // degrees a pixel
  glm::vec2 move((yaw - yawNow) / perPixel, (pitch - pitchNow) / perPixel);
  // At a fixed step of 0.02 s this allows 72 px a call. Longer moves are shortened along their own
  // direction; the comparison also keeps a zero move away from normalize(), which would divide by
  // zero.
  const float maxStep = kMaxAimSpeed * static_cast<float>(world.GetClock().GetFixedDelta());
  if (glm::length(move) > maxStep) move = glm::normalize(move) * maxStep;
  MoveMouse(world, input, move);
  // Not done even if this motion covers the whole error: the next call asks the laser whether it
  // has arrived.
  return false;
}

// The axes see all of the motion; the pointer stops at the screen's edges.
void PlayerScript::MoveMouse(sw::World& world, sw::ScriptInputSource& input, glm::vec2 motion) {
  const glm::vec2 screen(world.GetInput().GetScreenWidth(), world.GetInput().GetScreenHeight());
  const glm::vec2 wanted = pointer_ + motion;
  // The last pixel is one less than the size: on a screen 1280 px wide, x runs from 0 to 1279.
  pointer_ = glm::clamp(wanted, glm::vec2(0.0f), screen - 1.0f);
  sw::ScriptInputSource::FrameEvents at = input.At(world.GetClock().FrameCount() + 1);
  at.MouseMove(motion);
  // Needed when the clamp changed the position. Otherwise the motion alone is relied on to bring
  // the pointer to pointer_.
  if (pointer_ != wanted) at.MouseAt(pointer_);
}

// The button also indexes buttonUpAt_, so it must be 0 or 1.
void PlayerScript::Click(sw::World& world, sw::ScriptInputSource& input, int button) {
  sw::ScriptInputSource::FrameEvents at = input.At(world.GetClock().FrameCount() + 1);
  std::optional<double>& upAt = buttonUpAt_[button];
  // Two "grow" lines in a row run a frame apart, usually within the 0.15 s of the first press. The
  // extra release makes the second one a new press, and the new time below replaces the old one,
  // which would cut it short.
  if (upAt) at.MouseUp(button);  // still held from the last click
  at.MouseDown(button);
  upAt = world.GetClock().Now() + kPressTime;
}

// Queues nothing when it returns false. After a direct call BeforeFrame must go on being called,
// since that is where the finger is lifted on time.
bool PlayerScript::Press(sw::World& world, sw::ScriptInputSource& input, sw::Button& button) {
  const sw::RectTransform* rect = button.GetGameObject().GetComponent<sw::RectTransform>();
  if (rect == nullptr || rect->GetCanvas() == nullptr) return false;
  const glm::vec2 centre = rect->GetScreenRect().GetCenter();
  // Asks which button a touch at the centre would reach. If something covers this one, the tap
  // would land elsewhere, so none is sent.
  if (sw::UiInput::FindButtonAt(world.GetScene(), centre) != &button) return false;
  pointer_ = centre;
  sw::ScriptInputSource::FrameEvents at = input.At(world.GetClock().FrameCount() + 1);
  if (tapUpAt_) at.TouchUp(kTapFinger);
  at.MouseAt(pointer_).TouchDown(kTapFinger, pointer_);
  tapUpAt_ = world.GetClock().Now() + kPressTime;  // the button clicks when the finger lifts
  return true;
}

// The slack counts a release at 1.15 s as due when the clock falls short of it by a rounding
// error. Clearing the time keeps the release from being sent again in later frames.
void PlayerScript::ReleaseDue(sw::World& world, sw::ScriptInputSource& input) {
  const double now = world.GetClock().Now() + sw::Clock::kDueSlack;
  sw::ScriptInputSource::FrameEvents at = input.At(world.GetClock().FrameCount() + 1);
  for (int button = 0; button < 2; ++button) {
    std::optional<double>& upAt = buttonUpAt_[button];
    if (upAt && now >= *upAt) {
      at.MouseUp(button);
      upAt.reset();
    }
  }
  if (tapUpAt_ && now >= *tapUpAt_) {
    at.TouchUp(kTapFinger);
    tapUpAt_.reset();
  }
}
