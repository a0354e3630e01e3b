/*
 * Polls the button once an update and turns each change of its pressed state into one tween on the
 * content, with a sound on the press. A press eases in without overshoot; a release overshoots and
 * settles at full size.
 */
#include "game/ui/ButtonFeedback.h"

#include "platform/audio/Audio.h"
#include "platform/reflect/ReadContext.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/RefCodec.h"
#include "platform/tween/Tweens.h"

SW_DEFINE_TYPE(ButtonFeedback, "ButtonFeedback")

void ButtonFeedback::Describe(sw::TypeBuilder<ButtonFeedback>& t) {
  t.Field("button", &ButtonFeedback::button).Required();
  t.Field("content", &ButtonFeedback::content);
  t.Field("pressScale", &ButtonFeedback::pressScale);
  t.Field("pressTime", &ButtonFeedback::pressTime);
  t.Field("releaseTime", &ButtonFeedback::releaseTime);
  t.Field("sound", &ButtonFeedback::sound);
  t.Field("pitch", &ButtonFeedback::pitch);
  t.Check(+[](const ButtonFeedback& b, sw::ReadContext& ctx) {
    if (!b.sound.empty() && !sw::Audio::IsKnown(b.sound)) {
      sw::ReadContext::Scope at(ctx, "sound");
      ctx.Fail("a sound of the bank, or \"\" for none");
    }
  });
}

void ButtonFeedback::OnUpdate() {
  const bool pressed = button->IsPressed();
  // Acts on the change only; otherwise the sound would replay and the tween restart in every frame
  // the finger stays down.
  if (pressed == pressed_) return;
  pressed_ = pressed;
  if (pressed) {
    if (!sound.empty()) sw::Audio::Play(sound, 0.7f, pitch);
    ScaleContent(pressScale, pressTime, false);
  } else {
    ScaleContent(1.0f, releaseTime, true);
  }
}

void ButtonFeedback::OnDisabled() {
  // The scale is set outright after the kill, so no half-run tween leaves the content squeezed.
  pressed_ = false;
  for (const sw::Ref<sw::Transform>& t : content) {
    if (!t) continue;
    sw::Tweens::Kill(*t);
    t->SetLocalScale(glm::vec3(1.0f));
  }
}

void ButtonFeedback::ScaleContent(float scale, float seconds, bool springy) {
  for (const sw::Ref<sw::Transform>& t : content) {
    if (!t) continue;
    // The tween from the opposite change goes first, or two would write the same scale.
    sw::Tweens::Kill(*t);
    sw::Tweens::ScaleTo(*t, glm::vec3(scale), seconds).SetEase(springy ? sw::Ease::OutBack : sw::Ease::OutQuad);
  }
}
