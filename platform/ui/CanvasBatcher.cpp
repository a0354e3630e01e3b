/*
 * Walks the scene's canvases and turns what it meets into quads in draw order. Build sets up the
 * frame's scale, then the walk calls Enter and Leave for the elements: Enter saves the current
 * turn, adds the element's own and draws, and Leave restores the saved one. The draw methods
 * append to `pending`, which Build sorts and moves to the output once the walk is over. Fonts,
 * sprites and text layouts stay in Impl between builds, and layouts that a build did not use are
 * dropped at its end.
 */
#include "platform/ui/CanvasBatcher.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/trigonometric.hpp>

#include "platform/fx/ParticleSystem.h"
#include "platform/log/Log.h"
#include "platform/render/Texture.h"
#include "platform/resources/Resources.h"
#include "platform/scene/ComponentCast.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/screen/Screen.h"
#include "platform/service/WorldServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasWalk.h"
#include "platform/ui/FontAtlas.h"
#include "platform/ui/Image.h"
#include "platform/ui/MeshGraphic.h"
#include "platform/ui/RectSpace.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/SpriteCache.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UIElementAnimator.h"

namespace sw {

namespace {

// A quad held back until the walk is over, because a canvas met late may sort below one met early.
struct Pending {
  int sortingOrder = 0;
  size_t sequence = 0;  // walk order, which breaks ties without the buffer a stable sort takes
  GuiDrawList::Quad quad;
};

// A text's glyphs as last laid out, with what they were laid out from.
struct LaidText {
  std::string text;
  int font = 0;
  float fontSize = 0.0f;
  float pixelsPerUnit = 0.0f;
  Rect box;
  TextAlignment alignment = TextAlignment::MiddleCenter;
  std::vector<TextLayout::PlacedGlyph> glyphs;
  uint64_t frame = 0;  // the last build that drew it

  // Floats are compared exactly, so the smallest change of size, scale or box lays the text out
  // again. Colour and shadow offset are not compared: they are applied to the placed glyphs at
  // drawing, which lets a text and its shadow share one layout.
  bool Matches(const std::string& t, const TextLayout::Settings& s) const {
    return text == t && font == s.font && fontSize == s.fontSize && pixelsPerUnit == s.pixelsPerUnit &&
           box.x == s.box.x && box.y == s.box.y && box.width == s.box.width && box.height == s.box.height &&
           alignment == s.alignment;
  }
};

constexpr float kParticleFadeIn = 0.08f;  // s, as the 3D pass fades them

Color Multiply(Color c, float rgb, float alpha) { return {c.r * rgb, c.g * rgb, c.b * rgb, c.a * alpha}; }

// A turn about a point, in output pixels (y down): positive degrees turn counter-clockwise on screen, as a
// positive rotation about z does in the canvas.
glm::mat3 TurnAbout(glm::vec2 point, float degrees) {
  const float c = std::cos(glm::radians(degrees)), s = std::sin(glm::radians(degrees));
  glm::mat3 turn(1.0f);
  turn[0] = glm::vec3(c, -s, 0.0f);
  turn[1] = glm::vec3(s, c, 0.0f);
  // The last column moves the turned point back onto itself. Turning 90 degrees about (10, 10)
  // gives c = 0, s = 1 and an offset of (0, 20), so (20, 10), to the right of the point, lands on
  // (10, 0), above it.
  turn[2] = glm::vec3(point - glm::vec2(c * point.x + s * point.y, -s * point.x + c * point.y), 1.0f);
  return turn;
}

}  // namespace

struct CanvasBatcher::Impl {
  std::optional<std::filesystem::path> assetsDir;
  std::unique_ptr<FontAtlas> fonts;
  std::unique_ptr<SpriteCache> sprites;
  std::set<std::string> reported;  // each load failure is logged once

  // Screen pixels (origin bottom-left) to output pixels (origin top-left).
  glm::vec2 stretch{1.0f};
  // In Screen pixels, so y is flipped against it before the stretch is applied.
  float screenHeight = 0.0f;
  glm::mat3 matrix{1.0f};           // the turn of the element being drawn and of those above it
  std::vector<glm::mat3> matrices;  // the turns outside the element being drawn
  std::vector<Pending> pending;
  // Kept from frame to frame so that a steady UI allocates nothing: the scratch lists and the texts' layouts, by
  // the Text's instance id (never reused), until its text, font or rectangle changes.
  std::vector<GameObject*> roots;
  std::vector<Component*> components;
  std::vector<ParticleSystem*> systems;
  std::unordered_map<int, LaidText> texts;
  uint64_t frame = 0;

  const std::filesystem::path& AssetsDir() {
    // Settled at first use and then kept, so resources bound later do not change it.
    if (!assetsDir) {
      const Resources* bound = Resources::Bound();
      assetsDir = bound != nullptr ? bound->GetAssetsDir() : Resources::DefaultAssetsDir();
    }
    return *assetsDir;
  }

  FontAtlas& Fonts() {
    if (!fonts) fonts = std::make_unique<FontAtlas>(FontAtlas::FontsDir(AssetsDir()));
    return *fonts;
  }

  SpriteCache& Sprites() {
    if (!sprites) sprites = std::make_unique<SpriteCache>(SpriteCache::SpritesDir(AssetsDir()));
    return *sprites;
  }

  void Report(const GameObject& object, const std::string& field, const std::exception& error) {
    // The whole line is the key: objects sharing a name and an error are logged once between them,
    // while a new error text on the same object is logged again.
    const std::string line = "\"" + object.GetName() + "\" " + field + ": " + error.what();
    if (reported.insert(line).second) Log::Error(line);
  }

  // A rectangle of the element's own space on screen; empty when it has no area.
  std::optional<Rect> ToScreen(const RectSpace& space, const Rect& local) const {
    const glm::vec2 a = space.ToCanvas(local.GetMin()) * space.scaleFactor;
    const glm::vec2 b = space.ToCanvas(local.GetMax()) * space.scaleFactor;
    // A negative scale can swap the corners, so they are put in order first.
    const glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    // Written as negated comparisons so that NaN counts as empty too.
    if (!(hi.x > lo.x) || !(hi.y > lo.y)) return std::nullopt;
    // The top edge comes from hi.y, since y changes direction. With a height of 1000 and a stretch
    // of 2, (100, 200) to (300, 250) becomes x 200, y 1500, 400 wide and 100 high.
    return Rect{lo.x * stretch.x, (screenHeight - hi.y) * stretch.y, (hi.x - lo.x) * stretch.x,
                (hi.y - lo.y) * stretch.y};
  }

  void Emit(int order, const RectSpace& space, const Rect& local, const Rect& uv, Color tint, Texture* texture) {
    if (!(tint.a > 0.0f)) return;
    const std::optional<Rect> rect = ToScreen(space, local);
    if (!rect) return;
    // The list's size before the push is the sequence number, so numbers rise in the order of
    // drawing and are unique within a build.
    pending.push_back({order, pending.size(), {matrix, *rect, uv, tint, Ref<Texture>(texture)}});
  }

  void DrawImage(const Image& image, const RectSpace& space, glm::vec2 shift, int order, Color tint) {
    const Rect r{space.rect.x + shift.x, space.rect.y + shift.y, space.rect.width, space.rect.height};
    const SpriteCache::Sprite* sprite = nullptr;
    if (!image.GetSprite().empty()) {
      try {
        sprite = &Sprites().Get(image.GetSprite());
      } catch (const std::exception& error) {
        Report(image.GetGameObject(), "Image.sprite", error);
      }
    }
    // No sprite named, or one that failed to load: a plain rectangle in the tint.
    if (sprite == nullptr) {
      Emit(order, space, r, {0.0f, 0.0f, 1.0f, 1.0f}, tint, nullptr);
      return;
    }
    if (!(sprite->border > 0.0f)) {
      Emit(order, space, r, {0.0f, 0.0f, 1.0f, 1.0f}, tint, sprite->texture);
      return;
    }
    // Nine slices: corners keep their size, edges stretch one way, the middle both.
    const float border = std::min({sprite->border, r.width * 0.5f, r.height * 0.5f});
    // The border is capped at half of each side so that opposite slices cannot overlap. A width of
    // 40 with a border of 30 uses 20, giving edges at 0, 20, 20 and 40; the middle column has no
    // width and Emit drops it.
    const float xs[4] = {r.x, r.x + border, r.x + r.width - border, r.x + r.width};
    const float ys[4] = {r.y, r.y + border, r.y + r.height - border, r.y + r.height};
    // Taken from the uncapped border, so a capped corner shows its whole artwork, shrunk. A border
    // of 16 on a texture 64 wide gives 0.25, and columns at 0, 0.25, 0.75 and 1.
    const float tu = sprite->border / static_cast<float>(sprite->texture->GetWidth());
    const float tv = sprite->border / static_cast<float>(sprite->texture->GetHeight());
    const float us[4] = {0.0f, tu, 1.0f - tu, 1.0f};
    const float vs[4] = {1.0f, 1.0f - tv, tv, 0.0f};  // from the bottom up, as ys; uv's origin is the top
    for (int j = 0; j < 3; ++j) {
      for (int i = 0; i < 3; ++i) {
        // Rows run upward but v runs downward, so a row's v starts at the next entry: the bottom
        // row covers 1 - tv to 1.
        Emit(order, space, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
             {us[i], vs[j + 1], us[i + 1] - us[i], vs[j] - vs[j + 1]}, tint, sprite->texture);
      }
    }
  }

  // A point of the element's own space in output pixels.
  glm::vec2 ToPixels(const RectSpace& space, glm::vec2 local) const {
    const glm::vec2 p = space.ToCanvas(local) * space.scaleFactor;
    return {p.x * stretch.x, (screenHeight - p.y) * stretch.y};
  }

  // Each triangle as a quad that repeats its last corner.
  void DrawMesh(MeshGraphic& graphic, const RectSpace& space, int order, float alpha) {
    const UiMesh* mesh = nullptr;
    try {
      mesh = &graphic.GetMesh();
    } catch (const std::exception& error) {
      Report(graphic.GetGameObject(), "MeshGraphic mesh", error);
      return;
    }
    const std::vector<UiMesh::Vertex>& vertices = mesh->GetVertices();
    const std::vector<int>& indices = mesh->GetIndices();
    // Indices left over after the last full triangle are ignored: 7 indices draw 2 triangles.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
      // One flat colour for the triangle, from its first vertex.
      const Color c = vertices[static_cast<size_t>(indices[i])].color;
      const Color tint{c.r, c.g, c.b, c.a * alpha};
      if (!(tint.a > 0.0f)) continue;
      std::array<glm::vec2, 4> corners;
      for (size_t k = 0; k < 3; ++k) {
        const glm::vec3 at = vertices[static_cast<size_t>(indices[i + k])].position;
        // Mesh positions are relative to the pivot, and their z is dropped.
        corners[k] = ToPixels(space, space.pivotPoint + glm::vec2(at));
      }
      corners[3] = corners[2];
      const glm::vec2 lo = glm::min(corners[0], glm::min(corners[1], corners[2]));
      const glm::vec2 hi = glm::max(corners[0], glm::max(corners[1], corners[2]));
      GuiDrawList::Quad quad;
      quad.rect = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
      quad.tint = tint;
      quad.corners = corners;
      pending.push_back({order, pending.size(), std::move(quad)});
    }
  }

  const std::vector<TextLayout::PlacedGlyph>& Layout(const Text& text, const TextLayout::Settings& settings) {
    LaidText& laid = texts[text.GetInstanceID()];
    // Stamped on a reused layout as well, or ForgetUndrawnTexts would discard it at the end of
    // this build.
    laid.frame = frame;
    if (!laid.Matches(text.GetText(), settings)) {  // a new entry's empty text matches no drawn one
      laid.text = text.GetText();
      laid.font = settings.font;
      laid.fontSize = settings.fontSize;
      laid.pixelsPerUnit = settings.pixelsPerUnit;
      laid.box = settings.box;
      laid.alignment = settings.alignment;
      laid.glyphs = TextLayout::Lay(Fonts(), text.GetText(), settings);
    }
    return laid.glyphs;
  }

  // Layouts of texts this build did not draw go: their element was hidden or destroyed.
  void ForgetUndrawnTexts() {
    for (auto it = texts.begin(); it != texts.end();) {
      // erase returns the following entry, so the iterator is advanced only when the entry stays.
      it = it->second.frame == frame ? std::next(it) : texts.erase(it);
    }
  }

  void DrawText(const Text& text, const RectSpace& space, glm::vec2 shift, int order, Color tint) {
    if (text.GetText().empty() || !(tint.a > 0.0f)) return;
    // Output pixels per unit of the text's own space, by height: a scale factor of 0.5, a scale of
    // -2 and a stretch of 2 give 2. An animated scale therefore means a new layout whenever it
    // changes.
    const float pixelsPerUnit = space.scaleFactor * std::abs(space.scale.y) * stretch.y;
    if (!(pixelsPerUnit > 0.0f)) return;
    int font = 0;
    try {
      font = Fonts().GetFont(text.GetFont());
    } catch (const std::exception& error) {
      Report(text.GetGameObject(), "Text.font", error);
      return;
    }
    TextLayout::Settings settings;
    settings.font = font;
    settings.fontSize = static_cast<float>(text.GetFontSize());
    settings.pixelsPerUnit = pixelsPerUnit;
    // The box goes in without the shift, which is added to each glyph below; otherwise the shadow
    // and the text would keep replacing each other's layout.
    settings.box = space.rect;
    settings.alignment = text.GetAlignment();
    for (const TextLayout::PlacedGlyph& glyph : Layout(text, settings)) {
      const Rect r{glyph.rect.x + shift.x, glyph.rect.y + shift.y, glyph.rect.width, glyph.rect.height};
      Emit(order, space, r, glyph.uv, tint, glyph.texture);
    }
  }

  // Draws the element's enabled graphics in component order, each shadow just before its own
  // graphic so that its lower sequence puts it behind. The shadow of a later text thus falls on an
  // earlier image.
  void DrawElement(const GameObject& object, const RectSpace& space, int order, float alpha) {
    const Shadow* shadow = object.GetComponent<Shadow>();
    if (shadow != nullptr && !shadow->IsEnabled()) shadow = nullptr;
    float shade = 1.0f, fade = 1.0f;
    if (const Button* button = object.GetComponent<Button>(); button != nullptr && button->IsEnabled()) {
      // Being non-interactable wins over being pressed: such a button fades and does not darken.
      if (!button->IsInteractable()) {
        fade = kDisabledAlpha;
      } else if (button->IsPressed()) {
        shade = kPressedShade;
      }
    }
    object.GetAllComponents(components);
    for (Component* component : components) {
      if (const auto* image = ComponentCast<const Image>(component); image != nullptr && image->IsEnabled()) {
        const Color color = Multiply(image->GetColor(), shade, alpha * fade);
        if (shadow != nullptr) {
          const Color c = shadow->GetEffectColor();
          // The shadow's alpha is scaled by the graphic's final alpha, so both fade together: 0.5
          // on an image at 0.5 draws at 0.25.
          DrawImage(*image, space, shadow->GetEffectDistance(), order, {c.r, c.g, c.b, c.a * color.a});
        }
        DrawImage(*image, space, glm::vec2(0.0f), order, color);
      } else if (const auto* text = ComponentCast<const Text>(component); text != nullptr && text->IsEnabled()) {
        // Only images take the pressed shade; the text keeps its colour and just fades.
        const Color color = Multiply(text->GetColor(), 1.0f, alpha * fade);
        if (shadow != nullptr) {
          const Color c = shadow->GetEffectColor();
          DrawText(*text, space, shadow->GetEffectDistance(), order, {c.r, c.g, c.b, c.a * color.a});
        }
        DrawText(*text, space, glm::vec2(0.0f), order, color);
      } else if (auto* graphic = ComponentCast<MeshGraphic>(component); graphic != nullptr && graphic->IsEnabled()) {
        DrawMesh(*graphic, space, order, alpha * fade);
      }
    }
  }

  // In the root canvas's units, unturned: discs of the made circle, fading in quickly and out slowly.
  void DrawParticles(const ParticleSystem& system, float scaleFactor, int order, float alpha) {
    Texture* disc = nullptr;
    try {
      disc = Sprites().Get(SpriteCache::kCircle).texture;
    } catch (const std::exception& error) {
      Report(system.GetGameObject(), "ParticleSystem", error);
    }
    // When the circle could not be loaded, `disc` is null and the particles are still drawn,
    // without a texture.
    for (const Particle& particle : system.GetParticles()) {
      // A lifetime of zero counts as fully lived, which brings the alpha below to 0 and skips the
      // particle.
      const float life = particle.lifetime > 0.0f ? std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f) : 1.0f;
      Color c = particle.color;
      // At age 0.04 of a 0.4 s life, the fade-in gives 0.5 and the fade-out 1 - 0.01 = 0.99, so
      // about 0.495 of the alpha; halfway through life the fade-out alone gives 0.75.
      c.a *= alpha * std::min(particle.age / kParticleFadeIn, 1.0f) * (1.0f - life * life);
      if (!(c.a > 0.002f) || !(particle.size > 0.0f)) continue;
      const glm::vec2 centre = glm::vec2(particle.position) * scaleFactor;
      const float half = particle.size * 0.5f * scaleFactor;
      const Rect rect{(centre.x - half) * stretch.x, (screenHeight - centre.y - half) * stretch.y,
                      2.0f * half * stretch.x, 2.0f * half * stretch.y};
      pending.push_back(
          {order, pending.size(), {glm::mat3(1.0f), rect, {0.0f, 0.0f, 1.0f, 1.0f}, c, Ref<Texture>(disc)}});
    }
  }

  // The pivot of the element's space in output pixels.
  glm::vec2 PivotOnScreen(const RectSpace& space) const {
    const glm::vec2 p = space.ToCanvas(space.pivotPoint) * space.scaleFactor;
    return {p.x * stretch.x, (screenHeight - p.y) * stretch.y};
  }

  // Entering an element of the walk: turned about z around its pivot (drawn only; layout and taps ignore it).
  void Enter(const CanvasElement& e) {
    // Pushed before the early return below, since Leave pops once for each element, drawn or not.
    matrices.push_back(matrix);
    if (!e.root && e.object.GetComponent<RectTransform>() != nullptr) {
      const float degrees = e.object.GetTransform().GetLocalEulerAngles().z;
      // The element's own turn stands on the right and so acts first, about its pivot as laid out;
      // the turns above then carry the result along.
      if (degrees != 0.0f) matrix = matrix * TurnAbout(PivotOnScreen(e.space), degrees);
    }
    if (e.alpha <= 0.0f) return;
    DrawElement(e.object, e.space, e.sortingOrder, e.alpha);
    e.object.GetComponents(systems);
    // Added after the element's own graphics, so within the same sorting order the particles lie
    // over them.
    for (const ParticleSystem* system : systems) {
      if (system->IsEnabled()) DrawParticles(*system, e.space.scaleFactor, e.sortingOrder, e.alpha);
    }
  }
  void Leave() {
    // Restores the saved copy instead of turning back, so no rounding builds up over the walk.
    matrix = matrices.back();
    matrices.pop_back();
  }
};

CanvasBatcher::CanvasBatcher() : impl_(std::make_unique<Impl>()) {}

CanvasBatcher::CanvasBatcher(std::filesystem::path assetsDir) : impl_(std::make_unique<Impl>()) {
  impl_->assetsDir = std::move(assetsDir);
}

// Defined here because unique_ptr can delete Impl only where the type is complete.
CanvasBatcher::~CanvasBatcher() = default;

FontAtlas& CanvasBatcher::GetFonts() { return impl_->Fonts(); }

SpriteCache& CanvasBatcher::GetSprites() { return impl_->Sprites(); }

bool CanvasBatcher::DrawsParticles(const ParticleSystem& system) {
  return FindRootCanvas(system.GetGameObject()) != nullptr;
}

void CanvasBatcher::Build(Scene& scene, glm::vec2 screenPixels, GuiDrawList& out) {
  Impl& s = *impl_;
  s.matrix = glm::mat3(1.0f);
  const glm::vec2 screen = WorldServices::Get("CanvasBatcher::Build").screen->GetSize();
  s.screenHeight = screen.y;
  // A screen of 1000 x 500 drawn at 2000 x 1000 gives 2 both ways. A screen without area keeps 1,
  // which avoids dividing by zero.
  s.stretch = screen.x > 0.0f && screen.y > 0.0f ? screenPixels / screen : glm::vec2(1.0f);
  s.pending.clear();
  // Raised before the walk, so that the layouts used in it carry the new number and older ones can
  // be told apart.
  ++s.frame;
  scene.GetRootObjects(s.roots);
  WalkCanvases(
      s.roots, [&s](const CanvasElement& e) { s.Enter(e); }, [&s](const CanvasElement&) { s.Leave(); });
  // No two entries share a sequence, so the result is fully determined even though std::sort is
  // not stable.
  std::sort(s.pending.begin(), s.pending.end(), [](const Pending& a, const Pending& b) {
    return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.sequence < b.sequence;
  });
  out.quads.reserve(out.quads.size() + s.pending.size());
  for (Pending& p : s.pending) out.quads.push_back(std::move(p.quad));
  s.pending.clear();
  s.ForgetUndrawnTexts();
  // Comes after the walk, when the texts of this build have been laid out through the atlas; if no
  // font was ever asked for, there is no atlas to flush.
  if (s.fonts) s.fonts->Flush();
}

}  // namespace sw
