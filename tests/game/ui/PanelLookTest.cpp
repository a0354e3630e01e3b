/*
 * Compares three views of the same UI at several screen sizes: the rectangles the layout gives,
 * the quads the batcher draws and the button that a tap finds. SetScreen changes the size, Build
 * draws the scene into a fresh list, and the two Expect helpers pick out an element's quads by
 * their colour. No frame is stepped between sizes, so layout and drawing must follow the new size
 * at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scaling/LazeRaycast.h"
#include "game/ui/UIMainManager.h"
#include "platform/ui/CanvasBatcher.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiInput.h"
#include "tests/game/GameScene.h"

namespace {

struct Screen {
  int width, height;
};
// The same 9:16 shape at two resolutions, a wide screen and a narrower, taller one, so both
// scaling and changed proportions are covered.
const Screen kScreens[] = {{1080, 1920}, {540, 960}, {1280, 720}, {1170, 2532}};

// The shipped scene's UI as it is drawn: where its buttons are, and whether its words fit their boxes.
class PanelLookTest : public sw::test::GameScene {
 protected:
  void SetScreen(Screen s) { (*world)->GetInput().SetScreenSize(s.width, s.height); }
  glm::vec2 ScreenSize() {
    return {static_cast<float>((*world)->GetInput().GetScreenWidth()),
            static_cast<float>((*world)->GetInput().GetScreenHeight())};
  }
  std::vector<sw::GuiDrawList::Quad> Build() {
    sw::GuiDrawList list;
    batcher.Build((*world)->GetScene(), ScreenSize(), list);
    return list.quads;
  }
  // The button's tap point at its centre, and whether its own picture is drawn there.
  void ExpectTappableWhereDrawn(const std::string& name) {
    SCOPED_TRACE(name);
    sw::Button& button = Get<sw::Button>(name);
    const sw::Rect r = button.GetComponent<sw::RectTransform>()->GetScreenRect();
    const glm::vec2 tap = r.GetCenter();
    EXPECT_EQ(sw::UiInput::FindButtonAt((*world)->GetScene(), tap), &button);
    const sw::Color color = button.GetComponent<sw::Image>()->GetColor();
    bool drawn = false;
    for (const auto& q : Build()) {
      // Taps count y from the bottom and quads from the top: on a 1920 high screen a tap at y 300
      // is looked for at 1620.
      drawn = drawn || (q.tint == color && q.rect.Contains({tap.x, ScreenSize().y - tap.y}));
    }
    EXPECT_TRUE(drawn);
  }
  // Every shown text's glyphs stay inside its element.
  void ExpectWordsFit() {
    for (sw::Text* text : (*world)->GetScene().FindObjectsOfType<sw::Text>()) {
      SCOPED_TRACE(text->GetGameObject().GetName() + ": " + text->GetText());
      const sw::Color color = text->GetColor();
      // A colour unlikely to be used elsewhere marks this text's glyphs among the quads. It is put
      // back right after drawing, so that the next text is marked alone.
      text->SetColor({0.123f, 0.456f, 0.789f, 1});
      const std::vector<sw::GuiDrawList::Quad> quads = Build();
      text->SetColor(color);
      const sw::Rect box = text->GetComponent<sw::RectTransform>()->GetScreenRect();
      const float slack = 2.0f;
      int glyphs = 0;
      for (const auto& q : quads) {
        if (!(q.tint == sw::Color{0.123f, 0.456f, 0.789f, 1})) continue;
        ++glyphs;
        // The box's upper edge in quad coordinates: with y 300 and height 100 on a 1920 high
        // screen it is 1520.
        const float top = ScreenSize().y - (box.y + box.height);
        EXPECT_GE(q.rect.x, box.x - slack);
        EXPECT_LE(q.rect.x + q.rect.width, box.x + box.width + slack);
        EXPECT_GE(q.rect.y, top - slack);
        EXPECT_LE(q.rect.y + q.rect.height, top + box.height + slack);
      }
      // Without a glyph the bounds above would pass with nothing checked.
      EXPECT_GT(glyphs, 0);
    }
  }

  sw::CanvasBatcher batcher;
};

TEST_F(PanelLookTest, TheScaleButtonsAreDrawnWhereTheyAreTappedAndTheirWordsFit) {
  ASSERT_NE(AimDown(), nullptr);
  for (const Screen s : kScreens) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    SetScreen(s);
    ExpectTappableWhereDrawn("Grow Button");
    ExpectTappableWhereDrawn("Shrink Button");
    ExpectWordsFit();
  }
  EXPECT_EQ(world->GetLog().Count(sw::LogLevel::Error), 0);
}

TEST_F(PanelLookTest, APopupDimsAndBlocksTheGameBehindItAndItsButtonIsWhereItIsDrawn) {
  ASSERT_NE(AimDown(), nullptr);
  UIMainManager::Instance()->losePanel->ShowPanel();
  // Half a second for the popup to open before its places are measured.
  world->Step(30);
  for (const Screen s : kScreens) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    SetScreen(s);
    ExpectTappableWhereDrawn("Retry Button");
    const glm::vec2 grow = Get<sw::RectTransform>("Grow Button").GetScreenRect().GetCenter();
    EXPECT_EQ(sw::UiInput::FindButtonAt((*world)->GetScene(), grow), nullptr) << "the backdrop takes the tap";
    const sw::Color dim = Get<sw::Image>("Backdrop").GetColor();
    bool dimmed = false;
    for (const auto& q : Build()) {
      // The quad has to span the screen both ways, less half a pixel for rounding; a smaller one
      // would leave part of the game undimmed.
      dimmed =
          dimmed || (q.tint == dim && q.rect.width >= ScreenSize().x - 0.5f && q.rect.height >= ScreenSize().y - 0.5f);
    }
    EXPECT_TRUE(dimmed);
    ExpectWordsFit();
  }
  // Closes the lose panel, so that the button and words checked next are seen with the win panel
  // alone.
  Click("Retry Button");
  world->Step(30);
  UIMainManager::Instance()->winPanel->ShowPanel();
  world->Step(30);
  for (const Screen s : kScreens) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    SetScreen(s);
    ExpectTappableWhereDrawn("Next Button");
    ExpectWordsFit();
  }
  EXPECT_EQ(world->GetLog().Count(sw::LogLevel::Error), 0);
}

TEST_F(PanelLookTest, TheLevelLabelShowsTheLevelBeingPlayed) {
  sw::Text& label = Get<sw::Text>("Level Text");
  EXPECT_EQ(label.GetText(), "LEVEL 1");
  GameController::Instance()->NextLevel();
  world->Step();
  EXPECT_EQ(label.GetText(), "LEVEL 2");
  // From the second level one call goes to the first and the next goes round to the last. The
  // label counts from 1, so the last of n levels reads LEVEL n.
  GameController::Instance()->PreviousLevel();
  GameController::Instance()->PreviousLevel();
  const size_t count = GameController::Instance()->GetLevels().size();
  EXPECT_EQ(label.GetText(), "LEVEL " + std::to_string(count)) << "back round to the last level";
}

}  // namespace
