#pragma once

namespace sw {

// The parts of World::Step, in their order. Present is the picture's hand-over (the swap) and the frame's sound.
enum class FramePhase { Input, Start, Physics, Update, Routines, Tweens, Render, Present, EndOfFrame, Count };

// Told by the world as each phase of a frame ends, for a run that measures its frames (--stats).
class FrameProbe {
 public:
  virtual ~FrameProbe() = default;
  virtual void BeginFrame() = 0;
  virtual void EndPhase(FramePhase phase) = 0;
  virtual void EndFrame() = 0;
};

}  // namespace sw
