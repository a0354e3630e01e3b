#pragma once

#include "core/tutorial/GuideMask.h"
#include "platform/object/Ref.h"
#include "platform/scene/Behaviour.h"
#include "platform/ui/RectTransform.h"

// The first level's lesson: a hand that drags the view down until the laser rests on the plank, then the screen
// dimmed but for the GROW button and the hand tapping it. It goes at the first press, comes back on a retry, and
// never shows again once its level has been won (a stored setting).
class TutorialGuide : public sw::Behaviour {
  SW_TYPE(TutorialGuide, sw::Behaviour)

  static void Describe(sw::TypeBuilder<TutorialGuide>& t);

  static constexpr const char* kDoneKey = "Tutorial Done";

  void OnStart() override;
  void OnUpdate() override;

  bool IsShowing() const { return showing_ != Showing::Nothing; }
  bool IsMaskShowing() const { return showing_ == Showing::Tap; }

 private:
  enum class Showing { Nothing, Drag, Tap };

  void Show(Showing what);

  sw::Ref<Tovrek::Core::Runtime::Tutorial::GuideMask> mask;
  sw::Ref<sw::RectTransform> hand;
  sw::Ref<sw::RectTransform> target;  // the button the lesson is about
  int level = 0;                      // the level it teaches

  Showing showing_ = Showing::Nothing;
  float shownFor_ = 0.0f;          // s, in the current showing
  const void* attempt_ = nullptr;  // the level clone the press was made in
  bool pressed_ = false;
};
