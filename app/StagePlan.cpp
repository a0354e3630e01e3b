#include "StagePlan.h"

#include <algorithm>
#include <set>

Options LevelSource::ToOptions(std::optional<int> stage, const std::filesystem::path& dataDir) const {
  Options o;
  o.mode = Options::Mode::Headless;
  if (builtIn) {
    o.level = *builtIn;
  } else {
    o.levelFiles = {file};
  }
  o.stage = stage;
  o.dataDir = dataDir.string();
  return o;
}

void StagePlan::ListAnswers() {
  answers.clear();
  auto add = [&](Answer a) {
    if (std::find(answers.begin(), answers.end(), a) == answers.end()) answers.push_back(std::move(a));
  };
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
