/*
 * Checks how recorded frames are named and which folders a recorder accepts, using real folders
 * and files below a temporary one.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>

#include "app/FrameRecorder.h"
#include "tests/support/TempDir.h"

namespace {

// Builds a recorder and drops it at once. The result is the text of the exception from its
// constructor, or "accepted" if there was none.
std::string Refusal(const std::filesystem::path& dir) {
  try {
    FrameRecorder recorder(dir);
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  return "accepted";
}

TEST(FrameRecorderTest, NamesFramesFromOneWithSixDigits) {
  EXPECT_EQ(FrameRecorder::FrameName(1), "frame_000001.png");
  EXPECT_EQ(FrameRecorder::FrameName(123456), "frame_123456.png");
}

TEST(FrameRecorderTest, MakesAMissingFolderAndRefusesOneItCannotUse) {
  const sw::TempDir temp("record");
  // Neither "takes" nor "one" exists yet, so the parent has to be made as well.
  const std::filesystem::path fresh = temp.GetPath() / "takes" / "one";
  EXPECT_EQ(Refusal(fresh), "accepted");
  EXPECT_TRUE(std::filesystem::is_directory(fresh));
  EXPECT_TRUE(std::filesystem::is_empty(fresh)) << "nothing left behind by the check";

  std::ofstream(temp.GetPath() / "file") << "x";
  EXPECT_NE(Refusal(temp.GetPath() / "file").find("not a folder"), std::string::npos);
  // "file" is a plain file, so no folder can be made below it.
  EXPECT_NE(Refusal(temp.GetPath() / "file" / "below").find("cannot make the folder"), std::string::npos);

  std::ofstream(fresh / "notes.txt") << "kept";
  EXPECT_EQ(Refusal(fresh), "accepted") << "other files are no obstacle";
  // Frame 7 stands there without a frame 1, so looking for the first name alone would not find the
  // old take.
  std::ofstream(fresh / FrameRecorder::FrameName(7)) << "old";
  const std::string refusal = Refusal(fresh);
  EXPECT_NE(refusal.find("--record " + fresh.string() + ": the folder already holds frames (frame_000007.png)"),
            std::string::npos)
      << refusal;
  EXPECT_TRUE(std::filesystem::exists(fresh / "notes.txt"));
  EXPECT_TRUE(std::filesystem::exists(fresh / FrameRecorder::FrameName(7))) << "nothing is removed";
}

}  // namespace
