#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Answer.h"

namespace sw {
class Template;
class World;
}  // namespace sw

// Where a level comes from: one of the built-in levels, or a level file.
struct LevelSource {
  std::optional<int> builtIn;
  std::string file;

  // Loads the game scene with this level as its only one, started at `stage`, as the command line loads it. Nothing
  // is stored: a built-in level becomes the list's one entry rather than the stored level to play. Returns the
  // scene's template, which must live as long as the world; throws LoadError on bad data.
  std::shared_ptr<const sw::Template> Start(sw::World& world, std::optional<int> stage) const;
};

// One puzzle stage (a stage with a judge) as its level's data declares it, and every answer a player can give to it:
// the declared answer, each object grown and shrunk, every ordered pair of presses on two objects when the declared
// answer takes more than one object, and no press at all.
struct StagePlan {
  LevelSource source;
  int level = 0;  // the built-in level's index, or the file's place on the command line
  std::string levelName;
  std::string levelId;  // "levels/level1", or the file's path
  int stage = 0;
  std::string design;                // the stage designs of the judge's agents: "StageA"
  std::vector<std::string> objects;  // the judge's scalable objects, by id
  Answer declared;                   // the judge's trueTypes, in order
  std::vector<Press> accepted;       // the level's AcceptedAnswers
  std::vector<Answer> answers;       // to play: the declared one first, no press last

  // Fills `answers` from the objects and the declared answer.
  void ListAnswers();

  bool IsMultiObject() const;  // the declared answer scales more than one object
  bool IsAccepted(const Press& press) const;
  bool IsDeclaredStep(const Press& press) const;
  // "level 1 "The Guarded Gap" stage 0"
  std::string Title() const;
};
