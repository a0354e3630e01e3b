/*
 * Checks the quads a canvas batcher makes from a scene, mostly against layouts worked out by hand.
 * A test builds a small tree of UI elements, calls Build and looks at the position, tint, texture
 * and order of the quads. Tints double as names: graphics get distinct colours so that their quads
 * can be found again. Screen rectangles count y down from the top while layout and taps count it
 * up from the bottom, so many expected values contain a flip. Several tests also ask the input
 * code which button a point hits, to keep drawing and tapping in agreement.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <glm/trigonometric.hpp>

#include "platform/fx/ParticleSystem.h"
#include "platform/math/Euler.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasBatcher.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/Image.h"
#include "platform/ui/MeshGraphic.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/SpriteCache.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIElementAnimator.h"
#include "platform/ui/UiInput.h"
#include "tests/platform/ui/UiFixture.h"

namespace sw::test {
namespace {

using Quad = GuiDrawList::Quad;

bool Near(float a, float b, float eps = 1e-3f) { return std::abs(a - b) <= eps; }
bool SameColor(Color a, Color b) { return Near(a.r, b.r) && Near(a.g, b.g) && Near(a.b, b.b) && Near(a.a, b.a); }

// One triangle over its element's lower half and top middle, or a failure when asked to.
class Wedge : public MeshGraphic {
  SW_TYPE(Wedge, MeshGraphic)
  void OnPopulateMesh(UiMesh& mesh) override {
    // Counted before the throw, so a failed attempt is counted as well.
    ++builds;
    if (fail) throw std::runtime_error("no room for a wedge");
    // Positions are relative to the pivot with y up, so this is the bottom-left corner of a 100 by
    // 100 element. It alone has the graphic's colour; the other two are blue, which lets a test
    // see which vertex the quad's tint comes from.
    mesh.AddVert({-50, -50, 0}, GetColor(), {0, 0});
    mesh.AddVert({50, -50, 0}, {0, 0, 1, 1}, {0, 0});
    mesh.AddVert({0, 50, 0}, {0, 0, 1, 1}, {0, 0});
    mesh.AddTriangle(0, 1, 2);
  }
  int builds = 0;
  bool fail = false;
};
SW_DEFINE_TYPE(Wedge, "Test.Wedge")

class CanvasBatcherTest : public UiFixture {
 protected:
  // The screen size is passed separately from the input's, so a test can draw at another
  // resolution than the one taps are measured in. The list is new for each call, while the
  // batcher, with whatever it keeps between frames, lives as long as the test.
  std::vector<Quad> Build(glm::vec2 screen) {
    GuiDrawList list;
    batcher.Build(scene, screen, list);
    return list.quads;
  }
  std::vector<Quad> Build() {
    // Uses the input's own size, so quads and tap points share the same pixels.
    return Build({static_cast<float>(world->GetInput().GetScreenWidth()),
                  static_cast<float>(world->GetInput().GetScreenHeight())});
  }

  Image& Paint(GameObject& object, Color color) {
    Image& image = object.AddComponent<Image>();
    image.SetColor(color);
    return image;
  }
  Button& MakeButton(const std::string& name, GameObject& parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                     Color color) {
    GameObject& object = MakeElement(name, parent, anchor, position, size);
    // The image goes on the button's own object. Tests find a button's quad through that image's
    // colour, and the pressed and locked looks are applied to it.
    Paint(object, color);
    return object.AddComponent<Button>();
  }
  Text& Write(GameObject& object, const std::string& text, Color color, int size = 60) {
    Text& t = object.AddComponent<Text>();
    t.SetText(text);
    t.SetColor(color);
    t.SetFontSize(size);
    return t;
  }

  static std::vector<Quad> WithTint(const std::vector<Quad>& quads, Color tint) {
    std::vector<Quad> found;
    for (const Quad& q : quads) {
      if (SameColor(q.tint, tint)) found.push_back(q);
    }
    return found;
  }
  static const Quad& OnlyWithTint(const std::vector<Quad>& quads, Color tint) {
    // Returned by reference on failure, so it has to outlive the call; static storage makes sure
    // of that.
    static const Quad none{};
    const std::vector<Quad> found = WithTint(quads, tint);
    EXPECT_EQ(found.size(), 1u) << "quads tinted " << tint.r << " " << tint.g << " " << tint.b << " " << tint.a;
    if (found.size() != 1u) return none;
    // Searches the caller's vector again, because a reference into found would dangle once the
    // function returns. The result is valid for as long as the caller keeps its quads.
    for (const Quad& q : quads) {
      if (SameColor(q.tint, tint)) return q;
    }
    return none;
  }
  // A quad's screen rectangle (origin top-left) as a tap point (origin bottom-left).
  glm::vec2 TapPoint(glm::vec2 topLeftPoint) {
    // On a screen 1920 high, a point 300 from the top becomes 1620 from the bottom.
    return {topLeftPoint.x, static_cast<float>(world->GetInput().GetScreenHeight()) - topLeftPoint.y};
  }

  CanvasBatcher batcher;
};

struct Screen {
  int width, height;
};

TEST_F(CanvasBatcherTest, AButtonsQuadIsWhereTapsFindItOnEveryScreen) {
  GameObject& canvas = MakeCanvas("Canvas");
  const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1}, yellow{1, 1, 0, 1}, grey{0.5f, 0.5f, 0.5f, 1};
  Button& corner = MakeButton("Corner", canvas, {0, 1}, {150, -150}, {220, 160}, red);
  Button& centre = MakeButton("Centre", canvas, {0.5f, 0.5f}, {-80, 80}, {300, 300}, green);
  // Stretched across the bottom, 40 units in from each side.
  GameObject& barObject = MakeElement("Bar", canvas, {0, 0}, {0, 90}, {-80, 140}, {0.5f, 0.5f});
  barObject.GetComponent<RectTransform>()->SetAnchorMax({1, 0});
  Paint(barObject, blue);
  Button& bar = barObject.AddComponent<Button>();
  // Moved and scaled by its transform under a moved group, as the press pulse and slides do.
  GameObject& group = MakeElement("Group", canvas, {1, 0.5f}, {-250, 0}, {400, 400});
  group.GetTransform().SetLocalPosition({0, -120, 0});
  Button& pulsed = MakeButton("Pulsed", group, {0.5f, 0.5f}, {0, 0}, {160, 160}, yellow);
  // Scaled by 1.2, the 160-unit button measures 192. The z scale of 0 must not affect a flat
  // element's quad or its taps.
  pulsed.GetTransform().SetLocalScale({1.2f, 1.2f, 0.0f});
  pulsed.GetTransform().SetLocalPosition({10, 20, 0});
  // A plain picture over part of the centre button takes that part's taps.
  GameObject& cover = MakeElement("Cover", canvas, {0.5f, 0.5f}, {-80, 180}, {300, 100});
  Paint(cover, grey);

  for (const Screen s : {Screen{1080, 1920}, Screen{540, 960}, Screen{1280, 720}, Screen{1170, 2532}}) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    // Must come before Build and the taps, since both work from the input's screen size.
    SetScreen(s.width, s.height);
    const std::vector<Quad> quads = Build();
    for (Button* button : {&corner, &centre, &bar, &pulsed}) {
      SCOPED_TRACE(button->GetGameObject().GetName());
      // At 1080 by 1920 a unit is a pixel: the corner button, centred 150 in from the left and the
      // top and 220 by 160 in size, has the rectangle (40, 70, 220, 160).
      const Quad& q = OnlyWithTint(quads, button->GetComponent<Image>()->GetColor());
      EXPECT_EQ(q.matrix, glm::mat3(1.0f));
      const Rect& r = q.rect;
      // Both points lie one pixel inside the bottom corners. The upper part of the centre button
      // is under the cover, where a tap would find no button.
      const glm::vec2 inside[] = {{r.x + 1, r.y + r.height - 1}, {r.x + r.width - 1, r.y + r.height - 1}};
      for (const glm::vec2 p : inside) EXPECT_EQ(UiInput::FindButtonAt(scene, TapPoint(p)), button);
      const glm::vec2 outside[] = {{r.x - 1, r.y + r.height * 0.75f},
                                   {r.x + r.width + 1, r.y + r.height * 0.75f},
                                   {r.x + r.width * 0.5f, r.y + r.height + 1}};
      for (const glm::vec2 p : outside) EXPECT_NE(UiInput::FindButtonAt(scene, TapPoint(p)), button);
      // The layout's top edge is its largest y, so taking that from the screen height gives the
      // quad's y, counted from the top.
      ExpectRect(r, {r.x, s.height - button->GetComponent<RectTransform>()->GetScreenRect().GetMax().y,
                     button->GetComponent<RectTransform>()->GetScreenRect().width,
                     button->GetComponent<RectTransform>()->GetScreenRect().height});
    }
    const Quad& c = OnlyWithTint(quads, grey);
    EXPECT_EQ(UiInput::FindButtonAt(scene, TapPoint(c.rect.GetCenter())), nullptr) << "the cover is drawn on top";
  }
}

TEST_F(CanvasBatcherTest, AHighDensityDrawableStretchesTheLayoutTheInputSees) {
  SetScreen(540, 960);
  GameObject& canvas = MakeCanvas("Canvas");
  MakeButton("Button", canvas, {0, 1}, {150, -150}, {220, 160}, {1, 0, 0, 1});
  const Rect single = Build({540, 960}).at(0).rect;
  // The input still reports 540 by 960, where the button's rectangle is (20, 35, 110, 80). Drawn
  // at twice that size it must be (40, 70, 220, 160), the same layout stretched, not a layout made
  // anew for a larger screen.
  const Rect twice = Build({1080, 1920}).at(0).rect;
  ExpectRect(twice, {single.x * 2, single.y * 2, single.width * 2, single.height * 2});
}

TEST_F(CanvasBatcherTest, CanvasesDrawBySortingOrderAndElementsDepthFirst) {
  const Color a{0.1f, 0, 0, 1}, b{0.2f, 0, 0, 1}, c{0.3f, 0, 0, 1}, d{0.4f, 0, 0, 1}, e{0.5f, 0, 0, 1},
      f{0.6f, 0, 0, 1};
  GameObject& high = MakeCanvas("High", 2);
  GameObject& low = MakeCanvas("Low", 1);
  GameObject& highParent = MakeElement("HighParent", high, {0.5f, 0.5f}, {0, 0}, {600, 600});
  Paint(highParent, a);
  Paint(MakeElement("HighChild", highParent, {0.5f, 0.5f}, {0, 0}, {300, 300}), b);
  // Nested, below everything by its own order, though its parent draws last.
  GameObject& nested = MakeElement("Nested", highParent, {0.5f, 0.5f}, {0, 0}, {200, 200});
  nested.AddComponent<Canvas>().SetSortingOrder(-1);
  Paint(nested, c);
  Paint(MakeElement("HighSibling", high, {0.5f, 0.5f}, {0, 0}, {100, 100}), d);
  Paint(MakeElement("Low1", low, {0.5f, 0.5f}, {0, 0}, {700, 700}), e);
  Paint(MakeElement("Low2", low, {0.5f, 0.5f}, {0, 0}, {650, 650}), f);

  std::vector<float> order;
  for (const Quad& q : Build()) order.push_back(q.tint.r);
  // The red channel names the element. The nested canvas has order -1 and comes first, then Low
  // with order 1 and its two children in turn, then High with order 2: the parent, its child, then
  // the sibling. The nested canvas is left out of its parent's run because it sorts by its own
  // order.
  EXPECT_EQ(order, (std::vector<float>{c.r, e.r, f.r, a.r, b.r, d.r}));
}

TEST_F(CanvasBatcherTest, TheLastQuadOverAPointBelongsToTheButtonATapThereClicks) {
  GameObject& high = MakeCanvas("High", 3);
  GameObject& low = MakeCanvas("Low", 1);
  Button& under = MakeButton("Under", high, {0.5f, 0.5f}, {0, 0}, {400, 400}, {0.1f, 0, 0, 1});
  Button& over = MakeButton("Over", high, {0.5f, 0.5f}, {100, 0}, {400, 400}, {0.2f, 0, 0, 1});
  MakeButton("Lowest", low, {0.5f, 0.5f}, {0, 0}, {900, 900}, {0.3f, 0, 0, 1});
  GameObject& nested = MakeElement("NestedHolder", low, {0.5f, 0.5f}, {0, 0}, {900, 900});
  // The holder has no graphic. Its order of 5 lifts the button inside it above High's 3, although
  // Low itself has only 1.
  nested.AddComponent<Canvas>().SetSortingOrder(5);
  Button& nestedButton = MakeButton("NestedTop", nested, {0.5f, 0.5f}, {-300, 0}, {200, 200}, {0.4f, 0, 0, 1});

  const std::vector<Quad> quads = Build();
  // The points are in tap coordinates, y up. Under spans x from 340 to 740 and Over from 440 to
  // 840, so 540 and 700 lie on both, 400 on Under alone and 240 on the nested button. The last
  // point is above all of these and hits the lowest button.
  for (const glm::vec2 p :
       {glm::vec2(540, 960), glm::vec2(400, 960), glm::vec2(700, 960), glm::vec2(240, 960), glm::vec2(540, 1300)}) {
    SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
    const Quad* top = nullptr;
    for (const Quad& q : quads) {
      // Later quads are drawn over earlier ones, so the last match is what the player sees at that
      // point.
      if (q.rect.Contains({p.x, 1920.0f - p.y})) top = &q;
    }
    ASSERT_NE(top, nullptr);
    Button* hit = UiInput::FindButtonAt(scene, p);
    ASSERT_NE(hit, nullptr);
    EXPECT_TRUE(SameColor(hit->GetComponent<Image>()->GetColor(), top->tint)) << hit->GetGameObject().GetName();
  }
  EXPECT_EQ(UiInput::FindButtonAt(scene, {700, 960}), &over);
  EXPECT_EQ(UiInput::FindButtonAt(scene, {400, 960}), &under);
  EXPECT_EQ(UiInput::FindButtonAt(scene, {240, 960}), &nestedButton);
}

TEST_F(CanvasBatcherTest, InactiveDisabledAndHiddenElementsDrawNothing) {
  GameObject& canvas = MakeCanvas("Canvas");
  // The two colours that must appear. Whatever must stay hidden is red or sits under something
  // hidden, so a leak changes the number of quads.
  const Color shown{0, 1, 0, 1}, child{0, 0.5f, 0, 1};
  GameObject& inactive = MakeElement("Inactive", canvas, {0.5f, 0.5f}, {0, 0}, {100, 100});
  Paint(inactive, {1, 0, 0, 1});
  Paint(MakeElement("UnderInactive", inactive, {0.5f, 0.5f}, {0, 0}, {50, 50}), {1, 0, 0, 1});
  inactive.SetActive(false);
  GameObject& disabledImage = MakeElement("DisabledImage", canvas, {0.5f, 0.5f}, {0, 0}, {100, 100});
  // Disabling a graphic hides just that graphic, and the child below it still draws. An inactive
  // object, a hidden animator and a disabled canvas take their whole branch with them.
  Paint(disabledImage, {1, 0, 0, 1}).SetEnabled(false);
  Paint(MakeElement("UnderDisabledImage", disabledImage, {0.5f, 0.5f}, {0, 0}, {50, 50}), child);
  GameObject& text = MakeElement("DisabledText", canvas, {0.5f, 0.5f}, {0, 0}, {400, 100});
  Write(text, "HIDDEN", {1, 0, 0, 1}).SetEnabled(false);
  GameObject& panel = MakeElement("HiddenPanel", canvas, {0.5f, 0.5f}, {0, 0}, {500, 500});
  Paint(panel, {1, 0, 0, 1});
  Paint(MakeElement("PanelChild", panel, {0.5f, 0.5f}, {0, 0}, {50, 50}), {1, 0, 0, 1});
  panel.AddComponent<UIElementAnimator>().Hide(true);
  Paint(MakeElement("Shown", canvas, {0.5f, 0.5f}, {0, 0}, {100, 100}), shown);
  GameObject& offCanvas = MakeCanvas("OffCanvas");
  offCanvas.GetComponent<Canvas>()->SetEnabled(false);
  Paint(MakeElement("UnderOffCanvas", offCanvas, {0.5f, 0.5f}, {0, 0}, {100, 100}), {1, 0, 0, 1});

  const std::vector<Quad> quads = Build();
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_TRUE(SameColor(quads[0].tint, child));
  EXPECT_TRUE(SameColor(quads[1].tint, shown));
}

TEST_F(CanvasBatcherTest, AnElementsFadeAndScaleShowWhileItAnimates) {
  GameObject& canvas = MakeCanvas("Canvas");
  GameObject& fading = MakeElement("Fading", canvas, {0.5f, 0.5f}, {-200, 0}, {200, 200});
  Paint(fading, {1, 1, 1, 0.8f});
  Write(MakeElement("Label", fading, {0.5f, 0.5f}, {0, 0}, {200, 100}), "Hi", {0, 0, 0, 1});
  UIElementAnimator& fade = fading.AddComponent<UIElementAnimator>();
  fade.SetInAnimation({UIAnimationType::Fade, 0.5f, Ease::Linear});
  fade.SetOutAnimation({UIAnimationType::Fade, 0.5f, Ease::Linear});
  GameObject& popping = MakeElement("Popping", canvas, {0.5f, 0.5f}, {200, 0}, {200, 200});
  Paint(popping, {0, 0, 1, 1});
  UIElementAnimator& pop = popping.AddComponent<UIElementAnimator>();
  pop.SetInAnimation({UIAnimationType::Scale, 0.5f, Ease::Linear});
  fade.Hide(true);
  pop.Hide(true);
  EXPECT_TRUE(Build().empty());

  fade.Show();
  pop.Show();
  world.Step(15);  // a quarter of a second: halfway
  std::vector<Quad> quads = Build();
  const Quad& image = quads.at(0);
  // The fade multiplies the colour's own alpha: halfway through, 0.8 becomes about 0.4. The label
  // is opaque, so its glyphs carry the bare fade value.
  EXPECT_NEAR(image.tint.a, 0.8f * fade.GetAlpha(), 1e-4f);
  EXPECT_GT(fade.GetAlpha(), 0.3f);
  EXPECT_LT(fade.GetAlpha(), 0.7f);
  // Stops one short of the end, because the last quad is the popping element.
  for (size_t i = 1; i + 1 < quads.size(); ++i) EXPECT_NEAR(quads[i].tint.a, fade.GetAlpha(), 1e-4f) << "glyph " << i;
  const Rect& grown = quads.back().rect;
  const float scale = popping.GetTransform().GetLocalScale().x;
  EXPECT_GT(scale, 0.3f);
  EXPECT_LT(scale, 0.7f);
  // The element grows about its centre, 200 units right of the middle, at (740, 960). At a scale
  // of 0.5 the rectangle would be (690, 910, 100, 100).
  ExpectRect(grown, {740 - 100 * scale, 960 - 100 * scale, 200 * scale, 200 * scale});

  world.Step(30);
  fade.Hide();
  world.Step(15);
  // A hidden element counts as not visible from the moment it is told to hide, yet it goes on
  // drawing until its fade ends. The check on the alpha needs the earlier 30 steps, which
  // completed the fade in.
  EXPECT_FALSE(fade.IsVisible());
  EXPECT_LT(Build().at(0).tint.a, 0.8f) << "still fading out";
  world.Step(30);
  for (const Quad& q : Build()) EXPECT_TRUE(SameColor(q.tint, {0, 0, 1, 1})) << "only the popped one is left";
}

TEST_F(CanvasBatcherTest, APressedButtonDrawsDarkerAndALockedOneFaded) {
  GameObject& canvas = MakeCanvas("Canvas");
  const Color green{0.4f, 0.8f, 0.3f, 1};
  Button& button = MakeButton("Button", canvas, {0.5f, 0.5f}, {0, 0}, {300, 300}, green);
  const Color white{1, 1, 1, 1};
  Write(MakeElement("Label", button.GetGameObject(), {0.5f, 0.5f}, {0, 0}, {300, 100}), "GO", white);
  // Builds afresh on each call, so it shows the button's state at that moment. The button's image
  // is the first quad because a parent draws before its children.
  const auto imageTint = [&] { return Build().at(0).tint; };

  EXPECT_TRUE(SameColor(imageTint(), green));
  button.SetPressed(true);
  const float k = CanvasBatcher::kPressedShade;
  // Pressing darkens red, green and blue and leaves the alpha alone.
  EXPECT_TRUE(SameColor(imageTint(), {green.r * k, green.g * k, green.b * k, 1}));
  for (const Quad& q : WithTint(Build(), white)) EXPECT_NE(q.texture, nullptr) << "the label keeps its colour";
  EXPECT_EQ(WithTint(Build(), white).size(), 2u);
  button.SetPressed(false);
  // Released first, so the locked look is measured without the pressed shade.
  button.SetInteractable(false);
  EXPECT_TRUE(SameColor(imageTint(), {green.r, green.g, green.b, CanvasBatcher::kDisabledAlpha}));
  button.SetInteractable(true);
  button.SetEnabled(false);
  button.SetPressed(true);
  EXPECT_TRUE(SameColor(imageTint(), green)) << "a disabled button has no look of its own";
}

TEST_F(CanvasBatcherTest, AShadowIsTheGraphicAgainBehindItOffsetAndInItsColour) {
  GameObject& canvas = MakeCanvas("Canvas");
  SetScreen(540, 960);  // half scale: 10 units are 5 px
  GameObject& card = MakeElement("Card", canvas, {0.5f, 0.5f}, {0, 0}, {400, 200});
  const Color cream{1, 0.9f, 0.8f, 0.5f};
  Paint(card, cream);
  Shadow& shadow = card.AddComponent<Shadow>();
  shadow.SetEffectColor({0, 0, 0, 0.6f});
  // Layout y points up, so -10 is downwards. At half scale that moves the shadow 5 pixels right
  // and 5 pixels down the screen.
  shadow.SetEffectDistance({10, -10});
  GameObject& label = MakeElement("Label", canvas, {0.5f, 0.5f}, {0, 300}, {400, 200});
  Write(label, "AB", {1, 1, 1, 1});
  label.AddComponent<Shadow>().SetEffectColor({0.2f, 0, 0, 1});

  const std::vector<Quad> quads = Build();
  // The quads are the card's shadow, the card, the shadows of A and B, then A and B. All of a
  // text's shadows come before its letters, so glyph i's shadow pairs with quad i + 2.
  ASSERT_EQ(quads.size(), 6u);
  EXPECT_TRUE(SameColor(quads[0].tint, {0, 0, 0, 0.6f * 0.5f})) << "the shadow takes the graphic's alpha too";
  EXPECT_TRUE(SameColor(quads[1].tint, cream));
  ExpectRect(quads[0].rect, {quads[1].rect.x + 5, quads[1].rect.y + 5, quads[1].rect.width, quads[1].rect.height});
  for (int i : {2, 3}) {
    EXPECT_TRUE(SameColor(quads[i].tint, {0.2f, 0, 0, 1}));
    EXPECT_EQ(quads[i].texture, quads[i + 2].texture);
    EXPECT_EQ(quads[i].uv, quads[i + 2].uv);
    // The label's shadow keeps its default distance, which comes to one unit, or half a pixel on
    // this screen.
    EXPECT_NEAR(quads[i].rect.x - quads[i + 2].rect.x, 0.5f, 1e-3f);
    EXPECT_NEAR(quads[i].rect.y - quads[i + 2].rect.y, 0.5f, 1e-3f);
  }
}

TEST_F(CanvasBatcherTest, TextBecomesGlyphQuadsLeftToRightInItsColour) {
  GameObject& canvas = MakeCanvas("Canvas");
  GameObject& box = MakeElement("Box", canvas, {0.5f, 0.5f}, {0, 0}, {800, 200});
  const Color orange{0.9f, 0.4f, 0.1f, 1};
  Write(box, "LEVEL 12", orange, 80);

  const std::vector<Quad> quads = Build();
  ASSERT_EQ(quads.size(), 7u) << "a glyph for each letter, none for the space";
  const Texture* page = &batcher.GetFonts().GetPage(0);
  float lastX = -1.0f;
  Rect all = quads[0].rect;
  for (const Quad& q : quads) {
    EXPECT_TRUE(SameColor(q.tint, orange));
    EXPECT_EQ(q.texture.Get(), page);
    EXPECT_GT(q.rect.x, lastX);
    lastX = q.rect.x;
    // The text has no letters that hang below the line, so the bottoms of the glyphs mark a common
    // baseline. The pixel of slack allows for round letters and rounding.
    EXPECT_NEAR(q.rect.y + q.rect.height, quads[0].rect.y + quads[0].rect.height, 1.0f) << "one baseline";
    // The right edge is worked out before x moves, because the width kept so far is measured from
    // the old x.
    const float right = std::max(all.x + all.width, q.rect.x + q.rect.width);
    all.x = std::min(all.x, q.rect.x);
    all.width = right - all.x;
  }
  EXPECT_NEAR(all.x + all.width * 0.5f, 540.0f, 6.0f) << "centred";
  EXPECT_GT(all.width, 300.0f);
  EXPECT_LT(all.width, 560.0f);
  // The glyphs' pixels are on the page once built: white, with coverage in alpha.
  int covered = 0;
  for (const Quad& q : quads) {
    for (int y = 0; y < static_cast<int>(q.uv.height * page->GetHeight()); ++y) {
      for (int x = 0; x < static_cast<int>(q.uv.width * page->GetWidth()); ++x) {
        // A glyph's uv rectangle is a fraction of the page, and multiplying by the page size gives
        // its pixels.
        const Color c = page->GetPixel(static_cast<int>(q.uv.x * page->GetWidth()) + x,
                                       static_cast<int>(q.uv.y * page->GetHeight()) + y);
        // Edge pixels have to be white too. Coverage is held in alpha alone, so the tint sets the
        // text's colour.
        ASSERT_TRUE(c.r == 1.0f && c.g == 1.0f && c.b == 1.0f);
        covered += c.a > 0.5f;
      }
    }
  }
  // Asks for 200 solid pixels a glyph on average, which blank or hardly filled glyphs would not
  // reach.
  EXPECT_GT(covered, 7 * 200);
}

TEST_F(CanvasBatcherTest, VietnameseDiacriticsDrawAsTheirOwnGlyphs) {
  GameObject& canvas = MakeCanvas("Canvas");
  Write(MakeElement("Vietnamese", canvas, {0.5f, 0.5f}, {0, 300}, {900, 200}), "Người chơi", {1, 1, 1, 1});
  Write(MakeElement("Plain", canvas, {0.5f, 0.5f}, {0, 0}, {900, 200}), "Nguoi choi", {0, 1, 1, 1});
  // Ideographs are not in the font: its missing-glyph box stands in.
  Write(MakeElement("Missing", canvas, {0.5f, 0.5f}, {0, -300}, {900, 200}), "你", {1, 0, 1, 1});

  const std::vector<Quad> quads = Build();
  const std::vector<Quad> viet = WithTint(quads, {1, 1, 1, 1});
  const std::vector<Quad> plain = WithTint(quads, {0, 1, 1, 1});
  const std::vector<Quad> missing = WithTint(quads, {1, 0, 1, 1});
  ASSERT_EQ(viet.size(), 9u);
  ASSERT_EQ(plain.size(), 9u);
  ASSERT_EQ(missing.size(), 1u);
  for (size_t i = 0; i < viet.size(); ++i) {
    SCOPED_TRACE(i);
    // The ideograph's quad shows the uv of the missing-glyph box. A letter the font lacked would
    // be drawn with that same uv.
    EXPECT_NE(viet[i].uv, missing[0].uv) << "not the box";
  }
  // ư, ờ and ơ are not u and o: their own glyphs, no lower than them and ờ clearly taller.
  const auto top = [](const std::vector<Quad>& line, size_t i) { return line[i].rect.y - line[0].rect.y; };
  // Glyph positions with the space left out: ư is 2, ờ is 3 and ơ is 7, opposite u, o and o in the
  // plain line. Tops are measured from each line's N, so the lines' different heights cancel out,
  // and with y down a smaller value is higher.
  for (size_t i : {2u, 3u, 7u}) {
    SCOPED_TRACE(i);
    EXPECT_NE(viet[i].uv, plain[i].uv);
    EXPECT_LT(top(viet, i), top(plain, i) + 0.5f);
  }
  EXPECT_LT(top(viet, 3), top(plain, 3) - 5.0f) << "the grave accent over ờ";
  EXPECT_EQ(viet[0].uv, plain[0].uv) << "N is N";
  FontAtlas& fonts = batcher.GetFonts();
  for (const char* name : {Text::kDefaultFont, "DejaVuSans-Bold"}) {
    const int font = fonts.GetFont(name);
    // Read as whole code points rather than bytes, so each letter is looked up by its own number
    // in both fonts.
    for (const char32_t c : std::u32string(U"ĂÂĐÊÔƠƯăâđêôơưạảấầẩẫậắằẳẵặẹẻẽếềểễệỉịọỏốồổỗộớờởỡợụủứừửữựỳỵỷỹ")) {
      EXPECT_TRUE(fonts.HasGlyph(font, c)) << name << " U+" << std::hex << static_cast<uint32_t>(c);
    }
  }
}

TEST_F(CanvasBatcherTest, RoundedSpritesNineSliceAndKeepTheirCorners) {
  GameObject& canvas = MakeCanvas("Canvas");
  GameObject& pill = MakeElement("Pill", canvas, {0.5f, 0.5f}, {0, 0}, {600, 200});
  Paint(pill, {1, 1, 1, 1}).SetSprite(SpriteCache::kRounded);
  GameObject& disc = MakeElement("Disc", canvas, {0.5f, 0.5f}, {0, 400}, {300, 300});
  Paint(disc, {0, 1, 0, 1}).SetSprite(SpriteCache::kCircle);

  std::vector<Quad> quads = Build();
  // Nine slices for the pill and one quad for the disc.
  ASSERT_EQ(quads.size(), 10u);
  const float border = SpriteCache::kCornerRadius + 1.0f;
  float area = 0.0f;
  for (int i = 0; i < 9; ++i) {
    ASSERT_NE(quads[i].texture, nullptr);
    area += quads[i].rect.width * quads[i].rect.height;
  }
  // Slices that overlapped or left gaps would change the total area from 600 by 200.
  EXPECT_NEAR(area, 600.0f * 200.0f, 1.0f) << "the slices tile the element";
  ExpectRect(quads[0].rect, {240, 1060 - border, border, border});  // bottom-left corner, unstretched
  EXPECT_NEAR(quads[0].uv.x, 0.0f, 1e-6f);
  EXPECT_NEAR(quads[0].uv.y + quads[0].uv.height, 1.0f, 1e-6f);
  // The corner covers as many texture pixels as it has units, so at this scale it is drawn one to
  // one and keeps its roundness. The slices between the corners take up the stretch.
  EXPECT_NEAR(quads[0].uv.width * quads[0].texture->GetWidth(), border, 1e-3f);
  const Texture& rounded = *quads[0].texture;
  EXPECT_EQ(rounded.GetPixel(0, 0).a, 0.0f) << "the corner is cut";
  EXPECT_EQ(rounded.GetPixel(rounded.GetWidth() / 2, rounded.GetHeight() / 2).a, 1.0f);
  ExpectRect(quads[9].rect, {390, 960 - 400 - 150, 300, 300});
  const Texture& circle = *quads[9].texture;
  EXPECT_EQ(circle.GetPixel(8, 8).a, 0.0f);
  EXPECT_EQ(circle.GetPixel(circle.GetWidth() / 2, 2).a, 1.0f);

  // Smaller than two corners: the corners shrink to fit.
  pill.GetComponent<RectTransform>()->SetSizeDelta({60, 40});
  quads = Build();
  // Two full corners do not fit a height of 40, so they shrink to 20. The width of 60 would allow
  // 30, but both sides take the smaller limit and the corner stays square.
  ExpectRect(quads[0].rect, {510, 980 - 20, 20, 20});
}

TEST_F(CanvasBatcherTest, AnElementTurnedAboutZTurnsWithItsChildrenAboutItsPivot) {
  SetScreen(540, 960);  // half the layout's size: the turn is about the pivot in screen pixels
  GameObject& canvas = MakeCanvas("Canvas");
  // Pivot at the bottom-left corner, at the middle of the screen.
  GameObject& arm = MakeElement("Arm", canvas, {0.5f, 0.5f}, {0, 0}, {200, 40}, {0, 0});
  Paint(arm, {1, 0, 0, 1});
  GameObject& tip = MakeElement("Tip", arm, {1, 0.5f}, {0, 0}, {20, 20});
  Paint(tip, {0, 1, 0, 1});
  arm.GetTransform().SetLocalRotation(QuatFromEuler({0, 0, 90}));

  const std::vector<Quad> quads = Build();
  ASSERT_EQ(quads.size(), 2u);
  // The quad keeps its unturned rectangle and carries the turn in its matrix. The third coordinate
  // of 1 lets the matrix move points as well as rotate them, which a turn about a pivot away from
  // the origin needs.
  const auto at = [](const Quad& q, glm::vec2 p) { return glm::vec2(q.matrix * glm::vec3(p, 1.0f)); };
  const Quad& a = quads[0];
  // Unturned the arm runs right from (270, 480) to (370, 480), 20 px high above it (y down).
  ExpectRect(a.rect, {270, 460, 100, 20});
  const glm::vec2 pivot = at(a, {270, 480});
  EXPECT_NEAR(pivot.x, 270.0f, 1e-3f);
  EXPECT_NEAR(pivot.y, 480.0f, 1e-3f);
  // The far end lies 100 pixels to the right of the pivot. After a quarter turn counter-clockwise
  // it is 100 pixels above it, and as y counts down, 480 becomes 380.
  const glm::vec2 end = at(a, {370, 480});
  EXPECT_NEAR(end.x, 270.0f, 1e-3f) << "counter-clockwise: the arm now points up the screen";
  EXPECT_NEAR(end.y, 380.0f, 1e-3f);
  const Quad& t = quads[1];
  // Unturned, the tip's centre is at (370, 470), 100 right of the arm's pivot and 10 above it. The
  // quarter turn puts it 10 left and 100 above, at (260, 380). Turned about its own pivot instead,
  // it would have stayed at (370, 470).
  const glm::vec2 tipCentre = at(t, t.rect.GetCenter());
  EXPECT_NEAR(tipCentre.x, 270.0f - 10.0f, 1e-3f) << "the child goes round with its parent";
  EXPECT_NEAR(tipCentre.y, 380.0f, 1e-3f);
  EXPECT_NEAR(ScreenRect(arm).x, 270.0f, 1e-3f) << "the layout does not turn";
}

TEST_F(CanvasBatcherTest, ParticlesUnderACanvasAreDiscsInItsUnits) {
  SetScreen(540, 960);
  GameObject& canvas = MakeCanvas("Canvas");
  GameObject& emitter = scene.CreateGameObject("Sparks", &canvas.GetTransform());
  emitter.GetTransform().SetPosition({200, 300, 0});  // canvas units from its bottom-left corner
  ParticleSystem& sparks = emitter.AddComponent<ParticleSystem>();
  // With no speed, no steady emission, a burst of one and a life of 10 s, exactly one particle
  // stays put at the emitter while the test looks at it.
  sparks.SetStartSpeed(0);
  sparks.SetRateOverTime(0);
  sparks.SetBurstCount(1);
  sparks.SetStartLifetime(10);
  sparks.SetStartSize(40);
  sparks.SetStartColor({0.2f, 0.4f, 1, 1});
  sparks.Play();
  GameObject& loose = scene.CreateGameObject("Loose");
  // Not under a canvas, so the batcher must pass it over; the single quad further down shows that
  // it does.
  ParticleSystem& world3d = loose.AddComponent<ParticleSystem>();
  EXPECT_TRUE(CanvasBatcher::DrawsParticles(sparks));
  EXPECT_FALSE(CanvasBatcher::DrawsParticles(world3d)) << "the 3D pass draws it";

  world.Step(10);
  const std::vector<Quad> quads = Build();
  ASSERT_EQ(quads.size(), 1u);
  // At half scale the point (200, 300) is 100 pixels from the left and 150 from the bottom, and
  // the size of 40 becomes 20 pixels. The disc is centred there, which gives the rectangle (90,
  // 800, 20, 20).
  ExpectRect(quads[0].rect, {100 - 10, 960 - 150 - 10, 20, 20});
  ASSERT_NE(quads[0].texture, nullptr);
  EXPECT_EQ(quads[0].texture->GetName(), SpriteCache::kCircle);
  EXPECT_NEAR(quads[0].tint.b, 1.0f, 1e-6f);
  EXPECT_GT(quads[0].tint.a, 0.9f) << "faded in";
}

TEST_F(CanvasBatcherTest, AMissingFontOrPictureIsLoggedOnceNamingTheFileAndField) {
  GameObject& canvas = MakeCanvas("Canvas");
  GameObject& label = MakeElement("Title", canvas, {0.5f, 0.5f}, {0, 0}, {400, 100});
  Write(label, "Hello", {1, 1, 1, 1}).SetFont("NoSuchFont");
  GameObject& picture = MakeElement("Badge", canvas, {0.5f, 0.5f}, {0, 200}, {100, 100});
  Paint(picture, {1, 0, 0, 1}).SetSprite("badges/none");

  std::vector<Quad> quads = Build();
  // A second frame with the same two faults, so the count below would be 4 if errors were logged
  // again on each build.
  Build();
  ASSERT_EQ(quads.size(), 1u) << "the picture's colour still shows; the text has no glyphs";
  EXPECT_EQ(quads[0].texture, nullptr);
  int lines = 0;
  for (const LogLine& line : world.GetLog().Lines()) {
    // Other log levels may appear without failing the test; the count covers errors.
    if (line.level != LogLevel::Error) continue;
    ++lines;
    const bool font = line.text.find("\"Title\" Text.font") != std::string::npos &&
                      line.text.find("NoSuchFont.ttf") != std::string::npos;
    const bool sprite = line.text.find("\"Badge\" Image.sprite") != std::string::npos &&
                        line.text.find("badges/none.png") != std::string::npos;
    EXPECT_TRUE(font || sprite) << line.text;
  }
  EXPECT_EQ(lines, 2);
}

TEST_F(CanvasBatcherTest, AMeshGraphicDrawsItsTrianglesAndIsBuiltOnlyWhenDirty) {
  GameObject& canvas = MakeCanvas("Canvas");
  GameObject& element = MakeElement("Wedge", canvas, {0.5f, 0.5f}, {100, 0}, {100, 100});
  element.GetTransform().SetLocalScale({2, 2, 1});
  Wedge& wedge = element.AddComponent<Wedge>();
  wedge.SetColor({1, 0, 0, 0.5f});

  // The pivot sits at canvas (640, 960); the element's scale of 2 doubles the triangle about it.
  const std::vector<Quad> quads = Build();
  ASSERT_EQ(quads.size(), 1u);
  const Quad& q = quads[0];
  ASSERT_TRUE(q.corners.has_value());
  // The triangle travels as a quad with its third corner repeated. The vertex (-50, -50) doubles
  // to (-100, -100), and with y flipped it lands at (540, 1060).
  const glm::vec2 expected[4] = {{540, 1060}, {740, 1060}, {640, 860}, {640, 860}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR((*q.corners)[k].x, expected[k].x, 1e-3f) << "corner " << k;
    EXPECT_NEAR((*q.corners)[k].y, expected[k].y, 1e-3f) << "corner " << k;
  }
  // The box around the corners, given along with them.
  ExpectRect(q.rect, {540, 860, 200, 200});
  EXPECT_TRUE(SameColor(q.tint, {1, 0, 0, 0.5f})) << "the first vertex's colour";
  EXPECT_EQ(q.texture, nullptr);

  Build();
  EXPECT_EQ(wedge.builds, 1) << "not dirty";
  wedge.SetAllDirty();
  Build();
  EXPECT_EQ(wedge.builds, 2);

  wedge.fail = true;
  // The mesh built earlier is kept and would be drawn again, so the failure shows only once the
  // graphic is marked dirty.
  wedge.SetAllDirty();
  EXPECT_TRUE(Build().empty());
  EXPECT_TRUE(Build().empty());
  // Two builds drew nothing, but the failure was logged once.
  EXPECT_EQ(world.GetLog().Count(LogLevel::Error, "\"Wedge\" MeshGraphic mesh: no room for a wedge"), 1);

  UiMesh mesh;
  mesh.AddVert({0, 0, 0}, {}, {0, 0});
  // Index 1 does not exist with a single vertex. The triangle is refused as a whole, so the two
  // valid indices leave nothing behind.
  EXPECT_THROW(mesh.AddTriangle(0, 0, 1), std::out_of_range);
  EXPECT_EQ(mesh.GetTriangleCount(), 0);
}

// Layouts are kept from frame to frame; whatever they were laid out from changing lays the text out again.
TEST_F(CanvasBatcherTest, AKeptTextLayoutFollowsItsTextFontSizeAndRectangle) {
  GameObject& canvas = MakeCanvas("Canvas");
  GameObject& box = MakeElement("Box", canvas, {0.5f, 0.5f}, {0, 0}, {800, 200});
  const Color white{1, 1, 1, 1};
  Text& text = Write(box, "LEVEL 1", white, 80);
  const std::vector<Quad> first = Build();
  ASSERT_EQ(first.size(), 6u);
  const std::vector<Quad> again = Build();
  ASSERT_EQ(again.size(), first.size());
  // The second frame must repeat the first exactly, so this comparison has no tolerance.
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(again[i].rect, first[i].rect) << "the same text, the same glyphs";

  text.SetText("LEVEL 12");
  EXPECT_EQ(Build().size(), 7u) << "a new text";
  text.SetFontSize(40);
  EXPECT_LT(Build().at(0).rect.height, first[0].rect.height * 0.7f) << "a new size";
  // Back to the first size, so that the position check below compares glyphs of equal height.
  text.SetFontSize(80);
  box.GetComponent<RectTransform>()->SetAnchoredPosition({0, 300});
  // Moving up in the layout lowers the screen y: 300 units are 300 pixels on a screen 1920 high,
  // and the expression scales that for other heights.
  EXPECT_NEAR(Build().at(0).rect.y, first[0].rect.y - 300.0f * world->GetInput().GetScreenHeight() / 1920.0f, 2.0f)
      << "a moved rectangle";
  text.SetFont("DejaVuSans");
  EXPECT_NE(Build().at(0).rect, first[0].rect) << "another font";

  // An inactive element leaves no quads, and its seven glyphs must return when it is shown again
  // without any change to the text.
  box.SetActive(false);
  EXPECT_TRUE(Build().empty());
  box.SetActive(true);
  EXPECT_EQ(Build().size(), 7u) << "laid out again after a frame unseen";
}

}  // namespace
}  // namespace sw::test
