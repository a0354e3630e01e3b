#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "game/outcome/ActionController.h"
#include "game/ui/UIMainManager.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/RectTransform.h"
#include "tests/game/GameScene.h"

namespace {

struct Screen {
  int width, height;
};
// Portrait at the reference aspect, and a tall phone's.
const Screen kScreens[] = {{540, 960}, {540, 1170}};

// The UI over a stage: the pill and the dots cover nothing; the buttons neither the middle of an object nor more
// than this share of its picture's box.
const char* const kUi[] = {"Level Label", "Stage Dots", "Grow Button", "Shrink Button"};
constexpr float kMostButtonCover = 0.25f;

// The corners of a primitive's mesh in its own units.
std::vector<glm::vec3> Corners(sw::PrimitiveMesh mesh) {
  const float halfY =
      mesh == sw::PrimitiveMesh::Cylinder || mesh == sw::PrimitiveMesh::Capsule ? 1.0f : 0.5f;  // the tall ones
  std::vector<glm::vec3> corners;
  for (float x : {-0.5f, 0.5f})
    for (float y : {-halfY, halfY})
      for (float z : {-0.5f, 0.5f}) corners.push_back({x, y, z});
  return corners;
}

sw::Rect Intersection(const sw::Rect& a, const sw::Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Every stage of every shipped level as it is first seen: the UI up in that view (the level pill and the stage dots
// always, the scale buttons when the laser rests on something) keeps clear of the objects the stage is about.
class UiClearanceTest : public sw::test::GameScene {
 protected:
  // The screen rectangle (pixels, origin bottom-left) of what is drawn of the object, cut to the screen.
  sw::Rect Projected(const ScalableObject& object, const Screen& screen) {
    const sw::Camera& camera = *sw::Camera::GetMain((*world)->GetScene());
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (const sw::MeshRenderer* r : object.GetGameObject().GetComponentsInChildren<sw::MeshRenderer>()) {
      if (!r->IsVisible()) continue;
      const glm::mat4 model = r->GetTransform().GetLocalToWorldMatrix();
      for (const glm::vec3 corner : Corners(r->GetMesh())) {
        const glm::vec3 p = camera.WorldToScreenPoint(glm::vec3(model * glm::vec4(corner, 1.0f)));
        if (p.z <= 0.0f) continue;  // behind the camera
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
      }
    }
    if (hi.x < lo.x) return {};
    const sw::Rect all{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    return Intersection(all, {0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)});
  }
};

TEST_F(UiClearanceTest, TheUiCoversNoScalableObjectInAnyStagesFirstView) {
  std::vector<std::string> covered;
  const int levels = static_cast<int>(GameController::Instance()->GetLevels().size());
  ASSERT_GT(levels, 0);
  for (const Screen& screen : kScreens) {
    (*world)->GetInput().SetScreenSize(screen.width, screen.height);
    for (int level = 0; level < levels; ++level) {
      GameController& game = *GameController::Instance();
      game.SetLevel(level);
      game.LoadLevel();
      world->Step();
      const int stages = static_cast<int>(game.GetLevelObject()->GetStages().size());
      for (int stage = 0; stage < stages; ++stage) {
        game.StartAtStage(stage);
        game.LoadLevel();
        world->Step(2);
        const ActionController* judge =
            game.GetLevelObject()->GetStages()[static_cast<size_t>(stage)]->actionController.Get();
        if (judge == nullptr) continue;
        // The scale buttons count where they are up: the laser rests on something in this first view.
        sw::GameObject& zone = *UIMainManager::Instance()->inGamePanel->GetScaleButtonZone();
        const bool buttonsUp = zone.IsActiveSelf();
        zone.SetActive(true);
        std::vector<sw::Rect> uiRects;
        for (const char* ui : kUi) {
          const bool button = std::string(ui).find("Button") != std::string::npos;
          uiRects.push_back(button && !buttonsUp ? sw::Rect{} : Get<sw::RectTransform>(ui).GetScreenRect());
        }
        zone.SetActive(buttonsUp);
        for (const sw::Ref<ScalableObject>& object : judge->scalableObjects) {
          const sw::Rect seen = Projected(*object, screen);
          const std::string where = std::to_string(screen.width) + "x" + std::to_string(screen.height) + " level " +
                                    std::to_string(level) + " stage " + std::to_string(stage) + ": ";
          const std::string what = GameEvents::NameOf(object->GetGameObject());
          float buttonArea = 0.0f;
          for (size_t u = 0; u < uiRects.size(); ++u) {
            const sw::Rect both = Intersection(seen, uiRects[u]);
            if (!(both.width > 0.0f && both.height > 0.0f)) continue;
            if (u < 2) {
              covered.push_back(where + "\"" + kUi[u] + "\" over " + what + " by " +
                                std::to_string(static_cast<int>(both.width)) + "x" +
                                std::to_string(static_cast<int>(both.height)) + " px");
            } else {
              buttonArea += both.width * both.height;
              if (uiRects[u].Contains(seen.GetCenter()))
                covered.push_back(where + kUi[u] + " over the middle of " + what);
            }
          }
          // A plank at the player's feet runs under the buttons whatever they do; most of it stays in sight.
          if (buttonArea > kMostButtonCover * seen.width * seen.height) {
            covered.push_back(where + "the buttons over " +
                              std::to_string(static_cast<int>(100.0f * buttonArea / (seen.width * seen.height))) +
                              "% of " + what);
          }
        }
      }
    }
  }
  std::string list;
  for (const std::string& line : covered) list += line + "\n";
  EXPECT_TRUE(covered.empty()) << covered.size() << " overlaps:\n" << list;
}

}  // namespace
