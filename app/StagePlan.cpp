/*
 * Starts the game on a single level and works out which answers to play on a stage. ListAnswers
 * builds on objects and declared, so both must be filled first; the questions about a press
 * compare it with the declared and accepted ones by object and direction.
 */
#include "app/StagePlan.h"

#include <algorithm>
#include <set>

#include "app/GameSetup.h"
#include "app/Options.h"
#include "game/flow/GameController.h"

std::shared_ptr<const sw::Template> LevelSource::Start(sw::World& world, std::optional<int> stage) const {
  Options options;
  options.mode = Options::Mode::Headless;
  if (!builtIn) options.levelFiles = {file};
  const auto scene = GameSetup::Start(world, options);
  GameController& game = *GameController::Instance();
  if (builtIn) {
    const auto& levels = game.GetLevels();
    // The range can be checked only now, as the count comes from the levels the started game
    // holds. A negative index is refused before the cast to size_t.
    if (*builtIn < 0 || *builtIn >= static_cast<int>(levels.size())) {
      throw UsageError("--level " + std::to_string(*builtIn) + ": the built-in levels are 0 to " +
                       std::to_string(levels.size() - 1));
    }
    game.SetLevels({levels[static_cast<size_t>(*builtIn)]});
  }
  // Comes after SetLevels, so that the stage is chosen with the one level already in place.
  if (stage) game.StartAtStage(*stage);
  return scene;
}

// Duplicates are dropped and the first place kept, so the declared answer stays in front. One
// object with a single declared press gives 3 answers: up, down, none. Two objects with a declared
// pair give 13: 4 single presses, 8 ordered pairs and none.
void StagePlan::ListAnswers() {
  answers.clear();
  auto add = [&](Answer a) {
    if (std::find(answers.begin(), answers.end(), a) == answers.end()) answers.push_back(std::move(a));
  };
  // An empty declared answer equals no press; added here, it would put that one first instead of
  // last.
  if (!declared.presses.empty()) add(declared);
  std::vector<Press> singles;
  for (const std::string& object : objects) {
    for (ScaleType type : {ScaleType::UP, ScaleType::DOWN}) singles.push_back({object, type});
  }
  for (const Press& p : singles) add({{p}});
  if (IsMultiObject()) {
    for (const Press& first : singles) {
      for (const Press& second : singles) {
        if (first.object != second.object) add({{first, second}});
      }
    }
  }
  add({});
}

// Counts distinct objects, not presses: two presses on the same object are not multi-object.
bool StagePlan::IsMultiObject() const {
  std::set<std::string> named;
  for (const Press& p : declared.presses) named.insert(p.object);
  return named.size() > 1;
}

bool StagePlan::IsAccepted(const Press& press) const {
  return std::find(accepted.begin(), accepted.end(), press) != accepted.end();
}

bool StagePlan::IsDeclaredStep(const Press& press) const {
  return std::find(declared.presses.begin(), declared.presses.end(), press) != declared.presses.end();
}

std::string StagePlan::Title() const {
  return "level " + std::to_string(level) + " \"" + levelName + "\" stage " + std::to_string(stage);
}
