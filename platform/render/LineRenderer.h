#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/math/Color.h"
#include "platform/render/Renderer.h"

namespace sw {

// A straight line between two world points, facing the camera, its width running from start to end. With a dash
// length the line is drawn as dashes and gaps of that length, scrolling from point 0 toward point 1 at the dash speed.
//
// The setters throw, and change nothing, on a bad value: std::out_of_range for an index other than 0 or 1,
// std::invalid_argument for a value out of range.
class LineRenderer : public Renderer {
  SW_TYPE(LineRenderer, Renderer)

  static constexpr int kPositionCount = 2;

  static void Describe(TypeBuilder<LineRenderer>& t);

  int GetPositionCount() const { return kPositionCount; }
  glm::vec3 GetPosition(int index) const;  // m, world
  void SetPosition(int index, glm::vec3 world);

  float GetStartWidth() const { return startWidth_; }
  void SetStartWidth(float metres);  // 0 or more
  float GetEndWidth() const { return endWidth_; }
  void SetEndWidth(float metres);  // 0 or more
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  float GetDashLength() const { return dashLength_; }
  void SetDashLength(float metres);  // 0 or more; 0 draws a solid line
  float GetDashSpeed() const { return dashSpeed_; }
  void SetDashSpeed(float metresPerSecond);  // finite; negative scrolls toward point 0

 private:
  void CheckIndex(int index) const;

  // Always kPositionCount entries; a vector so that data files read and write it as an array.
  std::vector<glm::vec3> positions_{glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f)};  // m, world
  float startWidth_ = 0.1f;                                                         // m
  float endWidth_ = 0.1f;                                                           // m
  Color color_;
  float dashLength_ = 0.0f;  // m
  float dashSpeed_ = 0.0f;   // m/s
};

}  // namespace sw
