/*
 * Runs eight jobs on a pool of three and checks that each outcome sits at its job's index, whether
 * the job returned text, threw, aborted or exited by itself. A global counter raised inside the
 * jobs shows that they work on a copy of this process's memory.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/ProcessPool.h"

namespace {

int touched = 0;

TEST(ProcessPoolTest, HandsBackEachJobsTextInOrderAndSaysHowAFailedOneEnded) {
  std::vector<ProcessPool::Job> jobs;
  for (int i = 0; i < 5; ++i) {
    jobs.push_back([i] {
      ++touched;  // in the child's copy of this process
      return std::string(200000 + static_cast<size_t>(i), static_cast<char>('a' + i));  // more than a pipe holds
    });
  }
  jobs.push_back([]() -> std::string { throw std::runtime_error("bad data"); });
  jobs.push_back([]() -> std::string { std::abort(); });
  jobs.push_back([]() -> std::string { _exit(3); });
  const std::vector<ProcessPool::Outcome> outcomes = ProcessPool(3).Run(jobs);
  ASSERT_EQ(outcomes.size(), jobs.size());
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_TRUE(outcomes[i].ok);
    EXPECT_EQ(outcomes[i].output, std::string(200000 + i, static_cast<char>('a' + i)));
  }
  EXPECT_EQ(touched, 0) << "the jobs ran in processes of their own";
  EXPECT_FALSE(outcomes[5].ok);
  EXPECT_EQ(outcomes[5].failure, "bad data");
  EXPECT_FALSE(outcomes[6].ok);
  // With position 0, rfind matches only at the very start, so whatever follows the signal number
  // in the message is left open.
  EXPECT_EQ(outcomes[6].failure.rfind("its process died of signal 6", 0), 0u) << outcomes[6].failure;
  EXPECT_EQ(outcomes[7].failure, "its process exited with status 3");
  EXPECT_GE(ProcessPool::AvailableProcessors(), 1);
}

}  // namespace
