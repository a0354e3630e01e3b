/*
 * Keeps one beam clone and remakes it when the requested kind changes. SetInfo picks the template,
 * clones it if no beam is left and writes both ends; DeActive destroys the clone.
 */
#include "game/scaling/Laze.h"

#include "game/ui/UIMainManager.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/resources/AssetRefCodec.h"
#include "platform/scene/Scene.h"

SW_DEFINE_TYPE(Laze, "Laze")

void Laze::Describe(sw::TypeBuilder<Laze>& t) {
  t.Field("dash", &Laze::dash).Required();
  t.Field("scaleUpLaze", &Laze::scaleUpLaze).Required();
  t.Field("scaleDownLaze", &Laze::scaleDownLaze).Required();
}

void Laze::OnCreate() {
  scaleType = ScaleType::NONE;
  InstanceLazeTemplate = &dash;
}

void Laze::SetInfo(glm::vec3 source, glm::vec3 target, ScaleType type) {
  // OnCreate already chose dash for NONE, so a first call with NONE goes straight to cloning.
  if (type != scaleType) {
    scaleType = type;
    DeActive();
    InstanceLazeTemplate = type == ScaleType::DOWN ? &scaleDownLaze : type == ScaleType::UP ? &scaleUpLaze : &dash;
  }
  // A beam destroyed this frame still counts until the frame ends: the new kind's clone comes next frame.
  if (!InstanceLaze) {
    sw::GameObject& clone =
        GetScene().Clone(**InstanceLazeTemplate, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    InstanceLaze = clone.GetComponentInChildren<sw::LineRenderer>(true);
  }
  InstanceLaze->SetPosition(0, source);
  InstanceLaze->SetPosition(1, target);
  // DeActive may have hidden the buttons earlier in this call, so they are shown last.
  UIMainManager::Instance()->inGamePanel->SetActiveScaleZone(true);
}

void Laze::DeActive() {
  UIMainManager::Instance()->inGamePanel->SetActiveScaleZone(false);
  // The line may sit on a child of the clone, so the whole clone is destroyed from its root.
  if (sw::LineRenderer* beam = InstanceLaze.Get())
    GetScene().Destroy(beam->GetGameObject().GetTransform().GetRoot().GetGameObject());
}
