/*
 * Owns one game's services and scene and drives them a frame at a time. Construction fills a table
 * of pointers to the members and binds it, so code in the scene finds this world; destruction
 * binds the earlier table again, so nested worlds must end in reverse order. Step runs the phases
 * in a fixed order, with physics, tweens and audio taking their time step from the one clock.
 */
#include "platform/loop/World.h"

#include "platform/render/NullRenderBackend.h"
#include "platform/time/Clock.h"
#include "platform/ui/Gui.h"

namespace sw {

// Members initialise in declaration order, so outer_ reads the earlier binding before the body
// replaces it.
World::World(WorldOptions options)
    : outer_(WorldServices::Find()),
      clock_(options.clock),
      resources_(options.assetsDir),
      input_(clock_, screen_),
      tweens_(random_),
      renderBackend_(std::make_unique<NullRenderBackend>()),
      scene_(std::make_unique<Scene>(clock_, &resources_)) {
  random_.Seed(options.seed);
  if (options.dataDir) settings_ = std::make_unique<SettingsStore>(*options.dataDir);
  services_ = {.scene = scene_.get(),
               .clock = &clock_,
               .random = &random_,
               .settings = settings_.get(),
               .resources = &resources_,
               .screen = &screen_,
               .physics = &physics_,
               .input = &input_,
               .cursor = &input_.GetCursor(),
               .tweens = &tweens_,
               .textures = &textures_,
               .audio = &audio_,
               .events = &events_};
  WorldServices::Bind(&services_);
  if (options.audioDevice) audio_.OpenDevice();
}

// The scene goes while this world's services are still bound; left to the member destructors, its
// objects would be torn down with the outer table already back.
World::~World() {
  scene_.reset();
  textures_.Clear();
  WorldServices::Bind(outer_);
}

void World::Step() {
  if (probe_ != nullptr) probe_->BeginFrame();
  auto ended = [this](FramePhase phase) {
    if (probe_ != nullptr) probe_->EndPhase(phase);
  };
  clock_.BeginFrame();
  InputPhase();
  ended(FramePhase::Input);
  scene_->RunStartPhase();
  ended(FramePhase::Start);
  PhysicsPhase();
  ended(FramePhase::Physics);
  scene_->RunUpdatePhase();
  ended(FramePhase::Update);
  scene_->RunRoutinePhase();
  ended(FramePhase::Routines);
  TweenPhase();
  ended(FramePhase::Tweens);
  RenderPhase();
  ended(FramePhase::Present);
  scene_->RunEndOfFramePhase();
  ended(FramePhase::EndOfFrame);
  if (probe_ != nullptr) probe_->EndFrame();
}

void World::Step(int frames) {
  for (int i = 0; i < frames; ++i) Step();
}

void World::RunFor(double seconds) {
  // Aiming kDueSlack short lets a sum of frame times that rounds to a hair under the target count
  // as reached, instead of costing one more frame.
  const double end = clock_.UnscaledNow() + seconds - Clock::kDueSlack;
  while (clock_.UnscaledNow() < end) Step();
}

// The input, physics, tween and render services join the frame here as they arrive.
void World::InputPhase() {
  input_.BeginFrame();
  uiPointer_.Update(*scene_, input_);
}
void World::PhysicsPhase() { physics_.RunPhase(clock_.Delta()); }
void World::TweenPhase() { tweens_.Advance(clock_.Delta()); }
void World::RenderPhase() {
  RenderBackend& backend = *renderBackend_;
  const glm::ivec2 size = backend.GetDrawableSize();
  backend.BeginFrame();
  backend.DrawScene(*scene_);
  backend.DrawCanvases(*scene_);
  guiDrawList_.quads.clear();
  Gui::BeginPass(guiDrawList_, glm::vec2(size));
  scene_->RunOverlayGuiPhase();
  Gui::EndPass();
  backend.DrawGui(guiDrawList_);
  // Render ends here and Present back in Step, so Present covers EndFrame and the audio advance.
  if (probe_ != nullptr) probe_->EndPhase(FramePhase::Render);
  backend.EndFrame();
  // The frame's sound leaves with its picture, after every phase that can start one; unscaled, as a device would
  // play it through a pause.
  audio_.Advance(clock_.UnscaledDelta());
}

void World::SetRenderBackend(std::unique_ptr<RenderBackend> backend) {
  // Null installs the null backend, so RenderPhase can dereference the pointer unchecked.
  renderBackend_ = backend != nullptr ? std::move(backend) : std::make_unique<NullRenderBackend>();
  const glm::ivec2 size = renderBackend_->GetDrawableSize();
  screen_.SetSize(size.x, size.y);  // a backend without a drawable leaves it
}

}  // namespace sw
