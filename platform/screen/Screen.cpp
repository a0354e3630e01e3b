/*
 * Changes both sides together or neither: 0 by 600 changes nothing.
 */
#include "platform/screen/Screen.h"

namespace sw {

bool Screen::SetSize(int width, int height) {
  if (width < 1 || height < 1) return false;
  width_ = width;
  height_ = height;
  return true;
}

}  // namespace sw
