#include "player/FixMobileDepth.h"

#include "reflect/TypeBuilder.h"
#include "render/Camera.h"

SW_DEFINE_TYPE(FixMobileDepth, "FixMobileDepth")

void FixMobileDepth::OnCreate() {
  sw::Camera* camera = GetComponent<sw::Camera>();
  camera->SetDepthTextureMode(camera->GetDepthTextureMode() | sw::Camera::kDepthTextureDepth);
}
