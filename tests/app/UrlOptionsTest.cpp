/*
 * Checks how the query of a web address is turned into game options. A few names are accepted and
 * anything else throws a UsageError with its reason, whose quoted part is shortened and stripped
 * of unprintable characters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/UrlOptions.h"

namespace {

TEST(UrlOptionsTest, ReadsTheAddressOptions) {
  const Options o = UrlOptions::Parse("?level=3&autoplay&seed=5&events");
  EXPECT_EQ(o.mode, Options::Mode::Windowed);
  EXPECT_EQ(o.level, 3);
  EXPECT_TRUE(o.autoplay);
  EXPECT_EQ(o.seed, 5u);
  EXPECT_EQ(o.eventsPath, "-") << "events go to the console";
  EXPECT_FALSE(o.dataDir);

  // The leading question mark may be left out, and a trailing ampersand adds no empty option.
  const Options hand = UrlOptions::Parse("show-hand&hand-follow-mouse&hand-type=2&hand-shadow&");
  EXPECT_TRUE(hand.showHand);
  EXPECT_TRUE(hand.handFollowMouse);
  EXPECT_EQ(hand.handType, 2);
  EXPECT_TRUE(hand.handShadow);

  const Options none = UrlOptions::Parse("");
  EXPECT_FALSE(none.level);
  EXPECT_FALSE(none.autoplay);
  EXPECT_FALSE(none.eventsPath);
  EXPECT_FALSE(UrlOptions::Parse("?").level);
}

TEST(UrlOptionsTest, RefusesAnythingElseWithTheReason) {
  // Names and values are compared as written, without percent decoding: lev%65l would decode to
  // level and %31 to 1, yet both are refused. Reasons that begin with --level or --hand-type
  // concern values that are whole numbers but out of range.
  const std::vector<std::pair<std::string, std::string>> bad = {
      {"?data-dir=/etc", "unknown address option 'data-dir'"},
      {"?level-file=../x.json", "unknown address option 'level-file'"},
      {"?input-script=a", "unknown address option 'input-script'"},
      {"?Level=1", "unknown address option 'Level'"},
      {"?lev%65l=1", "unknown address option 'lev%65l'"},
      {"?=3", "unknown address option ''"},
      {"?level=1&level=2", "'level' is given twice"},
      {"?level=", "'level' needs a whole number, not ''"},
      {"?level=-1", "'level' needs a whole number, not '-1'"},
      {"?level=+1", "'level' needs a whole number, not '+1'"},
      {"?level=%31", "'level' needs a whole number, not '%31'"},
      {"?seed=5;rm", "'seed' needs a whole number, not '5;rm'"},
      {"?level=99999999999", "--level needs an integer from 0 to"},
      {"?hand-type=0", "--hand-type needs an integer from 1 to"},
      {"?autoplay=1", "'autoplay' takes no value"},
      {"?events=/tmp/log", "'events' takes no value"},
      {"?autoplay&autoplay", "'autoplay' is given twice"},
      {"?x=\x01\xff", "unknown address option 'x'"},
  };
  for (const auto& [query, reason] : bad) {
    SCOPED_TRACE(query);
    try {
      UrlOptions::Parse(query);
      ADD_FAILURE() << "accepted";
    } catch (const UsageError& e) {
      // Only a part of the message is looked for, so the upper limits, which the table leaves out,
      // can change without breaking this test.
      EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
    }
  }
}

TEST(UrlOptionsTest, ShowsOnlyPlainTextOfWhatItRefuses) {
  try {
    UrlOptions::Parse("?" + std::string(60, 'q'));
    FAIL() << "accepted";
  } catch (const UsageError& e) {
    // Of the 60 letters, 40 are quoted and three dots stand for the rest.
    EXPECT_EQ(std::string(e.what()), "unknown address option '" + std::string(40, 'q') + "...'");
  }
  try {
    UrlOptions::Parse("?level=1\x7f");
    FAIL() << "accepted";
  } catch (const UsageError& e) {
    // The control character 0x7f is shown as a question mark, so the value reads '1?'.
    EXPECT_EQ(std::string(e.what()), "address option 'level' needs a whole number, not '1?'");
  }
}

}  // namespace
