/*
 * Adds the depth flag to the sibling camera's texture mode on creation, keeping the flags already
 * set.
 */
#include "game/player/FixMobileDepth.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/render/Camera.h"

SW_DEFINE_TYPE(FixMobileDepth, "FixMobileDepth")

void FixMobileDepth::OnCreate() {
  sw::Camera* camera = GetComponent<sw::Camera>();
  camera->SetDepthTextureMode(camera->GetDepthTextureMode() | sw::Camera::kDepthTextureDepth);
}
