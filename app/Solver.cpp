/*
 * Works in three passes: levels are read into plans, each answer becomes one job for the process
 * pool, and the outcomes are put back under their stages and checked. Jobs and outcomes are
 * matched by position alone, so the loops that queue and collect must walk levels, stages and
 * answers in the same order. A job returns its result as JSON text, which the collecting pass
 * parses again. RunSolve chooses the levels, prints the report and turns the verdict into the exit
 * status.
 */
#include "app/Solver.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "app/AnswerPlayer.h"
#include "app/ProcessPool.h"
#include "app/SolveReport.h"
#include "app/StageCheck.h"
#include "platform/reflect/Json.h"

namespace {

// Where the runs' stored settings would go, should one store any, rather than where the player's are; gone with the
// solver.
class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sizewise-solve-XXXXXX").string();
    // mkdtemp writes the unique name over the X's in place, so the path is taken from pattern only
    // after the call.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder in " + pattern);
    path_ = pattern;
  }
  ~TempFolder() {
    // With an error code, a failed removal is dropped quietly; thrown from a destructor it would
    // end the program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy would delete the folder while the other object still used it.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& GetPath() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace

// A solution without stages holds, since there is nothing to contradict.
bool Solution::Holds() const {
  for (const SolvedStage& stage : stages) {
    if (!stage.violations.empty()) return false;
  }
  return true;
}

Solution Solver::Solve(const std::vector<LevelSource>& levels) const {
  const auto began = std::chrono::steady_clock::now();
  const TempFolder temp;
  Solution solution;
  solution.processes = processes_;
  for (size_t i = 0; i < levels.size(); ++i) {
    // A level file is numbered by its place in the list. The folder name uses i in either case, so
    // no two levels share one.
    const int index = levels[i].builtIn.value_or(static_cast<int>(i));
    solution.levels.push_back(LevelPlan::Read(levels[i], index, temp.GetPath() / ("level" + std::to_string(i))));
  }

  std::vector<ProcessPool::Job> jobs;
  for (const LevelPlan& level : solution.levels) {
    for (const StagePlan& stage : level.stages) {
      for (const Answer& answer : stage.answers) {
        const std::filesystem::path dir = temp.GetPath() / ("run" + std::to_string(jobs.size()));
        // stage and answer are references into solution.levels, which must not change until Run
        // returns. dir is local to the loop body and is copied. Its number is the job count before
        // the push: run0, run1 and so on, across all stages.
        jobs.push_back([&stage, &answer, dir] { return AnswerPlayer::Play(stage, answer, dir).ToJson().dump(); });
      }
    }
  }
  const std::vector<ProcessPool::Outcome> outcomes = ProcessPool(processes_).Run(jobs);

  size_t next = 0;
  for (const LevelPlan& level : solution.levels) {
    for (const StagePlan& stage : level.stages) {
      SolvedStage solved{stage, {}, {}};
      for (size_t a = 0; a < stage.answers.size(); ++a) {
        // next runs on across stages: after a first stage of 3 answers, the second one starts at
        // outcomes[3].
        const ProcessPool::Outcome& out = outcomes[next++];
        AnswerResult result;
        if (out.ok) {
          // Output that cannot be parsed counts as Stuck, so one bad run becomes a violation of
          // its stage and the other results are kept.
          try {
            result = AnswerResult::FromJson(sw::Json::parse(out.output));
          } catch (const std::exception& e) {
            result.outcome = AnswerResult::Outcome::Stuck;
            result.stuckReason = e.what();
          }
        } else {
          result.played = false;
          result.outcome = AnswerResult::Outcome::Stuck;
          result.stuckReason = "the run did not finish: " + out.failure;
        }
        solved.results.push_back(std::move(result));
      }
      // Checked before the move below, which empties solved.
      solved.violations = StageCheck::Violations(solved.plan, solved.results);
      solution.stages.push_back(std::move(solved));
    }
  }
  solution.answers = static_cast<int>(jobs.size());
  solution.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  return solution;
}

int RunSolve(const Options& options) {
  try {
    std::vector<LevelSource> sources;
    if (!options.levelFiles.empty()) {
      for (const std::string& file : options.levelFiles) sources.push_back({std::nullopt, file});
    } else {
      const int count = LevelPlan::CountBuiltInLevels();
      // With 5 built-in levels, --level 5 stops here with the range 0 to 4; otherwise the loop
      // below would pick nothing and the empty solution would hold.
      if (options.level && *options.level >= count) {
        throw UsageError("--level " + std::to_string(*options.level) + ": the built-in levels are 0 to " +
                         std::to_string(count - 1));
      }
      for (int i = 0; i < count; ++i) {
        if (!options.level || *options.level == i) sources.push_back({i, {}});
      }
    }
    const Solution solution = Solver(ProcessPool::AvailableProcessors()).Solve(sources);
    if (options.json) {
      std::cout << SolveReport::ToJson(solution).dump(2) << '\n';
    } else {
      std::cout << SolveReport::Text(solution);
    }
    std::cout.flush();
    return solution.Holds() ? 0 : 1;
  } catch (const std::runtime_error& e) {  // bad data (LoadError), a level that is not there, no processes
    std::fprintf(stderr, "sizewise: %s\n", e.what());
    return 2;
  }
}
