/*
 * Plays the beaten player's view as two tweens started together, a 1.5 unit sink and a roll, each
 * half a second long, with a two-second shake chained to the end of the sink. Dead freezes
 * CameraLook first, so that mouse look does not turn the view meanwhile; Reset leaves that lock as
 * it is.
 */
#include "game/player/DeathCam.h"

#include "game/player/CameraLook.h"
#include "platform/math/Euler.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/RefCodec.h"
#include "platform/tween/Tweens.h"

SW_DEFINE_TYPE(DeathCam, "DeathCam")

void DeathCam::Describe(sw::TypeBuilder<DeathCam>& t) {
  t.Field("deathTrans", &DeathCam::deathTrans).Required();
  t.Field("shakeFactor", &DeathCam::shakeFactor);
}

void DeathCam::Dead() {
  CameraLook::Instance()->SetLockVision(true);
  sw::Transform& self = GetTransform();
  const glm::vec3 e = self.GetEulerAngles();
  const float dz = deathTrans->GetEulerAngles().z;

  // The callback can outlive this object, so it holds a Ref to test and a copy of the factor.
  sw::Ref<sw::Transform> target = &self;
  const float shake = shakeFactor;
  sw::Tweens::MoveTo(self, self.GetPosition() - glm::vec3(0.0f, 1.5f, 0.0f), 0.5f)
      .SetEase(sw::Ease::Linear)
      .OnComplete([target, shake] {
        if (!target) return;
        sw::Tweens::ShakePosition(*target, 2.0f, glm::vec3(shake),
                                  {.vibrato = 10, .randomness = 90.0f, .snapping = false, .fadeOut = true})
            .SetEase(sw::Ease::OutQuad);
      });
  sw::Tweens::RotateTo(self, sw::QuatFromEuler({e.x, e.y, dz}), 0.5f).SetEase(sw::Ease::Linear);
}

void DeathCam::Reset() {
  // A sink or shake still running would carry the view off again.
  sw::Tweens::Kill(GetTransform());
  // Rest is local, the parent's origin with no turn, so it holds wherever the parent stands.
  GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  GetTransform().SetLocalPosition(glm::vec3(0.0f));
}
