#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/ui/Rect.h"

namespace sw {

// A screen-space UI surface. Canvases draw by sorting order, lower first; elements within one draw
// depth first. A canvas under another canvas is laid out as an element of it and draws on its own
// sorting order.
//
// The layout is made at 1080 x 1920 and scaled to match the screen's height: desktop windows are
// landscape, so a portrait layout matched by width would run off the top and bottom. Horizontally
// the canvas then spans screen width / scale factor units; anchor elements to the sides to follow it.
class Canvas : public Behaviour {
  SW_TYPE(Canvas, Behaviour)

  static void Describe(TypeBuilder<Canvas>& t);

  static constexpr float kReferenceWidth = 1080.0f;   // canvas units
  static constexpr float kReferenceHeight = 1920.0f;  // canvas units

  int GetSortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // Pixels per canvas unit: the screen height over the reference height.
  float GetScaleFactor() const;
  // This canvas's rectangle on screen in pixels, origin bottom-left; the whole screen for a root canvas.
  Rect GetPixelRect() const;
  // No enabled canvas above it.
  bool IsRootCanvas() const;

 private:
  int sortingOrder_ = 0;
};

}  // namespace sw
