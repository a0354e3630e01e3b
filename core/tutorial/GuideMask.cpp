#include "core/tutorial/GuideMask.h"

#include <stdexcept>

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Transform.h"

namespace Tovrek::Core::Runtime::Tutorial {

SW_DEFINE_TYPE(GuideMask, "Tovrek.Core.Runtime.Tutorial.GuideMask")

void GuideMask::Describe(sw::TypeBuilder<GuideMask>& t) {
  t.Field("_targetArea", &GuideMask::_targetArea).Required();
  t.Operation("Init", &GuideMask::Init);
  t.Operation("Close", &GuideMask::Close);
}

void GuideMask::Init() {
  camera = sw::Camera::GetMain();
  self = this;
}

void GuideMask::Play(sw::RectTransform* target) {
  GetGameObject().SetActive(true);
  sw::RectTransform& area = *_targetArea;
  if (target == nullptr) {
    _target = nullptr;
    // Nothing of the last target stays: neither its anchors nor the offset its pivot placement added, which
    // could bring the area back on screen.
    if (restLayout) {
      area.SetAnchorMax(restLayout->anchorMax);
      area.SetAnchorMin(restLayout->anchorMin);
      area.SetPivot(restLayout->pivot);
      area.SetSizeDelta(restLayout->sizeDelta);
      sw::Transform& transform = area.GetTransform();
      const glm::vec3 local = transform.GetLocalPosition();
      transform.SetLocalPosition({restLayout->localPosition, local.z});
    }
    area.SetAnchoredPosition({1000.0f, 1000.0f});  // out of the way
    return;
  }
  if (!restLayout) restLayout = LayoutOf(area);
  area.SetAnchorMax(target->GetAnchorMax());
  area.SetAnchorMin(target->GetAnchorMin());
  // Depth plays no part in the layout, so the anchored position is all of its 3D form.
  area.SetAnchoredPosition(target->GetAnchoredPosition());
  area.SetOffsetMax(target->GetOffsetMax());
  area.SetOffsetMin(target->GetOffsetMin());
  area.SetPivot(target->GetPivot());
  area.SetPivotScreenPosition(target->GetPivotScreenPosition());
  area.SetSizeDelta(target->GetSizeDelta());
  // The layout is worked out whenever it is read: there is nothing to force.
  _target = _targetArea;
  RefreshView();
}

void GuideMask::Close() { GetGameObject().SetActive(false); }

void GuideMask::RefreshView() {
  glm::vec2 newMin(0.0f), newMax(0.0f);
  if (_target && _target->GetGameObject().IsActiveSelf()) {
    const sw::Rect bounds = _target->GetBoundsIn(OwnRect());
    newMin = bounds.GetMin();
    newMax = bounds.GetMax();
  }
  const glm::vec2 dMin = _targetMin - newMin;
  const glm::vec2 dMax = _targetMax - newMax;
  if (dMin.x * dMin.x + dMin.y * dMin.y < kRebuildDistanceSq &&
      dMax.x * dMax.x + dMax.y * dMax.y < kRebuildDistanceSq) {
    return;
  }
  _targetMin = newMin;
  _targetMax = newMax;
  SetAllDirty();
}

bool GuideMask::IsRaycastLocationValid(glm::vec2 screenPoint, const sw::Camera*) const {
  // Without a target the area passes nothing, wherever it lies and however large the screen is.
  const sw::RectTransform* area = _target ? _targetArea.Get() : nullptr;
  return area == nullptr || !sw::RectTransform::RectangleContainsScreenPoint(*area, screenPoint);
}

void GuideMask::OnPopulateMesh(sw::UiMesh& mesh) {
  const sw::Rect rect = OwnRect().GetRect();
  const float w = rect.width * 0.5f, h = rect.height * 0.5f;
  const float x0 = _targetMin.x, y0 = _targetMin.y, x1 = _targetMax.x, y1 = _targetMax.y;
  const sw::Color color = GetColor();
  const glm::vec2 uv(0.0f);
  mesh.Clear();
  mesh.AddVert({-w, -h, 0.0f}, color, uv);  // outer bottom left
  mesh.AddVert({x0, y0, 0.0f}, color, uv);  // hole bottom left
  mesh.AddVert({x1, y0, 0.0f}, color, uv);  // hole bottom right
  mesh.AddVert({w, -h, 0.0f}, color, uv);   // outer bottom right
  mesh.AddVert({x1, y1, 0.0f}, color, uv);  // hole top right
  mesh.AddVert({w, h, 0.0f}, color, uv);    // outer top right
  mesh.AddVert({x0, y1, 0.0f}, color, uv);  // hole top left
  mesh.AddVert({-w, h, 0.0f}, color, uv);   // outer top left
  mesh.AddTriangle(0, 1, 2);
  mesh.AddTriangle(2, 3, 0);
  mesh.AddTriangle(3, 2, 4);
  mesh.AddTriangle(4, 5, 3);
  mesh.AddTriangle(6, 7, 5);
  mesh.AddTriangle(5, 4, 6);
  mesh.AddTriangle(7, 6, 1);
  mesh.AddTriangle(1, 0, 7);
}

GuideMask::AreaLayout GuideMask::LayoutOf(const sw::RectTransform& area) {
  const glm::vec3 local = area.GetTransform().GetLocalPosition();
  return {area.GetAnchorMin(), area.GetAnchorMax(), area.GetSizeDelta(), area.GetPivot(), {local.x, local.y}};
}

const sw::RectTransform& GuideMask::OwnRect() const {
  const sw::RectTransform* rect = GetComponent<sw::RectTransform>();
  if (rect == nullptr) throw std::logic_error("GuideMask on \"" + GetName() + "\" has no RectTransform");
  return *rect;
}

}  // namespace Tovrek::Core::Runtime::Tutorial
