/*
 * Renders a finished Solution as a table for people or as JSON. Both forms walk the levels and the
 * flat list of stages together, with one index that moves forward, so the stages must be in the
 * order of their levels. Within a stage, answers and results are paired by position, so there must
 * be a result for each answer.
 */
#include "app/SolveReport.h"

#include <algorithm>
#include <cmath>

namespace {

// Text that is already wide enough is returned whole, never cut.
std::string Pad(const std::string& text, size_t width) {
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

std::string Presses(const std::vector<Press>& presses) { return presses.empty() ? "none" : Answer{presses}.Text(); }

std::string Join(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
  return text;
}

sw::Json PressesJson(const std::vector<Press>& presses) {
  sw::Json list = sw::Json::array();
  for (const Press& p : presses) list.push_back(ToJson(p));
  return list;
}

// Gives "1 level", but "0 levels" and "3 levels".
std::string Count(size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string SolveReport::Text(const Solution& solution) {
  std::string out;
  size_t next = 0;
  for (const LevelPlan& level : solution.levels) {
    out += "level " + std::to_string(level.level) + " \"" + level.name + "\" (" + level.id + ")\n";
    // A level without puzzles keeps its heading, so that the table still shows it.
    if (level.stages.empty()) out += "  no puzzle stage\n";
    // Number and id must both match. The first stage that does not match is left for the next
    // level; one that matches no later level would hold the index there and keep the rest out of
    // the table.
    for (; next < solution.stages.size() && solution.stages[next].plan.level == level.level &&
           solution.stages[next].plan.levelId == level.id;
         ++next) {
      const SolvedStage& solved = solution.stages[next];
      const StagePlan& plan = solved.plan;
      out += "  stage " + std::to_string(plan.stage) + (plan.design.empty() ? "" : " (" + plan.design + ")") + ": " +
             Join(plan.objects) + "; declared: " + Presses(plan.declared.presses);
      if (!plan.accepted.empty()) out += "; accepted: " + Presses(plan.accepted);
      out += "\n";
      // The column is as wide as its longest entry, heading included: if the longest answer has 9
      // characters, "answer" gets 3 spaces after it.
      size_t width = std::string("answer").size();
      for (const Answer& a : plan.answers) width = std::max(width, a.Text().size());
      out += "      " + Pad("answer", width) + "  outcome  verdict  what happened\n";
      for (size_t i = 0; i < plan.answers.size(); ++i) {
        const Answer& answer = plan.answers[i];
        const AnswerResult& r = solved.results[i];
        // The accepted list holds single presses, so an answer of two or more presses is never
        // marked as accepted.
        const bool accepted = answer.presses.size() == 1 && plan.IsAccepted(answer.presses[0]);
        std::string happened = r.Consequences();
        // The reason for being stuck and the problems follow the consequences. The separator is
        // added when something stands before it, so the text never starts with "; ".
        if (r.outcome == AnswerResult::Outcome::Stuck) happened += (happened.empty() ? "" : "; ") + r.stuckReason;
        for (const std::string& problem : r.problems) happened += (happened.empty() ? "" : "; ") + problem;
        const std::string verdict = r.verdictAfter ? SecondsText(*r.verdictAfter) : "";
        // The declared mark wins when an answer is both declared and accepted. The verdict is
        // aligned to the right in 7 columns: 5 characters get 2 spaces before them and 9 get none,
        // as min() keeps the unsigned subtraction from wrapping around.
        out += std::string("    ") +
               (answer == plan.declared ? "* "
                : accepted              ? "+ "
                                        : "  ") +
               Pad(answer.Text(), width) + "  " + Pad(ToText(r.outcome), 7) + "  " +
               std::string(7 - std::min<size_t>(7, verdict.size()), ' ') + verdict + "  " + happened;
        while (!out.empty() && out.back() == ' ') out.pop_back();
        out += "\n";
      }
    }
  }
  out += "(* the declared answer, + an accepted one; the verdict's time is from the last press)\n";

  std::vector<std::string> violations;
  // Goes through the stages directly rather than by level, so a violation is listed whether or not
  // its stage found a place in the table.
  for (const SolvedStage& solved : solution.stages) {
    for (const std::string& v : solved.violations) violations.push_back(solved.plan.Title() + ": " + v);
  }
  out += Count(solution.levels.size(), "level", "levels") + ", " +
         Count(solution.stages.size(), "puzzle stage", "puzzle stages") + ": " +
         Count(static_cast<size_t>(solution.answers), "answer", "answers") + " played in " +
         SecondsText(solution.seconds) + " by " +
         Count(static_cast<size_t>(solution.processes), "process", "processes") + " at a time; ";
  if (violations.empty()) {
    out += "every check holds\n";
  } else {
    out += Count(violations.size(), "violation", "violations") + ":\n";
    for (const std::string& v : violations) out += "  " + v + "\n";
  }
  return out;
}

sw::Json SolveReport::ToJson(const Solution& solution) {
  sw::Json levels = sw::Json::array();
  sw::Json violations = sw::Json::array();
  size_t next = 0;
  for (const LevelPlan& level : solution.levels) {
    sw::Json stages = sw::Json::array();
    for (; next < solution.stages.size() && solution.stages[next].plan.level == level.level &&
           solution.stages[next].plan.levelId == level.id;
         ++next) {
      const SolvedStage& solved = solution.stages[next];
      const StagePlan& plan = solved.plan;
      sw::Json answers = sw::Json::array();
      for (size_t i = 0; i < plan.answers.size(); ++i) {
        const Answer& answer = plan.answers[i];
        sw::Json a = {{"answer", answer.Text()},
                      {"presses", PressesJson(answer.presses)},
                      {"declared", answer == plan.declared},
                      {"accepted", answer.presses.size() == 1 && plan.IsAccepted(answer.presses[0])}};
        const sw::Json result = solved.results[i].ToJson();
        // The result's fields are laid into the answer's own object, not nested. If both have a
        // key, the result's value replaces the one set above.
        for (const auto& [key, value] : result.items()) a[key] = value;
        answers.push_back(std::move(a));
      }
      // The common list needs the stage's title to tell where a violation belongs; the stage's own
      // list below holds the bare text.
      for (const std::string& v : solved.violations) violations.push_back(plan.Title() + ": " + v);
      stages.push_back({{"stage", plan.stage},
                        {"design", plan.design},
                        {"objects", plan.objects},
                        {"declared", PressesJson(plan.declared.presses)},
                        {"accepted", PressesJson(plan.accepted)},
                        {"answers", std::move(answers)},
                        {"violations", solved.violations}});
    }
    levels.push_back({{"level", level.level}, {"name", level.name}, {"id", level.id}, {"stages", std::move(stages)}});
  }
  // Seconds are rounded to two decimals: 12.3456 becomes 1234.56, then 1235, and is written as
  // 12.35.
  return {{"levels", std::move(levels)},     {"violations", std::move(violations)},
          {"holds", solution.Holds()},       {"answers", solution.answers},
          {"processes", solution.processes}, {"seconds", std::round(solution.seconds * 100.0) / 100.0}};
}
