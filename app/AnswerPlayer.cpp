#include "app/AnswerPlayer.h"

#include <algorithm>
#include <memory>
#include <set>

#include "app/PlayerScript.h"
#include "game/flow/GameController.h"
#include "game/flow/GameEvents.h"
#include "platform/input/ScriptInputSource.h"
#include "platform/log/Log.h"
#include "platform/loop/World.h"
#include "platform/reflect/Json.h"
#include "platform/time/Clock.h"

namespace {

// What the game's events told of the stage.
struct Observed {
  int stage = 0;
  std::vector<std::pair<std::string, double>> scaleStarts;  // object, s
  std::set<std::string> scaleEnds;
  std::optional<double> lastScaleEnd;
  std::optional<double> endedAt;
  bool endedAsWin = false;
  std::optional<double> verdictAt;
  bool verdictIsWin = false;
  std::vector<std::string> killed;
  bool beaten = false;
  std::vector<std::string> scriptErrors;

  void Hear(std::string_view event, const sw::Json& fields, double now) {
    if (event == "scale-start") {
      scaleStarts.emplace_back(fields.value("object", ""), now);
    } else if (event == "scale-end") {
      scaleEnds.insert(fields.value("object", ""));
      lastScaleEnd = now;
    } else if (event == "stage-ended" && fields.value("stage", -1) == stage && !endedAt) {
      endedAt = now;
      endedAsWin = fields.value("isWin", false);
    } else if (event == "next-stage" && fields.value("stage", -1) == stage + 1 && !verdictAt) {
      verdictAt = now;
      verdictIsWin = true;
    } else if (event == "panel" && fields.value("name", "") == "lose" && fields.value("visible", false) && !verdictAt) {
      verdictAt = now;
      verdictIsWin = false;
    } else if (event == "enemy-die") {
      const std::string enemy = fields.value("object", "");
      if (std::find(killed.begin(), killed.end(), enemy) == killed.end()) killed.push_back(enemy);
    } else if (event == "player-beaten") {
      beaten = true;
    } else if (event == "script-error") {
      scriptErrors.push_back(fields.value("text", ""));
    }
  }

  std::optional<double> StartOf(const std::string& object, double since) const {
    for (const auto& [name, t] : scaleStarts) {
      if (name == object && t + sw::Clock::kDueSlack >= since) return t;
    }
    return std::nullopt;
  }
};

}  // namespace

AnswerResult AnswerPlayer::Play(const StagePlan& plan, const Answer& answer, const std::filesystem::path& dataDir) {
  const sw::LogCapture log;
  Observed seen;
  seen.stage = plan.stage;
  sw::WorldOptions options;
  options.dataDir = dataDir;
  sw::World world(options);
  GameEvents::SetSink(
      [&](std::string_view event, sw::Json fields) { seen.Hear(event, fields, world.GetClock().Now()); });
  auto& input = world.GetInput().SetSource(std::make_unique<sw::ScriptInputSource>("solver"));
  const auto scene = plan.source.Start(world, plan.stage);
  world.Step();

  AnswerResult result;
  const Level* level = GameController::Instance()->GetLevelObject();
  if (level == nullptr || level->GetCurrentStage() != plan.stage) {
    result.outcome = AnswerResult::Outcome::Stuck;
    result.stuckReason = "the level did not start at stage " + std::to_string(plan.stage);
    return result;
  }
  const float pointY = level->GetStages()[static_cast<size_t>(plan.stage)]->PlayerPos().GetPosition().y;
  const sw::Transform& player = GameController::Instance()->GetPlayer()->GetTransform();
  const double start = world.GetClock().Now();
  auto now = [&] { return world.GetClock().Now(); };

  PlayerScript script;
  auto step = [&] {
    script.BeforeFrame(world, input);
    world.Step();
    // Once won, the walk on to the next stage is no fall.
    if (!(seen.verdictAt && seen.verdictIsWin)) {
      result.playerDrop = std::max(result.playerDrop, pointY - player.GetPosition().y);
    }
  };
  while (now() + sw::Clock::kDueSlack < start + kSettle) step();

  double lastPress = start;
  for (const Press& press : answer.presses) {
    const std::string text = press.object + " " + PressVerb(press.type);
    if (seen.endedAt) {
      result.notPlayed = text;
      result.notPlayedAsEnded = true;
      break;
    }
    const size_t errors = seen.scriptErrors.size();
    script.Add({0, PlayerScript::Verb::Aim, {press.object}, 0.0, 0.0});
    while (!script.IsDone()) step();
    if (seen.scriptErrors.size() > errors) {
      // The laser may rest on something else: a press now would scale that. Out of reach from the start, the object
      // is the level's fault; after other presses, their consequence (it fell, broke, was killed).
      if (&press == &answer.presses.front()) {
        result.played = false;
      } else {
        seen.scriptErrors.resize(errors);
        result.notPlayed = text;
      }
      break;
    }
    script.Add({0, press.type == ScaleType::UP ? PlayerScript::Verb::Grow : PlayerScript::Verb::Shrink, {}, 0.0, 0.0});
    while (!script.IsDone()) step();
    const double pressedAt = now();
    for (;;) {
      step();
      const bool started = seen.StartOf(press.object, pressedAt).has_value();
      const bool completed = started && seen.scaleEnds.count(press.object) > 0;
      if (now() + sw::Clock::kDueSlack >= pressedAt + kBetweenPresses && (completed || !started || seen.endedAt)) break;
      if (now() >= pressedAt + kScalingLimit) {
        result.problems.push_back("the scaling of " + press.object + " did not complete within " +
                                  SecondsText(kScalingLimit));
        break;
      }
    }
    if (const std::optional<double> t = seen.StartOf(press.object, pressedAt)) {
      lastPress = *t;
    } else {
      result.problems.push_back(press.object + " " + PressVerb(press.type) + " scaled nothing");
      result.played = false;
      lastPress = pressedAt;
    }
  }

  // Watch until the verdict has played out, or until none can come.
  const double watchFrom = seen.lastScaleEnd.value_or(lastPress);
  for (;;) {
    if (seen.verdictAt) {
      if (now() + sw::Clock::kDueSlack >= *seen.verdictAt + kAfterVerdict) break;
    } else if (seen.endedAt) {
      if (now() > std::max(watchFrom, *seen.endedAt) + kVerdictLimit + 0.5) break;
    } else if (answer.presses.empty() ? now() + sw::Clock::kDueSlack >= start + kNoPress
                                      : now() > watchFrom + kVerdictLimit + 0.5) {
      break;
    }
    step();
  }

  for (const auto& [object, t] : seen.scaleStarts) result.scaled.push_back(object);
  result.ended = seen.endedAt.has_value();
  result.endedAsWin = seen.endedAsWin;
  result.enemiesKilled = seen.killed;
  result.playerBeaten = seen.beaten;
  for (const std::string& e : seen.scriptErrors) result.problems.push_back("the player script: " + e);
  for (const sw::LogLine& line : log.Lines()) {
    if (line.level == sw::LogLevel::Error) result.problems.push_back("the game logged an error: " + line.text);
  }

  if (seen.verdictAt) {
    result.outcome = seen.verdictIsWin ? AnswerResult::Outcome::Won : AnswerResult::Outcome::Lost;
    result.verdictAfter = *seen.verdictAt - lastPress;
    const double from = std::max(seen.lastScaleEnd.value_or(start), seen.endedAt.value_or(start));
    result.verdictAfterScaling = *seen.verdictAt - from;
    if (*result.verdictAfterScaling > kVerdictLimit) {
      result.outcome = AnswerResult::Outcome::Stuck;
      result.stuckReason = "the verdict came " + SecondsText(*result.verdictAfterScaling) + " after the last scaling";
    }
  } else if (seen.endedAt) {
    result.outcome = AnswerResult::Outcome::Stuck;
    result.stuckReason = seen.endedAsWin ? "the stage was won, but the next stage did not come within " +
                                               SecondsText(kVerdictLimit) + " of the last scaling"
                                         : "the stage was lost, but the lose panel did not show within " +
                                               SecondsText(kVerdictLimit) + " of the last scaling";
  } else {
    const bool allScaled = std::all_of(plan.objects.begin(), plan.objects.end(), [&](const std::string& o) {
      return std::find(result.scaled.begin(), result.scaled.end(), o) != result.scaled.end();
    });
    if (allScaled) {
      result.outcome = AnswerResult::Outcome::Stuck;
      result.stuckReason = "every object has scaled and the stage is still open";
    }
  }
  return result;
}
