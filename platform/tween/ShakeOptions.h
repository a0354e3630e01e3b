#pragma once

namespace sw {

// How a position shake moves, past its strength and duration.
struct ShakeOptions {
  int vibrato = 10;          // direction changes per second, 1 or more
  float randomness = 90.0f;  // degrees, 0 to 180: how far each new direction may stray from the opposite of the last
  bool snapping = false;     // the offset in whole units
  bool fadeOut = true;       // the offset shrinks to zero by the end
};

}  // namespace sw
