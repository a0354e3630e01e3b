/*
 * Registers a line's fields for reading from data and keeps its values usable for drawing. Data
 * reaches the members directly and is checked as a whole afterwards, while code goes through
 * setters that test a value before storing it. Both ways hold widths and dash length to 0 or more,
 * and the position accessors share one index check.
 */
#include "platform/render/LineRenderer.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/reflect/ReadContext.h"
#include "platform/reflect/TypeBuilder.h"

namespace sw {

SW_DEFINE_TYPE(LineRenderer, "LineRenderer")

namespace {

// Zero passes: it is a valid width, and as a dash length it means a solid line.
bool ValidLength(float metres) { return std::isfinite(metres) && metres >= 0.0f; }

}  // namespace

void LineRenderer::Describe(TypeBuilder<LineRenderer>& t) {
  t.Field("positions", &LineRenderer::positions_);
  t.Field("startWidth", &LineRenderer::startWidth_);
  t.Field("endWidth", &LineRenderer::endWidth_);
  t.Field("color", &LineRenderer::color_);
  t.Field("dashLength", &LineRenderer::dashLength_);
  t.Field("dashSpeed", &LineRenderer::dashSpeed_);
  t.Check(+[](const LineRenderer& line, ReadContext& ctx) {
    // CheckIndex compares with kPositionCount and not with the vector's real size, so a shorter
    // list would let GetPosition read past its end.
    if (line.positions_.size() != kPositionCount) {
      ReadContext::Scope at(ctx, "positions");
      ctx.Fail("exactly 2 positions, got " + std::to_string(line.positions_.size()));
    }
    struct Length {
      const char* field;
      float value;
      const char* expected;
    };
    const Length lengths[] = {{"startWidth", line.startWidth_, "a width of 0 or more"},
                              {"endWidth", line.endWidth_, "a width of 0 or more"},
                              {"dashLength", line.dashLength_, "a dash length of 0 or more"}};
    for (const Length& length : lengths) {
      // Each bad length is reported under its own field name, so the loop goes on to the next
      // field after a good one.
      if (length.value >= 0.0f) continue;
      ReadContext::Scope at(ctx, length.field);
      ctx.Fail(length.expected);
    }
  });
}

glm::vec3 LineRenderer::GetPosition(int index) const {
  CheckIndex(index);
  return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPosition(int index, glm::vec3 world) {
  CheckIndex(index);
  // One bad component refuses the whole point. A NaN would pass FrameBuilder's test for lines that
  // are too short and end up in the vertices.
  if (!std::isfinite(world.x) || !std::isfinite(world.y) || !std::isfinite(world.z)) {
    throw std::invalid_argument("line position " + std::to_string(index) + " must be finite on \"" + GetName() + "\"");
  }
  positions_[static_cast<size_t>(index)] = world;
}

void LineRenderer::SetStartWidth(float metres) {
  if (!ValidLength(metres)) {
    throw std::invalid_argument("line start width must be finite and not negative, got " + std::to_string(metres) +
                                " on \"" + GetName() + "\"");
  }
  startWidth_ = metres;
}

void LineRenderer::SetEndWidth(float metres) {
  if (!ValidLength(metres)) {
    throw std::invalid_argument("line end width must be finite and not negative, got " + std::to_string(metres) +
                                " on \"" + GetName() + "\"");
  }
  endWidth_ = metres;
}

void LineRenderer::SetDashLength(float metres) {
  if (!ValidLength(metres)) {
    throw std::invalid_argument("line dash length must be finite and not negative, got " + std::to_string(metres) +
                                " on \"" + GetName() + "\"");
  }
  dashLength_ = metres;
}

void LineRenderer::SetDashSpeed(float metresPerSecond) {
  // Only finiteness is tested, not ValidLength, because the sign gives the direction of the
  // scroll.
  if (!std::isfinite(metresPerSecond)) {
    throw std::invalid_argument("line dash speed must be finite on \"" + GetName() + "\"");
  }
  dashSpeed_ = metresPerSecond;
}

void LineRenderer::CheckIndex(int index) const {
  // Runs before the cast to size_t in both accessors, where -1 would turn into a huge index.
  if (index < 0 || index >= kPositionCount) {
    throw std::out_of_range("line position index must be 0 or 1, got " + std::to_string(index) + " on \"" + GetName() +
                            "\"");
  }
}

}  // namespace sw
