#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/math/Color.h"
#include "platform/render/Frame.h"

namespace sw {

class Camera;
class Light;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;
class Scene;

// Reads a scene into a Frame, without GL: the main camera's view, the sun and its shadow fit, the renderers in view
// sorted for their passes, the outlines, and the vertices of the beams and particles. A steady frame allocates
// nothing: the frame and the lists the scene is read into are kept from one frame to the next.
class FrameBuilder {
 public:
  // `shadowMapSize` in texels: the shadow fit snaps to them. `drawnElsewhere` tells the particle systems another
  // pass draws (the UI's, under a canvas), which the frame leaves out; null leaves none out.
  using ParticleFilter = bool (*)(const ParticleSystem&);
  explicit FrameBuilder(int shadowMapSize, ParticleFilter drawnElsewhere = nullptr);

  // The scene as seen on a drawable of this many pixels.
  const Frame& Build(const Scene& scene, glm::ivec2 drawable);

 private:
  struct Entry {
    Frame::MeshItem item;
    bool inView = true;
    bool castShadows = true;
    bool outlined = false;
    Color outlineColor;
    float outlineWidth = 0.0f;
  };

  void ReadView(const Camera& camera);
  void ReadLight(const Camera& camera);
  void CollectMeshes();
  void CollectBeams();
  void CollectParticles();

  int shadowMapSize_;
  ParticleFilter drawnElsewhere_;
  double now_ = 0.0;           // s, the scene's clock when the frame was built: the beams' dashes run on it
  bool worldTextures_ = true;  // this frame draws the rock, grass and metal patterns
  Frame frame_;
  std::vector<Entry> entries_;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<MeshRenderer*> renderers_;
  std::vector<LineRenderer*> lines_;
  std::vector<ParticleSystem*> particleSystems_;
};

}  // namespace sw
