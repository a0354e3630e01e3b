/*
 * Moves a hand picture over the screen from finger events and swaps its sprites in timed routines.
 * OnStart subscribes to the fingers and applies the class-wide settings; from then on HandDown,
 * UpdateHandPos and HandUp convert each screen point with ToLocal, place the hand and, on down and
 * up, start a routine. OnUpdate places it from the pointer only while isHolding is false, so the
 * two sources do not compete during a touch. The frame outline is separate and is drawn in
 * OnOverlayGui.
 */
#include "game/aids/HandController.h"

#include <stdexcept>
#include <string>

#include "core/utils/WaitUtils.h"
#include "game/aids/Drawing.h"
#include "platform/input/Fingers.h"
#include "platform/input/Input.h"
#include "platform/math/Euler.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/Camera.h"
#include "platform/scene/RefCodec.h"
#include "platform/ui/SpriteInfo.h"

SW_DEFINE_TYPE(HandController, "HandController")

using Tovrek::Core::Runtime::Utils::WaitUtils;

namespace {

constexpr sw::Color kFrameColor{1.0f, 0.0f, 0.0f, 1.0f};
constexpr float kFrameLineWidth = 10.0f;  // px

}  // namespace

void HandController::Describe(sw::TypeBuilder<HandController>& t) {
  t.Field("clickEff", &HandController::clickEff).Required();
  t.Field("handTrans", &HandController::handTrans).Required();
  t.Field("handImg", &HandController::handImg).Required();
  t.Field("handShadow", &HandController::handShadow).Required();
  t.Field("fingerUpSprites", &HandController::fingerUpSprites);
  t.Field("fingerDownSprites", &HandController::fingerDownSprites);
  t.Field("tapTime", &HandController::tapTime);
  t.Operation("CalculateFrameRect", &HandController::CalculateFrameRect);
  t.Check(+[](const HandController& h, sw::ReadContext& ctx) {
    if (h.fingerUpSprites.empty()) {
      sw::ReadContext::Scope at(ctx, "fingerUpSprites");
      ctx.Fail("at least one finger-lifted sprite");
    }
    // SetHandType wraps the index by the length of the lifted list and then uses it in the pressed
    // list, so the lengths must match.
    if (h.fingerDownSprites.size() != h.fingerUpSprites.size()) {
      sw::ReadContext::Scope at(ctx, "fingerDownSprites");
      ctx.Fail("one finger-pressed sprite for each of the " + std::to_string(h.fingerUpSprites.size()) +
               " finger-lifted ones");
    }
    // Written as a negation so that NaN is refused as well.
    if (!(h.tapTime >= 0.0f)) {
      sw::ReadContext::Scope at(ctx, "tapTime");
      ctx.Fail("a time of 0 s or more");
    }
  });
}

void HandController::ResetSettings() {
  isShowHand = false;
  isHandShadow = false;
  isHandFollowMouse = false;
  handOffset = glm::vec2(0.0f);
  handRotation = 0.0f;
  isFrame16x9 = false;
  frameSize = glm::ivec2(9, 16);
  handTypeIndex = 1;
  // Goes with the 1 set above: with the flag still set, OnStart would read that 1 as an index and
  // pick type 2.
  handTypeIsIndex_ = false;
}

void HandController::OnStart() {
  // The callbacks hold this object's pointer, so OnDestroyed must remove all three subscriptions,
  // or a later touch would call into a destroyed overlay.
  downSubscription_ = sw::Fingers::OnDown([this](const sw::Finger& f) { HandDown(f.screenPosition); });
  updateSubscription_ = sw::Fingers::OnUpdate([this](const sw::Finger& f) { UpdateHandPos(f.screenPosition); });
  upSubscription_ = sw::Fingers::OnUp([this](const sw::Finger& f) { HandUp(f.screenPosition); });
  rectTrans = GetComponent<sw::RectTransform>();
  canvas = GetComponent<sw::Canvas>();
  // Without pointer following the hand starts hidden and appears at the first touch.
  ShowHand(isHandFollowMouse);
  handShadow->SetEnabled(isHandShadow);
  handImg->GetTransform().SetLocalRotation(sw::QuatFromEuler({0.0f, 0.0f, handRotation}));
  // After an earlier overlay's SetHandType the setting holds an index; read back, it names the same type.
  SetHandType(handTypeIsIndex_ ? handTypeIndex + 1 : handTypeIndex);
}

void HandController::OnDestroyed() {
  downSubscription_.Remove();
  updateSubscription_.Remove();
  upSubscription_.Remove();
}

void HandController::OnUpdate() {
  if (isHolding || !isShowHand || !isHandFollowMouse) return;
  const sw::Camera* camera = sw::Camera::GetMain(GetScene());
  if (camera == nullptr) return;
  // The pointer goes through the viewport, a fraction of the camera's view, to the canvas's own
  // pixels: halfway across a canvas 1920 wide is 960.
  const glm::vec3 viewport = camera->ScreenToViewportPoint(glm::vec3(sw::Input::GetMousePosition(), 0.0f));
  const sw::Rect pixels = canvas->GetPixelRect();
  glm::vec2 local(0.0f);
  if (ToLocal({viewport.x * pixels.width, viewport.y * pixels.height}, local)) {
    handTrans->SetAnchoredPosition(local + handOffset);
  }
}

void HandController::SetHandType(int handType) {
  handTypeIndex = handType;
  // With 2 pairs, type 3 gives (3 - 1) % 2 = 0, the first pair again. Types start at 1: with
  // several pairs, 0 gives -1, which SpriteAt answers with an exception. The check in Describe
  // keeps the divisor from being 0.
  handTypeIndex = (handType - 1) % static_cast<int>(fingerUpSprites.size());
  handTypeIsIndex_ = true;
  const std::string& sprite = SpriteAt(fingerDownSprites);
  handImg->SetSprite(sprite);
  // The fingertip marked as the sprite's pivot lands on the hand rectangle's origin.
  const sw::SpriteInfo info = sw::SpriteInfo::Load(sprite);
  sw::RectTransform& imageRect = *handImg->GetGameObject().GetComponent<sw::RectTransform>();
  // Dividing by the size turns the pivot into a fraction of the picture: (32, 96) in 128 by 128 is
  // (0.25, 0.75). The routines change sprites without setting it again, so the lifted picture is
  // also placed by the pressed one's pivot.
  imageRect.SetPivot(info.pivot / info.size);
  imageRect.SetAnchoredPosition(glm::vec2(0.0f));
}

void HandController::HandDown(glm::vec2 screenPoint) {
  if (!isShowHand) return;
  // Set before the conversion can fail, so pointer following pauses for the whole touch even if
  // the point gives no position.
  isHolding = true;
  glm::vec2 local(0.0f);
  if (!ToLocal(screenPoint, local)) return;
  ShowHand(true);
  handTrans->SetAnchoredPosition(local + handOffset);
  StartRoutine(CoHandDown());
}

void HandController::UpdateHandPos(glm::vec2 screenPoint) {
  glm::vec2 local(0.0f);
  if (isShowHand && ToLocal(screenPoint, local)) handTrans->SetAnchoredPosition(local + handOffset);
}

void HandController::HandUp(glm::vec2 screenPoint) {
  if (!isShowHand) return;
  isHolding = false;
  glm::vec2 local(0.0f);
  if (!ToLocal(screenPoint, local)) return;
  handTrans->SetAnchoredPosition(local + handOffset);
  StartRoutine(CoHandUp());
}

void HandController::SetHandFollowMouse(bool follow) {
  // Takes effect at once: turning it off also hides the hand.
  isHandFollowMouse = follow;
  ShowHand(follow);
}

void HandController::SetHandShadow(bool isShadow) {
  // Kept in the class-wide setting too, so an overlay started later begins with the same shadow
  // state.
  isHandShadow = isShadow;
  handShadow->SetEnabled(isShadow);
}

void HandController::SetHandRotation(int rotation) {
  handImg->GetTransform().SetLocalRotation(sw::QuatFromEuler({0.0f, 0.0f, static_cast<float>(rotation)}));
}

void HandController::CalculateFrameRect() {
  // frameSize.y is a divisor below, and the settings can be changed from outside at any time.
  if (frameSize.x < 1 || frameSize.y < 1) {
    throw std::invalid_argument("HandController.frameSize must be positive, not (" + std::to_string(frameSize.x) +
                                ", " + std::to_string(frameSize.y) + ")");
  }
  const int height = sw::Input::GetScreenHeight();
  const int width = sw::Input::GetScreenWidth();
  // Whole-number division comes first: at 1920 by 1080 with 9:16, 1080 / 16 = 67, times 9 is 603
  // wide, and frameX is (1920 - 603) / 2 = 658.
  const int frameWidth = height / frameSize.y * frameSize.x;
  const int frameX = (width - frameWidth) / 2;  // negative on a screen narrower than the frame
  frameRect = {static_cast<float>(frameX), 0.0f, static_cast<float>(frameWidth), static_cast<float>(height)};
}

void HandController::OnOverlayGui() {
  // The overlay pass runs only while the game does. A negative x left by the last pass stops the outline for good.
  if (!isFrame16x9 || frameRect.x < 0.0f) return;
  CalculateFrameRect();
  const glm::vec2 min = frameRect.GetMin(), max = frameRect.GetMax();
  // Two sides are enough: the frame is as tall as the screen, so its top and bottom lie on the
  // screen's edges.
  Drawing::DrawLine(glm::vec2(min.x, min.y), glm::vec2(min.x, max.y), kFrameColor, kFrameLineWidth);
  Drawing::DrawLine(glm::vec2(max.x, max.y), glm::vec2(max.x, min.y), kFrameColor, kFrameLineWidth);
}

sw::Routine HandController::CoHandDown() {
  handImg->SetSprite(SpriteAt(fingerUpSprites));
  co_await WaitUtils::Wait0p1Sec();
  handImg->SetSprite(SpriteAt(fingerDownSprites));
  // Read after the wait, so the effect plays where the hand has moved to by then.
  clickEff->GetTransform().SetPosition(glm::vec3(handTrans->GetCanvasPosition(), 0.0f));
  clickEff->Play();
}

sw::Routine HandController::CoHandUp() {
  // The same wait as in CoHandDown keeps a quick tap in order: with the finger up 0.05 s after it
  // went down, the pressed picture comes first and the lifted one 0.05 s later.
  co_await WaitUtils::Wait0p1Sec();
  handImg->SetSprite(SpriteAt(fingerUpSprites));
  co_await sw::WaitForSeconds{tapTime};
  // The flag is read after the waits, so following switched on in the meantime keeps the hand
  // visible.
  if (!isHandFollowMouse) ShowHand(false);
}

// Runs whatever isShowHand says and leaves isHolding alone, so with isShowHand and
// isHandFollowMouse both on, OnUpdate goes on moving the hand during the tap.
sw::Routine HandController::CoHandTap(glm::vec2 localPos) {
  handTrans->SetAnchoredPosition(localPos);
  ShowHand(true);
  handImg->SetSprite(SpriteAt(fingerUpSprites));
  co_await WaitUtils::Wait0p2Sec();
  handImg->SetSprite(SpriteAt(fingerDownSprites));
  co_await WaitUtils::Wait0p2Sec();
  handImg->SetSprite(SpriteAt(fingerUpSprites));
  co_await sw::WaitForSeconds{tapTime};
  if (!isHandFollowMouse) ShowHand(false);
}

const std::string& HandController::SpriteAt(const std::vector<std::string>& sprites) const {
  // The index is shared by the class while the lists belong to each overlay, so it is checked at
  // every use.
  if (handTypeIndex < 0 || handTypeIndex >= static_cast<int>(sprites.size())) {
    throw std::out_of_range("HandController: hand sprite index " + std::to_string(handTypeIndex) +
                            " is out of range (" + std::to_string(sprites.size()) + " sprites)");
  }
  return sprites[static_cast<size_t>(handTypeIndex)];
}

// False means there is no local point; callers then leave the hand where it is.
bool HandController::ToLocal(glm::vec2 screenPoint, glm::vec2& localPoint) const {
  return sw::RectTransform::ScreenPointToLocalPointInRectangle(*rectTrans, screenPoint, localPoint);
}

void HandController::ShowHand(bool show) { handTrans->GetGameObject().SetActive(show); }
