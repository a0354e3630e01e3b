/*
 * Gives UI tests a world of their own and builders for canvases and anchored elements in its
 * scene. The builders return references, so a test adds further components to what it gets back.
 * Later siblings are drawn over earlier ones, so the order of the calls decides what covers what.
 * The scene reference points into world, which must therefore be declared first.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include <glm/vec2.hpp>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

namespace sw::test {

// A test world with a screen of a chosen size and helpers to lay out a canvas by hand.
class UiFixture : public ::testing::Test {
 protected:
  void SetScreen(int width, int height) { world->GetInput().SetScreenSize(width, height); }

  GameObject& MakeCanvas(const std::string& name, int sortingOrder = 0) {
    GameObject& object = scene.CreateGameObject(name);
    object.AddComponent<Canvas>().SetSortingOrder(sortingOrder);
    return object;
  }

  // An element anchored at one point of its parent.
  GameObject& MakeElement(const std::string& name, GameObject& parent, glm::vec2 anchor, glm::vec2 position,
                          glm::vec2 size, glm::vec2 pivot = {0.5f, 0.5f}) {
    GameObject& object = scene.CreateGameObject(name, &parent.GetTransform());
    RectTransform& rect = object.AddComponent<RectTransform>();
    // With both anchors on one point, the size delta is the element's own size, whatever its
    // parent measures.
    rect.SetAnchorMin(anchor);
    rect.SetAnchorMax(anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    rect.SetPivot(pivot);
    return object;
  }

  // The object must have a RectTransform, as those from MakeElement do.
  static Rect ScreenRect(const GameObject& object) { return object.GetComponent<RectTransform>()->GetScreenRect(); }

  TestWorld world;
  Scene& scene = world.GetScene();
};

inline void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.width, expected.width, 1e-3f);
  EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

}  // namespace sw::test
