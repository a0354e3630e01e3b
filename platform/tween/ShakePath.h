#pragma once

#include <vector>

#include <glm/vec3.hpp>

namespace sw {

class RandomStream;

// The offsets a position shake passes through: straight runs between turning points, one turn per
// direction change, starting and ending at zero. Each new direction strays from the opposite of the
// previous one by up to `randomness` degrees, within the axes whose strength is not zero.
class ShakePath {
 public:
  ShakePath() = default;
  // vibrato: direction changes per second, at least 1; randomness in [0, 180] degrees. All draws happen here.
  ShakePath(float duration, glm::vec3 strength, int vibrato, float randomness, bool fadeOut, RandomStream& random);

  // The offset at progress t in [0, 1]; within the strength on each axis.
  glm::vec3 OffsetAt(float t) const;
  int GetTurnCount() const { return static_cast<int>(turns_.size()); }

 private:
  std::vector<glm::vec3> turns_;
};

}  // namespace sw
