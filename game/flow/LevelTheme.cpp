/*
 * Sets the look of a level when its theme is created: sky and atmosphere on the main camera,
 * colour and strength on the sun, and a colour on each mesh whose object's tag is listed. The
 * camera and light belong to the scene and outlive the level, so GameController captures their
 * look once and applies it again before each new clone.
 */
#include "game/flow/LevelTheme.h"

#include "core/utils/PairCodec.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

SW_DEFINE_TYPE(LevelTheme, "LevelTheme")

namespace {

// Takes the first directional light the scene lists. With none it gives null, and the callers then
// leave the sun's part out.
sw::Light* Sun(const sw::Scene& scene) {
  for (sw::Light* light : scene.FindObjectsOfType<sw::Light>()) {
    if (light->GetLightType() == sw::LightType::Directional) return light;
  }
  return nullptr;
}

}  // namespace

void LevelTheme::Describe(sw::TypeBuilder<LevelTheme>& t) {
  t.Field("sky", &LevelTheme::sky);
  t.Field("atmosphere", &LevelTheme::atmosphere);
  t.Field("sunColor", &LevelTheme::sunColor);
  t.Field("sunIntensity", &LevelTheme::sunIntensity);
  t.Field("colors", &LevelTheme::colors);
  t.Check(+[](const LevelTheme& theme, sw::ReadContext& ctx) {
    // Both ends are allowed, and the negated form refuses NaN as well.
    if (!(theme.sunIntensity >= 0.0f && theme.sunIntensity <= 8.0f)) {
      sw::ReadContext::Scope at(ctx, "sunIntensity");
      ctx.Fail("a number from 0 to 8");
    }
  });
}

// Whatever the scene lacks keeps the defaults of Look: without a directional light, sunIntensity
// stays 1.
LevelTheme::Look LevelTheme::Capture(const sw::Scene& scene) {
  Look look;
  if (const sw::Camera* camera = sw::Camera::GetMain(scene)) {
    look.sky = camera->GetClearColor();
    look.atmosphere = camera->GetAtmosphere();
  }
  if (const sw::Light* sun = Sun(scene)) {
    look.sunColor = sun->GetColor();
    look.sunIntensity = sun->GetIntensity();
  }
  return look;
}

void LevelTheme::Apply(const sw::Scene& scene, const Look& look) {
  if (sw::Camera* camera = sw::Camera::GetMain(scene)) {
    camera->SetClearColor(look.sky);
    camera->SetAtmosphere(look.atmosphere);
  }
  if (sw::Light* sun = Sun(scene)) {
    sun->SetColor(look.sunColor);
    sun->SetIntensity(look.sunIntensity);
  }
}

void LevelTheme::OnCreate() {
  Apply(GetScene(), {sky, atmosphere, sunColor, sunIntensity});
  // The whole level, from its root: the theme may sit on any object of it.
  sw::GameObject& level = GetTransform().GetRoot().GetGameObject();
  for (sw::MeshRenderer* renderer : level.GetComponentsInChildren<sw::MeshRenderer>(true)) {
    const std::string& tag = renderer->GetGameObject().GetTag();
    // The loop does not stop at a match, so if a tag is listed twice the later colour wins. A tag
    // that is not listed leaves the mesh as it is.
    for (const auto& entry : colors) {
      if (entry.Key() != tag) continue;
      // The colour is changed on a copy that is then set back, which keeps the material's other
      // properties.
      sw::Material material = renderer->GetMaterial();
      material.color = entry.Value();
      renderer->SetMaterial(material);
    }
  }
}
