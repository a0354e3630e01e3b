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
  const glm::vec2 lo = glm::min(a, b);
  const glm::vec2 hi = glm::max(a, b);
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

RectSpace RootCanvasSpace(const Canvas& canvas) {
  RectSpace space;
  space.scaleFactor = canvas.GetScaleFactor();
  const Rect screen = canvas.GetPixelRect();
  space.rect = {0.0f, 0.0f, screen.width / space.scaleFactor, screen.height / space.scaleFactor};
  space.pivotPoint = space.rect.GetCenter();
  return space;
}

RectSpace ChildSpace(const RectSpace& parent, const GameObject& child) {
  const RectTransform* rt = child.GetComponent<RectTransform>();
  if (rt == nullptr) return parent;

  const Rect& p = parent.rect;
  const glm::vec2 lo = p.GetMin() + rt->GetAnchorMin() * p.GetSize();
  const glm::vec2 hi = p.GetMin() + rt->GetAnchorMax() * p.GetSize();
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
    if (Canvas* c = o->GetComponent<Canvas>(); c != nullptr && c->IsEnabled()) root = c;
  }
  return root;
}

RectSpace ComputeSpace(const GameObject& object) {
  std::vector<const GameObject*> chain;  // from the object up to, not including, the root canvas's object
  const Canvas* root = nullptr;
  for (const GameObject* o = &object; o != nullptr; o = o->GetParent()) {
    if (const Canvas* c = o->GetComponent<Canvas>(); c != nullptr && c->IsEnabled()) root = c;
    chain.push_back(o);
  }
  if (root == nullptr) throw std::logic_error("\"" + object.GetName() + "\" is under no Canvas");
  while (chain.back() != &root->GetGameObject()) chain.pop_back();
  chain.pop_back();

  RectSpace space = RootCanvasSpace(*root);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) space = ChildSpace(space, **it);
  return space;
}

}  // namespace sw
