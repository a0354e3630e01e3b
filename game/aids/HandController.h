#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "core/singleton/Singleton.h"
#include "platform/fx/ParticleSystem.h"
#include "platform/input/FingerSubscription.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"

// A hand drawn on its own canvas above the game that mirrors the player's touches, for gameplay videos: it jumps
// to where a finger goes down, shows the pressed picture with a click effect, follows the finger, and lifts when
// the finger goes up. It can also follow the pointer between touches, and outline a frame of frameSize's
// proportions. Off (isShowHand false) it does nothing visible.
//
// The settings are class-wide and set by tools before the game starts; nothing in the game sets them.
class HandController : public Tovrek::Core::Runtime::Singleton::Singleton<HandController> {
  SW_TYPE(HandController, Tovrek::Core::Runtime::Singleton::Singleton<HandController>)

  static void Describe(sw::TypeBuilder<HandController>& t);

  static inline bool isShowHand = false;         // while false, touches and the pointer leave the hand alone
  static inline bool isHandShadow = false;       // the hand image's shadow on at start
  static inline bool isHandFollowMouse = false;  // shown between touches, following the pointer
  static inline glm::vec2 handOffset{0.0f};      // overlay units, added to every hand position
  static inline float handRotation = 0.0f;       // degrees about the screen's z, applied at start
  static inline bool isFrame16x9 = false;        // outline the frame in the overlay pass
  static inline glm::ivec2 frameSize{9, 16};     // the frame's width and height proportions
  // Read at start as a 1-based hand type; SetHandType leaves the 0-based sprite index in it.
  static inline int handTypeIndex = 1;

  // Every setting back to its initial value.
  static void ResetSettings();

  void Init() override {}
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroyed() override;
  void OnOverlayGui() override;

  // Selects a sprite pair by 1-based type, wrapping past the last pair.
  void SetHandType(int handType);
  // Screen points in pixels, origin bottom-left.
  void HandDown(glm::vec2 screenPoint);
  void UpdateHandPos(glm::vec2 screenPoint);
  void HandUp(glm::vec2 screenPoint);
  void SetHandFollowMouse(bool follow);
  void SetHandShadow(bool isShadow);
  // Turns the image now; handRotation stays as it is.
  void SetHandRotation(int rotation);
  void CalculateFrameRect();
  // A scripted tap at a point of the overlay's rectangle, without the offset; start it on this overlay.
  sw::Routine CoHandTap(glm::vec2 localPos);

  bool IsHolding() const { return isHolding; }
  sw::Rect GetFrameRect() const { return frameRect; }
  float GetTapTime() const { return tapTime; }

 private:
  sw::Routine CoHandDown();
  sw::Routine CoHandUp();
  // The sprite of the current hand type; throws std::out_of_range when the index is outside the list.
  const std::string& SpriteAt(const std::vector<std::string>& sprites) const;
  bool ToLocal(glm::vec2 screenPoint, glm::vec2& localPoint) const;
  void ShowHand(bool show);

  sw::Ref<sw::ParticleSystem> clickEff;
  sw::Ref<sw::RectTransform> handTrans;
  sw::Ref<sw::Image> handImg;
  sw::Ref<sw::Shadow> handShadow;
  std::vector<std::string> fingerUpSprites;    // one finger-lifted picture per hand type
  std::vector<std::string> fingerDownSprites;  // and its finger-pressed picture, in the same order
  float tapTime = 0.3f;                        // s the lifted picture stays before the hand hides
  sw::Ref<sw::RectTransform> rectTrans;
  bool isHolding = false;
  sw::Ref<sw::Canvas> canvas;
  sw::Rect frameRect;  // px

  sw::FingerSubscription downSubscription_;
  sw::FingerSubscription updateSubscription_;
  sw::FingerSubscription upSubscription_;
  // Whether handTypeIndex holds an index already, so that an overlay started later reads the same type.
  static inline bool handTypeIsIndex_ = false;
};
