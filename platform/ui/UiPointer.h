#pragma once

#include <vector>

#include "platform/object/Ref.h"

namespace sw {

class Button;
class InputSystem;
class Scene;

// What fingers and the free mouse do to the UI's buttons, each frame right after the input is read. A press that
// lands on a button holds it pressed while the pointer stays over it, and clicks it when let go there; moved off
// first, it lets go without a click. The button keeps that finger: its drag does not turn the view. A mouse press
// on a button is the button's alone: the game does not see the left button go down that frame. While the cursor
// is captured for mouse look, the mouse does not reach the UI.
class UiPointer {
 public:
  void Update(const Scene& scene, InputSystem& input);

 private:
  struct Press {
    int fingerId = 0;
    Ref<Button> button;
  };

  std::vector<Press> touches_;
  Ref<Button> mouse_;
};

}  // namespace sw
