/*
 * Follows backdrops through the pool that popups share. Registering a backdrop with a canvas fills
 * the pool with hidden clones; showing a popup takes the clone at the head and sorts it one below
 * the popup, and hiding the popup puts it back at the tail. The backdrop therefore has to be
 * registered before a popup is shown, or the popup appears without one. Tests keep a copy of the
 * first pool so they can name clones while the queue changes.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/UIElementAnimator.h"
#include "platform/ui/UIElementAnimatorManager.h"
#include "tests/platform/ui/UiFixture.h"

namespace sw::test {
namespace {

class BackdropPoolTest : public UiFixture {
 protected:
  void SetUp() override {
    // The backdrop as a scene would have it: a hidden, full-screen dimmer on the UI canvas.
    GameObject& object = MakeElement("Backdrop", canvas, {0.5f, 0.5f}, {0, 0}, {1080, 1920});
    // An offset that a clone would not have by chance, so the tests can tell that its local
    // placement was kept.
    object.GetTransform().SetLocalPosition({0, 5, 0});
    object.AddComponent<Image>().SetColor({0, 0, 0, 0.6f});
    object.SetActive(false);  // as a hidden element is stored
    backdrop = &object.AddComponent<UIElementAnimator>();
    backdrop->SetStartVisible(false);
    backdrop->SetInAnimation({UIAnimationType::Fade, 0.2f, Ease::Linear});
    backdrop->SetOutAnimation({UIAnimationType::Fade, 0.2f, Ease::Linear});
    // Differs from the orders the popups use, so a later check can tell that a backdrop sorts
    // through its own canvas and leaves this one at 10.
    canvas.GetComponent<Canvas>()->SetSortingOrder(10);
  }

  UIElementAnimator& MakePopup(const char* name, int sortingOrder) {
    GameObject& object = MakeElement(name, canvas, {0.5f, 0.5f}, {0, 0}, {600, 400});
    // The popup has its own canvas, whose order decides its backdrop's: 30 puts the backdrop at
    // 29. Both animations last 0.2 s, or 12 steps.
    object.AddComponent<Canvas>().SetSortingOrder(sortingOrder);
    object.SetActive(false);
    UIElementAnimator& popup = object.AddComponent<UIElementAnimator>();
    popup.SetStartVisible(false);
    popup.SetUseBackdrop(true);
    popup.SetInAnimation({UIAnimationType::Scale, 0.2f, Ease::OutBack});
    popup.SetOutAnimation({UIAnimationType::Scale, 0.2f, Ease::Linear});
    return popup;
  }

  static UIElementAnimatorManager& Manager(Scene& scene) { return UIElementAnimatorManager::Get(scene); }

  GameObject& canvas = MakeCanvas("Canvas");
  UIElementAnimator* backdrop = nullptr;
};

TEST_F(BackdropPoolTest, RegistrationMakesThreeHiddenClonesUnderTheCanvas) {
  UIElementAnimatorManager::RegisterBackdrop(backdrop, &canvas.GetTransform());
  UIElementAnimatorManager& manager = Manager(scene);
  EXPECT_EQ(manager.GetGameObject().GetName(), "UIElementAnimatorManager");
  EXPECT_EQ(manager.GetRegisteredBackdrop(), backdrop);

  const std::vector<UIElementAnimator*> pool = manager.GetPool();
  ASSERT_EQ(pool.size(), 3u);
  for (UIElementAnimator* clone : pool) {
    EXPECT_NE(clone, backdrop);
    EXPECT_EQ(clone->GetTransform().GetParent(), &canvas.GetTransform());
    EXPECT_EQ(clone->GetTransform().GetLocalPosition(), glm::vec3(0, 5, 0));
    EXPECT_FALSE(clone->IsVisible());
    EXPECT_FALSE(clone->GetGameObject().IsActiveSelf());
  }
  // Instance ids grow with creation, so rising ids along the queue mean that the first clone made
  // is the first to be taken.
  EXPECT_LT(pool[0]->GetInstanceID(), pool[1]->GetInstanceID()) << "queued in the order made";
  EXPECT_LT(pool[1]->GetInstanceID(), pool[2]->GetInstanceID());

  // A backdrop copied while it is up goes into the pool hidden.
  backdrop->Show(true);
  UIElementAnimatorManager::RegisterBackdrop(backdrop, &canvas.GetTransform());
  for (UIElementAnimator* clone : manager.GetPool()) EXPECT_FALSE(clone->GetGameObject().IsActiveSelf());
}

TEST_F(BackdropPoolTest, PopupsTakeBackdropsFromTheHeadAndReturnThemToTheTail) {
  UIElementAnimatorManager::RegisterBackdrop(backdrop, &canvas.GetTransform());
  UIElementAnimatorManager& manager = Manager(scene);
  // A copy, so made[0] to made[2] keep their meaning while clones leave and rejoin the pool.
  const std::vector<UIElementAnimator*> made = manager.GetPool();
  UIElementAnimator& win = MakePopup("Win", 30);
  UIElementAnimator& lose = MakePopup("Lose", 20);

  win.Show();
  EXPECT_EQ(win.GetBackdrop(), made[0]);
  EXPECT_TRUE(made[0]->IsVisible());
  EXPECT_TRUE(made[0]->IsAnimating()) << "an animated show fades its backdrop in";
  EXPECT_EQ(made[0]->GetCanvasSortingOrder(), 29);
  EXPECT_EQ(canvas.GetComponent<Canvas>()->GetSortingOrder(), 10) << "the backdrop got a canvas of its own";
  lose.Show(true);
  EXPECT_EQ(lose.GetBackdrop(), made[1]);
  EXPECT_FALSE(made[1]->IsAnimating()) << "an instant show shows its backdrop instantly";
  EXPECT_EQ(made[1]->GetCanvasSortingOrder(), 19);
  EXPECT_EQ(manager.GetPool(), (std::vector<UIElementAnimator*>{made[2]}));

  world.Step(12);
  // The clone goes back to the pool at once, though it is still fading: the popup lets go of it,
  // it counts as not visible, but its object stays active for the 12 steps of the fade. The queue
  // goes from {2} to {2, 0}, and to {2, 0, 1} once the other popup hides.
  win.Hide();
  EXPECT_EQ(win.GetBackdrop(), nullptr);
  EXPECT_FALSE(made[0]->IsVisible());
  EXPECT_TRUE(made[0]->GetGameObject().IsActiveSelf()) << "fading out with its popup";
  EXPECT_EQ(manager.GetPool(), (std::vector<UIElementAnimator*>{made[2], made[0]}));
  world.Step(12);
  EXPECT_FALSE(made[0]->GetGameObject().IsActiveSelf());
  EXPECT_FALSE(win.GetGameObject().IsActiveSelf());

  lose.Hide(true);
  EXPECT_FALSE(made[1]->GetGameObject().IsActiveSelf());
  EXPECT_EQ(manager.GetPool(), (std::vector<UIElementAnimator*>{made[2], made[0], made[1]}));
}

TEST_F(BackdropPoolTest, AnEmptyPoolMakesAFourthUnderTheCanvasKeepingItsLocalPlacement) {
  UIElementAnimatorManager::RegisterBackdrop(backdrop, &canvas.GetTransform());
  UIElementAnimatorManager& manager = Manager(scene);
  manager.GetTransform().SetLocalPosition({400, 300, 0});  // the clone must not pick this up
  std::vector<UIElementAnimator*> popups;
  for (const char* name : {"A", "B", "C", "D"}) popups.push_back(&MakePopup(name, 5));
  // Three popups empty the pool, so the fourth needs a new clone. Had that clone passed through
  // the manager's transform on its way to the canvas, the offset set above would show in its
  // position.
  for (UIElementAnimator* popup : popups) popup->Show(true);

  UIElementAnimator* fourth = popups[3]->GetBackdrop();
  ASSERT_NE(fourth, nullptr);
  for (int i = 0; i < 3; ++i) EXPECT_NE(fourth, popups[i]->GetBackdrop());
  EXPECT_EQ(fourth->GetTransform().GetParent(), &canvas.GetTransform());
  EXPECT_EQ(fourth->GetTransform().GetLocalPosition(), glm::vec3(0, 5, 0));
  EXPECT_TRUE(fourth->IsVisible());
  EXPECT_EQ(fourth->GetCanvasSortingOrder(), 4);
  EXPECT_TRUE(manager.GetPool().empty());

  popups[3]->Hide(true);
  // The extra clone is kept for reuse, so the pool can grow past its first three.
  EXPECT_EQ(manager.GetPool(), (std::vector<UIElementAnimator*>{fourth}));
}

TEST_F(BackdropPoolTest, WithoutARegisteredBackdropPopupsShowAlone) {
  UIElementAnimator& popup = MakePopup("Popup", 5);
  popup.Show(true);
  EXPECT_EQ(popup.GetBackdrop(), nullptr);

  // Registering null is accepted and leaves the pool empty, unlike a backdrop without a canvas,
  // which throws.
  UIElementAnimatorManager::RegisterBackdrop(nullptr, &canvas.GetTransform());
  EXPECT_TRUE(Manager(scene).GetPool().empty());
  popup.Hide(true);
  popup.Show(true);
  EXPECT_EQ(popup.GetBackdrop(), nullptr);

  try {
    UIElementAnimatorManager::RegisterBackdrop(backdrop, nullptr);
    ADD_FAILURE() << "expected invalid_argument";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(),
                 "UIElementAnimatorManager::RegisterBackdrop: backdrop \"Backdrop\" was given without a canvas "
                 "transform");
  }
  // None of the calls above, the refused one included, left a second manager in the scene.
  EXPECT_EQ(scene.CountObjectsOfType<UIElementAnimatorManager>(), 1);
}

}  // namespace
}  // namespace sw::test
