#include "game/scaling/SquashSettle.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/audio/Audio.h"
#include "platform/reflect/ReadContext.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"

SW_DEFINE_TYPE(SquashSettle, "SquashSettle")

void SquashSettle::Describe(sw::TypeBuilder<SquashSettle>& t) {
  t.Field("body", &SquashSettle::body);
  t.Field("anchor", &SquashSettle::anchor);
  t.Field("amount", &SquashSettle::amount);
  t.Field("duration", &SquashSettle::duration);
  t.Field("wobbles", &SquashSettle::wobbles);
  t.Field("sound", &SquashSettle::sound);
  t.Field("growPitch", &SquashSettle::growPitch);
  t.Field("shrinkPitch", &SquashSettle::shrinkPitch);
  t.Check(+[](const SquashSettle& s, sw::ReadContext& ctx) {
    // Below 1, this keeps 1 + stretch above 0, which OnUpdate needs for its square root and
    // division.
    if (!(s.amount >= 0.0f && s.amount < 1.0f)) {
      sw::ReadContext::Scope at(ctx, "amount");
      ctx.Fail("a fraction from 0 to below 1");
    }
    if (!(s.duration > 0.0f)) {
      sw::ReadContext::Scope at(ctx, "duration");
      ctx.Fail("a duration of more than 0 s");
    }
    for (const auto& [name, pitch] : {std::pair{"growPitch", s.growPitch}, std::pair{"shrinkPitch", s.shrinkPitch}}) {
      if (!(pitch >= 0.25f && pitch <= 4.0f)) {
        sw::ReadContext::Scope at(ctx, name);
        ctx.Fail("a pitch from 0.25 to 4");
      }
    }
    if (!s.sound.empty() && !sw::Audio::IsKnown(s.sound)) {
      sw::ReadContext::Scope at(ctx, "sound");
      ctx.Fail("a sound of the bank, or \"\" for none");
    }
  });
}

void SquashSettle::Play(ScaleType direction) {
  // Comes before the checks below, so the sound is heard even when there is no picture to wobble.
  if (!sound.empty()) sw::Audio::Play(sound, 0.8f, direction == ScaleType::DOWN ? shrinkPitch : growPitch);
  if (!body) body = GetComponent<sw::MeshRenderer>();
  // A Play during a running wobble also stops here, as the body's renderer stays off until Finish.
  if (!body || !body->IsActiveAndEnabled() || !(amount > 0.0f)) return;
  if (!standIn_) {
    sw::GameObject& child = GetScene().CreateGameObject("Squash Stand-in", &body->GetTransform());
    child.SetLayer(body->GetGameObject().GetLayer());
    standIn_ = &child.AddComponent<sw::MeshRenderer>();
  }
  standIn_->SetMesh(body->GetMesh());
  standIn_->SetMaterial(body->GetMaterial());
  standIn_->SetCastShadows(body->GetCastShadows());
  standIn_->GetGameObject().SetActive(true);
  standIn_->GetTransform().SetLocalPosition(glm::vec3(0.0f));
  standIn_->GetTransform().SetLocalScale(glm::vec3(1.0f));
  body->SetEnabled(false);
  sign_ = direction == ScaleType::DOWN ? -1.0f : 1.0f;
  time_ = 0.0f;
  playing_ = true;
}

void SquashSettle::OnUpdate() {
  if (!playing_) return;
  time_ += sw::Time::Delta();
  if (time_ >= duration || !standIn_) {
    Finish();
    return;
  }
  const float u = time_ / duration;
  const float fade = (1.0f - u) * (1.0f - u);
  // With the defaults after a grow, u = 1/6 puts the sine at 1 and fade at about 0.694, so stretch
  // is about 0.097: height 1.097, width about 0.955.
  const float stretch = sign_ * amount * fade * std::sin(glm::two_pi<float>() * wobbles * u);
  // Taller and thinner, or flatter and wider, about the same volume.
  const float across = 1.0f / std::sqrt(1.0f + stretch);
  const glm::vec3 scale{across, 1.0f + stretch, across};
  // The offset cancels the anchor's shift: at height 1.1 the anchor's y of -0.5 scales to -0.55,
  // and the offset of 0.05 brings it back to -0.5.
  standIn_->GetTransform().SetLocalPosition(anchor * (glm::vec3(1.0f) - scale));
  standIn_->GetTransform().SetLocalScale(scale);
}

void SquashSettle::OnDisabled() { Finish(); }

void SquashSettle::Finish() {
  if (!playing_) return;
  playing_ = false;
  if (body) body->SetEnabled(true);
  if (standIn_) standIn_->GetGameObject().SetActive(false);
}

// Unlike Finish, leaves the body's renderer off; with playing_ cleared, a later OnDisabled does
// not switch it on again.
void SquashSettle::Stop() {
  if (!playing_) return;
  playing_ = false;
  if (standIn_) standIn_->GetGameObject().SetActive(false);
}
