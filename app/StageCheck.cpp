/*
 * Turns a stage's results into lines of text, one for each thing that does not hold, so an empty
 * list means the stage passes. Problems met while playing come first, then a missing declared
 * answer, wrong outcomes, a stage that cannot be lost, and stuck runs with their reasons. Results
 * are found by the index of their answer, so there must be at least as many results as answers.
 */
#include "app/StageCheck.h"

#include <algorithm>

namespace {

using Outcome = AnswerResult::Outcome;

const char* Did(Outcome outcome) {
  switch (outcome) {
    case Outcome::Won:
      return "wins";
    case Outcome::Lost:
      return "loses";
    case Outcome::Open:
      return "leaves the stage open";
    case Outcome::Stuck:
      return "leaves the game stuck";
  }
  return "?";
}

}  // namespace

std::vector<std::string> StageCheck::Violations(const StagePlan& plan, const std::vector<AnswerResult>& results) {
  std::vector<std::string> found;
  const std::string declared = "the declared answer (" + plan.declared.Text() + ")";
  auto name = [&](const Answer& a) { return a == plan.declared ? declared : a.Text(); };

  for (size_t i = 0; i < plan.answers.size(); ++i) {
    for (const std::string& problem : results[i].problems) found.push_back(name(plan.answers[i]) + ": " + problem);
  }

  if (plan.declared.presses.empty()) {
    found.push_back("the judge declares no answer (its trueTypes is empty)");
  }
  for (size_t i = 0; i < plan.answers.size(); ++i) {
    const Answer& answer = plan.answers[i];
    const AnswerResult& r = results[i];
    if (!r.played || r.outcome == Outcome::Stuck) continue;  // said already, or below
    const bool single = answer.presses.size() == 1;
    // The order of these tests matters. An accepted press must win even if it is also a declared
    // step. The whole declared answer is tested before its steps, because a declared answer of one
    // press is its own step and would be faulted for winning. If A up, B down is declared, A up
    // alone reaches the step test and must not win.
    if (single && plan.IsAccepted(answer.presses[0])) {
      if (r.outcome != Outcome::Won)
        found.push_back(answer.Text() + " is an accepted answer, but it " + Did(r.outcome));
    } else if (answer == plan.declared) {
      if (r.outcome != Outcome::Won) found.push_back(declared + " " + Did(r.outcome));
    } else if (single && plan.IsDeclaredStep(answer.presses[0])) {
      if (r.outcome == Outcome::Won) {
        found.push_back(answer.Text() + " wins on its own, though it is only one step of " + declared);
      }
    } else if (single && r.outcome != Outcome::Lost) {
      found.push_back(answer.Text() + " " + Did(r.outcome) +
                      ": a press other than the answer must lose, or win as one of the stage's AcceptedAnswers");
    }
  }

  // Any answer may supply the loss, pairs and no press included. With no results at all this is
  // false and is reported.
  const bool canLose =
      std::any_of(results.begin(), results.end(), [](const AnswerResult& r) { return r.outcome == Outcome::Lost; });
  if (!canLose) found.push_back("the stage cannot be lost: no answer loses");

  for (size_t i = 0; i < plan.answers.size(); ++i) {
    if (results[i].outcome == Outcome::Stuck) {
      found.push_back(name(plan.answers[i]) + " leaves the game stuck: " + results[i].stuckReason);
    }
  }
  return found;
}
