#include "PlayerScript.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <glm/geometric.hpp>

#include "flow/GameController.h"
#include "flow/GameEvents.h"
#include "input/ScriptInputSource.h"
#include "loop/World.h"
#include "physics/Collider.h"
#include "player/CameraLook.h"
#include "reflect/LoadError.h"
#include "render/Camera.h"
#include "scaling/LazeRaycast.h"
#include "scene/Scene.h"
#include "ui/Button.h"
#include "ui/RectTransform.h"
#include "ui/UiInput.h"
#include "ui/UIMainManager.h"

namespace {

constexpr double kAimTimeout = 2.0;   // s of game time
constexpr float kMaxAimStep = 60.0f;  // px of mouse motion a frame

bool ParseNumber(const std::string& text, double& out) {
  size_t used = 0;
  try {
    out = std::stod(text, &used);
  } catch (const std::exception&) {
    return false;
  }
  return used == text.size() && std::isfinite(out);
}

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

sw::Button* FindButton(sw::World& world, const std::string& name) {
  sw::GameObject* object = world.GetScene().Find(name);
  return object != nullptr && object->IsActiveInHierarchy() ? object->GetComponent<sw::Button>() : nullptr;
}

// Puts a finger down on the middle of the button next frame, when a tap there would reach it.
bool Tap(sw::World& world, sw::ScriptInputSource& input, const sw::Button& button, int finger) {
  const sw::RectTransform* rect = button.GetGameObject().GetComponent<sw::RectTransform>();
  if (rect == nullptr) return false;
  const sw::Rect r = rect->GetScreenRect();
  const glm::vec2 centre(r.x + r.width / 2, r.y + r.height / 2);
  if (sw::UiInput::FindButtonAt(world.GetScene(), centre) != &button) return false;
  input.At(world.GetClock().FrameCount() + 1).TouchDown(finger, centre);
  return true;
}

}  // namespace

PlayerScript PlayerScript::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw sw::LoadError(file.string(), "$", "a readable input script");
  std::stringstream text;
  text << in.rdbuf();
  return Parse(text.str(), file.string());
}

PlayerScript PlayerScript::Parse(const std::string& text, const std::string& name) {
  PlayerScript script;
  std::istringstream lines(text);
  std::string raw;
  int lineNumber = 0;
  while (std::getline(lines, raw)) {
    ++lineNumber;
    const std::string line = raw.substr(0, raw.find('#'));
    std::istringstream words(line);
    Command c;
    c.line = lineNumber;
    if (!(words >> c.verb)) continue;
    for (std::string w; words >> w;) c.args.push_back(w);
    auto fail = [&](const std::string& expected) {
      throw sw::LoadError(name, "line " + std::to_string(lineNumber), expected + ", got \"" + line + "\"");
    };
    const size_t n = c.args.size();
    if (c.verb == "wait") {
      if (n != 1 || !ParseNumber(c.args[0], c.number1) || c.number1 < 0) fail("wait SECONDS (0 or more)");
    } else if (c.verb == "aim") {
      if (n != 1) fail("aim ID");
    } else if (c.verb == "click") {
      // Object names may hold spaces: the name is the rest of the line.
      if (n == 0) fail("click NAME");
      std::string name = c.args[0];
      for (size_t i = 1; i < n; ++i) name += " " + c.args[i];
      c.args = {name};
    } else if (c.verb == "grow" || c.verb == "shrink") {
      if (n != 0) fail(c.verb + " with nothing after it");
    } else if (c.verb == "button") {
      if (n != 1 || (c.args[0] != "up" && c.args[0] != "down")) fail("button up or button down");
    } else if (c.verb == "look") {
      if (n != 2 || !ParseNumber(c.args[0], c.number1) || !ParseNumber(c.args[1], c.number2)) fail("look DX DY");
    } else if (c.verb == "key") {
      if (n != 1 || !sw::KeyFromName(c.args[0])) fail("key NAME (a key such as f1, escape or space)");
    } else {
      fail("one of wait, aim, grow, shrink, button, click, look, key");
    }
    script.commands_.push_back(std::move(c));
  }
  return script;
}

void PlayerScript::Fail(const Command& command, const std::string& text) {
  GameEvents::Emit("script-error", {{"line", command.line}, {"text", text}});
}

bool PlayerScript::BeforeFrame(sw::World& world, sw::ScriptInputSource& input) {
  const int64_t frame = world.GetClock().FrameCount() + 1;
  if (releaseRight_) input.At(frame).MouseUp(1);
  if (releaseLeft_) input.At(frame).MouseUp(0);
  if (releaseKey_) input.At(frame).KeyUp(*releaseKey_);
  if (liftFinger_) input.At(frame).TouchUp(kTapFinger);
  releaseRight_ = releaseLeft_ = liftFinger_ = false;
  releaseKey_.reset();

  while (next_ < commands_.size()) {
    const Command& c = commands_[next_];
    if (!busy_) {
      busy_ = true;
      startedAt_ = world.GetClock().Now();
    }
    if (c.verb == "wait") {
      if (world.GetClock().Now() - startedAt_ + 1e-9 < c.number1) return true;
    } else if (c.verb == "aim") {
      if (!StepAim(world, input, c)) return true;
    } else if (c.verb == "grow") {
      input.At(frame).MouseDown(1);
      releaseRight_ = true;
      busy_ = false;
      ++next_;
      return true;  // one press a frame
    } else if (c.verb == "shrink") {
      input.At(frame).MouseDown(0);
      releaseLeft_ = true;
      busy_ = false;
      ++next_;
      return true;
    } else if (c.verb == "button" || c.verb == "click") {
      sw::Button* button = c.verb == "button" ? FindScaleButton(c.args[0]) : FindButton(world, c.args[0]);
      const std::string what = c.verb == "button" ? "the " + ButtonName(c.args[0]) : "the button \"" + c.args[0] + "\"";
      if (button == nullptr) {
        Fail(c, what + " is not showing");
      } else if (!Tap(world, input, *button, kTapFinger)) {
        Fail(c, what + " is covered or cannot be pressed");
      } else {
        liftFinger_ = true;
        busy_ = false;
        ++next_;
        return true;  // the finger lifts next frame
      }
    } else if (c.verb == "key") {
      const sw::Key key = *sw::KeyFromName(c.args[0]);
      input.At(frame).KeyDown(key);
      releaseKey_ = key;
      busy_ = false;
      ++next_;
      return true;
    } else if (c.verb == "look") {
      const float sensitivity = world.GetInput().GetMouseSensitivity();
      input.At(frame).MouseMove(
          {static_cast<float>(c.number1) / sensitivity, static_cast<float>(c.number2) / sensitivity});
      busy_ = false;
      ++next_;
      return true;
    }
    busy_ = false;
    ++next_;
  }
  return false;
}

// Moves the mouse toward the object, as a player turning the view would. True when done or given up.
bool PlayerScript::StepAim(sw::World& world, sw::ScriptInputSource& input, const Command& c) {
  const std::string& id = c.args[0];
  LazeRaycast* laser = LazeRaycast::Instance().Get();
  if (laser != nullptr && laser->GetTarget() != nullptr &&
      GameEvents::NameOf(laser->GetTarget()->GetGameObject()) == id) {
    return true;
  }
  if (world.GetClock().Now() - startedAt_ >= kAimTimeout) {
    Fail(c, "cannot aim at \"" + id + "\" within 2 s");
    return true;
  }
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
  const float yaw = glm::degrees(std::atan2(to.x, to.z));
  const float pitch = glm::degrees(std::atan2(to.y, glm::length(glm::vec2(to.x, to.z))));
  // Measured from where the camera looks now, so a head tilt in the scene does not throw the aim off.
  const glm::vec3 forward = camera->GetTransform().GetForward();
  const float yawNow = glm::degrees(std::atan2(forward.x, forward.z));
  const float pitchNow = glm::degrees(std::atan2(forward.y, glm::length(glm::vec2(forward.x, forward.z))));
  const float perPixel = look->mouseSmooth * world.GetInput().GetMouseSensitivity();  // degrees a pixel
  glm::vec2 move((yaw - yawNow) / perPixel, (pitch - pitchNow) / perPixel);
  if (glm::length(move) > kMaxAimStep) move = glm::normalize(move) * kMaxAimStep;
  input.At(world.GetClock().FrameCount() + 1).MouseMove(move);
  return false;
}
