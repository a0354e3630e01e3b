#pragma once

#include <limits>
#include <optional>

#include <glm/vec2.hpp>

#include "platform/object/Ref.h"
#include "platform/reflect/TypeMacros.h"
#include "platform/render/Camera.h"
#include "platform/ui/MeshGraphic.h"
#include "platform/ui/RaycastFilter.h"
#include "platform/ui/RectTransform.h"

namespace Tovrek::Core::Runtime::Tutorial {

// A tutorial's cover: fills its rectangle in its colour except for a hole over a target element, and
// takes every tap except those inside `_targetArea`, so that only the target can be pressed. Meant for
// a screen-covering rectangle with its pivot at the centre; hidden (inactive) until Play.
class GuideMask : public sw::MeshGraphic, public sw::RaycastFilter {
  SW_TYPE(GuideMask, sw::MeshGraphic)

  static void Describe(sw::TypeBuilder<GuideMask>& t);

  // Last in the update phase: after each frame's updates.
  static constexpr int kExecutionOrder = std::numeric_limits<int>::max();
  static constexpr float kRebuildDistanceSq = 1e-10f;  // squared canvas units a hole corner must move

  // The mask Init was last called on, or empty.
  static sw::Ref<GuideMask> Self() { return self; }

  // Stores the main camera and this mask as Self.
  void Init();
  // Shows the mask with its hole over `target`; with none, the whole rectangle is covered and every tap on it
  // is caught: `_targetArea` goes back to its own layout and out of the way, to the anchored position (1000, 1000).
  void Play(sw::RectTransform* target);
  void Close();
  // Follows `_targetArea`: a moved hole rebuilds the mesh.
  void RefreshView();

  int ExecutionOrder() const override { return kExecutionOrder; }
  void OnUpdate() override { RefreshView(); }
  // Caught (true) except inside `_targetArea` while there is a target.
  bool IsRaycastLocationValid(glm::vec2 screenPoint, const sw::Camera* eventCamera) const override;

  sw::RectTransform* GetTarget() const { return _target.Get(); }
  sw::RectTransform* GetTargetArea() const { return _targetArea.Get(); }
  glm::vec2 GetTargetMin() const { return _targetMin; }
  glm::vec2 GetTargetMax() const { return _targetMax; }
  sw::Camera* GetCamera() const { return camera.Get(); }

 protected:
  // The band between the outer rectangle and the hole: bottom, right, top and left quadrilaterals.
  void OnPopulateMesh(sw::UiMesh& mesh) override;

 private:
  // What Play changes in `_targetArea`, as it was before the first target was copied into it.
  struct AreaLayout {
    glm::vec2 anchorMin, anchorMax, sizeDelta, pivot;
    glm::vec2 localPosition;  // x and y of the transform's local position, which the pivot placement moves
  };
  static AreaLayout LayoutOf(const sw::RectTransform& area);

  const sw::RectTransform& OwnRect() const;

  inline static sw::Ref<GuideMask> self;

  sw::Ref<sw::RectTransform> _target;
  glm::vec2 _targetMin{0.0f};  // the hole's corners in the mask's own units, about its pivot
  glm::vec2 _targetMax{0.0f};
  sw::Ref<sw::RectTransform> _targetArea;  // taps inside it pass through
  sw::Ref<sw::Camera> camera;
  std::optional<AreaLayout> restLayout;
};

}  // namespace Tovrek::Core::Runtime::Tutorial
