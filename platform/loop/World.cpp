#include "loop/World.h"

#include "random/Random.h"
#include "settings/Settings.h"
#include "time/Time.h"

namespace sw {

namespace {
World* current = nullptr;
}

World::World(WorldOptions options)
    : outer_(current), clock_(options.clock), resources_(options.assetsDir), scene_(std::make_unique<Scene>()) {
  random_.Seed(options.seed);
  if (options.dataDir) settings_ = std::make_unique<SettingsStore>(*options.dataDir);
  current = this;
  Time::Bind(&clock_);
  Random::Bind(&random_);
  Settings::Bind(settings_.get());
  Resources::Bind(&resources_);
}

World::~World() {
  scene_.reset();
  current = outer_;
  Time::Bind(outer_ ? &outer_->clock_ : nullptr);
  Random::Bind(outer_ ? &outer_->random_ : nullptr);
  Settings::Bind(outer_ ? outer_->settings_.get() : nullptr);
  Resources::Bind(outer_ ? &outer_->resources_ : nullptr);
}

World* World::Current() { return current; }

void World::Step() {
  clock_.BeginFrame();
  InputPhase();
  scene_->RunStartPhase();
  PhysicsPhase();
  scene_->RunUpdatePhase();
  scene_->RunRoutinePhase();
  TweenPhase();
  RenderPhase();
  scene_->RunEndOfFramePhase();
}

void World::Step(int frames) {
  for (int i = 0; i < frames; ++i) Step();
}

void World::RunFor(double seconds) {
  const double end = clock_.UnscaledNow() + seconds - 1e-9;
  while (clock_.UnscaledNow() < end) Step();
}

// The input, physics, tween and render services join the frame here as they arrive.
void World::InputPhase() {}
void World::PhysicsPhase() {}
void World::TweenPhase() {}
void World::RenderPhase() {}

}  // namespace sw
