/*
 * Records textured quads into a caller's draw list under a current matrix and tint. All calls
 * share one static State: BeginPass resets it and attaches the list, the setters and pivot methods
 * change it, and DrawTexture copies it into each quad. The list is held by pointer, so it must
 * outlive the pass.
 */
#include "platform/ui/Gui.h"

#include <cmath>
#include <stdexcept>

#include <glm/trigonometric.hpp>

#include "platform/render/Texture.h"

namespace sw {

namespace {

struct State {
  GuiDrawList* list = nullptr;
  glm::vec2 screen{0.0f};
  glm::mat3 matrix{1.0f};
  Color color;
  Color contentColor;
};

State& Current() {
  static State state;
  return state;
}

glm::mat3 Translation(glm::vec2 t) {
  glm::mat3 m(1.0f);
  m[2] = glm::vec3(t, 1.0f);
  return m;
}

}  // namespace

void Gui::BeginPass(GuiDrawList& list, glm::vec2 screenSize) {
  State& s = Current();
  s = State{};
  s.list = &list;
  s.screen = screenSize;
}

// Only the list is detached; the matrix and colours keep their values until the next BeginPass.
void Gui::EndPass() { Current().list = nullptr; }

bool Gui::InPass() { return Current().list != nullptr; }

glm::mat3 Gui::GetMatrix() { return Current().matrix; }
void Gui::SetMatrix(const glm::mat3& matrix) { Current().matrix = matrix; }
Color Gui::GetColor() { return Current().color; }
void Gui::SetColor(Color color) { Current().color = color; }
Color Gui::GetContentColor() { return Current().contentColor; }
void Gui::SetContentColor(Color color) { Current().contentColor = color; }
glm::vec2 Gui::GetScreenSize() { return Current().screen; }

void Gui::ScaleAroundPivot(glm::vec2 scale, glm::vec2 pivot) {
  glm::mat3 s(1.0f);
  s[0][0] = scale.x;
  s[1][1] = scale.y;
  // Multiplied on the left, so it acts after the existing matrix and the pivot is in screen
  // pixels. Scaling by 2 about (100, 50) takes (110, 50) to (120, 50).
  Current().matrix = Translation(pivot) * s * Translation(-pivot) * Current().matrix;
}

void Gui::RotateAroundPivot(float degrees, glm::vec2 pivot) {
  // y grows downwards, so a positive angle turns clockwise on screen.
  const float c = std::cos(glm::radians(degrees)), sn = std::sin(glm::radians(degrees));
  glm::mat3 r(1.0f);
  r[0] = glm::vec3(c, sn, 0.0f);
  r[1] = glm::vec3(-sn, c, 0.0f);
  Current().matrix = Translation(pivot) * r * Translation(-pivot) * Current().matrix;
}

void Gui::DrawTexture(const Rect& rect, Texture* texture) {
  State& s = Current();
  if (s.list == nullptr) throw std::logic_error("the GUI draws only in the overlay pass");
  // The quad keeps its own matrix and tint, so later changes do not affect it.
  s.list->quads.push_back({s.matrix, rect, {0.0f, 0.0f, 1.0f, 1.0f}, s.color, Ref<Texture>(texture)});
}

}  // namespace sw
