/*
 * Computes UI layout from the root canvas down. ComputeSpace finds the topmost enabled canvas,
 * takes its screen-sized space and applies ChildSpace once for each object on the way to the
 * element. The result carries the scale, offset and pixel factor that GetScreenRect needs.
 */
#include "platform/ui/RectSpace.h"

#include <stdexcept>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace sw {

Rect RectSpace::GetScreenRect() const {
  const glm::vec2 a = ToCanvas(rect.GetMin()) * scaleFactor;
  const glm::vec2 b = ToCanvas(rect.GetMax()) * scaleFactor;
  // A negative scale swaps the corners, so they are sorted to keep width and height from going
  // negative.
  const glm::vec2 lo = glm::min(a, b);
  const glm::vec2 hi = glm::max(a, b);
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

RectSpace RootCanvasSpace(const Canvas& canvas) {
  RectSpace space;
  space.scaleFactor = canvas.GetScaleFactor();
  const Rect screen = canvas.GetPixelRect();
  // Pixels to canvas units: a screen 1080 px wide at a factor of 2 is 540 units wide.
  space.rect = {0.0f, 0.0f, screen.width / space.scaleFactor, screen.height / space.scaleFactor};
  space.pivotPoint = space.rect.GetCenter();
  return space;
}

RectSpace ChildSpace(const RectSpace& parent, const GameObject& child) {
  const RectTransform* rt = child.GetComponent<RectTransform>();
  // The child's own position and scale are ignored in this case.
  if (rt == nullptr) return parent;

  const Rect& p = parent.rect;
  const glm::vec2 lo = p.GetMin() + rt->GetAnchorMin() * p.GetSize();
  const glm::vec2 hi = p.GetMin() + rt->GetAnchorMax() * p.GetSize();
  // sizeDelta adds to the span between the anchors. In a parent 400 wide, anchors at 0.5 with
  // sizeDelta 100, pivot 0.5 and anchoredPosition 10 give a pivot at 210 and a left edge at 160;
  // anchors 0 and 1 with sizeDelta -20 give a width of 380.
  const glm::vec2 size = hi - lo + rt->GetSizeDelta();
  const glm::vec2 pivot = rt->GetPivot();
  const glm::vec2 q = lo + (hi - lo) * pivot + rt->GetAnchoredPosition();

  const Transform& t = child.GetTransform();
  const glm::vec2 move(t.GetLocalPosition());
  const glm::vec2 s(t.GetLocalScale());

  RectSpace space;
  space.rect = {q.x - size.x * pivot.x, q.y - size.y * pivot.y, size.x, size.y};
  space.pivotPoint = q;
  space.scale = parent.scale * s;
  // Own space to parent space: q + move + s * (x - q).
  space.offset = parent.offset + parent.scale * (q + move - s * q);
  space.scaleFactor = parent.scaleFactor;
  return space;
}

Canvas* FindRootCanvas(const GameObject& object) {
  Canvas* root = nullptr;
  for (const GameObject* o = &object; o != nullptr; o = o->GetParent()) {
    // The climb goes on after a match, so the topmost enabled canvas wins.
    if (Canvas* c = o->GetComponent<Canvas>(); c != nullptr && c->IsEnabled()) root = c;
  }
  return root;
}

namespace {

// Down from the root canvas, which is the object or above it: no list of the objects between (it runs every frame).
RectSpace SpaceBelow(const Canvas& root, const GameObject& object) {
  if (&object == &root.GetGameObject()) return RootCanvasSpace(root);
  // The parent exists, because the root was found by climbing from this same object.
  return ChildSpace(SpaceBelow(root, *object.GetParent()), object);
}

}  // namespace

RectSpace ComputeSpace(const GameObject& object) {
  const Canvas* root = FindRootCanvas(object);
  if (root == nullptr) throw std::logic_error("\"" + object.GetName() + "\" is under no Canvas");
  return SpaceBelow(*root, object);
}

}  // namespace sw
