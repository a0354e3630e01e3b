#pragma once

#include <vector>

#include "platform/input/Finger.h"
#include "platform/input/FingerEvents.h"
#include "platform/input/FingerSubscription.h"

namespace sw {

// The touch service, on the running world's input system (see Input); with no world running, every call throws. In the
// input phase, each frame: down and up events in the order they happened, then one update for every finger still down
// (moved or not), in the order they went down. Keep the returned subscription: dropping it unsubscribes.
//
// Only touches are fingers: the mouse plays one only while SetSimulateFingersWithMouse(true), down from the first
// of its buttons pressed until the last is released, so a left or a right click is a tap.
class Fingers {
 public:
  [[nodiscard]] static FingerSubscription OnDown(FingerCallback callback);
  [[nodiscard]] static FingerSubscription OnUpdate(FingerCallback callback);
  [[nodiscard]] static FingerSubscription OnUp(FingerCallback callback);

  // The fingers down now, in the order they went down.
  static const std::vector<Finger>& GetFingers();

  static bool GetSimulateFingersWithMouse();
  static void SetSimulateFingersWithMouse(bool simulate);
};

}  // namespace sw
