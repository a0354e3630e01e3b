#pragma once

#include <filesystem>
#include <memory>

#include <glm/vec2.hpp>

#include "platform/ui/GuiDrawList.h"

namespace sw {

class Scene;
class FontAtlas;
class ParticleSystem;
class SpriteCache;

// Turns the scene's UI canvases into quads for the 2D pass: canvases by sorting order, a nested canvas on its own
// order, and within one order the elements depth-first, so what is drawn last is what a tap hits. Layout goes
// through RectSpace exactly as UiInput's hit testing does: in the world's Screen pixels, then stretched to
// `screenPixels` (the same on most screens; a high-density drawable is larger). Output is in screen pixels,
// origin top-left, y down; `out` is appended to, not cleared.
//
// What it draws: Image (its colour, over its sprite when it names one), Text, MeshGraphic (its triangles), Shadow
// (the element's image or text again, behind, offset and in the shadow's colour), a pressed Button's image darker,
// a non-interactable one faded, and the particles of a ParticleSystem under a canvas, as round discs: such a system
// moves in its root canvas's units (origin bottom-left; sizes and speeds in canvas units too) and the 3D pass leaves
// it out. An element turned about z is drawn turned about its pivot, with its children. Inactive objects, disabled
// components and hidden UI elements are left out; an element animator's fade multiplies the alpha of everything
// under it, and its scale and slides reach the layout.
//
// It is an object, not a static call: it keeps the font atlas and the sprite textures from frame to frame (the
// backend owns one and uploads a texture again when its revision changes). Those textures are its own and live
// as long as it does. A font or sprite that cannot be loaded is logged once, naming the file and the field,
// and the element is drawn without it.
class CanvasBatcher {
 public:
  // Fonts and sprites from the bound resource folder (or the default one) at first use.
  CanvasBatcher();
  explicit CanvasBatcher(std::filesystem::path assetsDir);
  ~CanvasBatcher();
  CanvasBatcher(const CanvasBatcher&) = delete;
  CanvasBatcher& operator=(const CanvasBatcher&) = delete;

  void Build(Scene& scene, glm::vec2 screenPixels, GuiDrawList& out);

  // Under an enabled canvas: drawn here, not in the 3D view.
  static bool DrawsParticles(const ParticleSystem& system);

  FontAtlas& GetFonts();
  SpriteCache& GetSprites();

  // How much darker a pressed button's image draws, and how faded a non-interactable one.
  static constexpr float kPressedShade = 0.78f;
  static constexpr float kDisabledAlpha = 0.5f;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace sw
