/*
 * Checks how integer settings are kept in settings.json across restarts and failures. The tests
 * build a SettingsStore over a temporary directory, change values, then open a second store on the
 * same directory to see what reached the disk. Damaged input is written by hand before the store
 * is constructed, since loading and the move to settings.json.bad happen in the constructor.
 * LogCapture objects stand around just the calls whose messages matter. The last part checks the
 * choice of default directory from the environment.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/log/Log.h"
#include "platform/settings/SettingsStore.h"
#include "tests/support/TempDir.h"

namespace sw {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exact. A file that can't be opened reads as an empty string, so a
// missing file and an empty one look the same here.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the whole content. The directory must exist already: the stream isn't checked, so a
// failed open would go unnoticed.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Sorted because directory iteration has no specified order.
std::vector<std::string> FileNames(const fs::path& dir) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// GoogleTest builds a new fixture for each test, so each one gets its own TempDir and starts with
// no settings file.
class SettingsStoreTest : public testing::Test {
 protected:
  fs::path File() const { return temp_.GetPath() / "settings.json"; }
  fs::path Dir() const { return temp_.GetPath(); }

  TempDir temp_{"settings"};
};

TEST_F(SettingsStoreTest, ValuesSurviveARestart) {
  {
    SettingsStore store(Dir());
    store.SetInt("volume", 7);
    store.SetInt("best.StageC", -12);
    store.SetInt("volume", 8);
    store.SetInt("max", INT32_MAX);
    store.SetInt("min", INT32_MIN);
    store.SetInt("", 1);
    store.SetInt("naïve", 2);
  }
  // Capturing begins before the second store is built, so a complaint while loading a good file
  // would be caught.
  LogCapture capture;
  SettingsStore store(Dir());
  EXPECT_TRUE(capture.Empty());
  EXPECT_EQ(store.GetInt("volume", 0), 8);
  EXPECT_EQ(store.GetInt("best.StageC", 0), -12);
  EXPECT_EQ(store.GetInt("max", 0), INT32_MAX);
  EXPECT_EQ(store.GetInt("min", 0), INT32_MIN);
  EXPECT_EQ(store.GetInt("", 0), 1);
  EXPECT_EQ(store.GetInt("naïve", 0), 2);
  EXPECT_TRUE(store.HasKey("volume"));
  EXPECT_FALSE(store.HasKey("Volume"));
  EXPECT_EQ(store.GetInt("absent", 42), 42);

  // Compared as parsed JSON, so key order and spacing on disk don't matter. The second write of
  // "volume" must have replaced the first.
  const nlohmann::json onDisk = nlohmann::json::parse(ReadBytes(File()));
  EXPECT_EQ(onDisk,
            nlohmann::json::parse(
                R"({"volume": 8, "best.StageC": -12, "max": 2147483647, "min": -2147483648, "": 1, "naïve": 2})"));
}

TEST_F(SettingsStoreTest, MissingFileReadsEmptyAndIsCreatedOnlyByAWrite) {
  const fs::path dir = Dir() / "not" / "yet";
  LogCapture capture;
  SettingsStore store(dir);
  EXPECT_TRUE(capture.Empty());
  EXPECT_FALSE(store.HasKey("volume"));
  EXPECT_EQ(store.GetInt("volume", 5), 5);
  // Neither construction nor reads may create the directory; the first SetInt creates it with its
  // missing parents.
  EXPECT_FALSE(fs::exists(dir));

  store.SetInt("volume", 3);
  // The first store is still alive here, so the value must have been written during SetInt and not
  // in a destructor.
  EXPECT_EQ(SettingsStore(dir).GetInt("volume", 0), 3);
}

TEST_F(SettingsStoreTest, WritesLeaveNoTemporaryFileBehind) {
  // A stale file already has the temporary name. Writes must cope with it and leave just
  // settings.json in the directory.
  WriteBytes(Dir() / "settings.json.tmp", "left by a crash");
  SettingsStore store(Dir());
  for (int i = 0; i < 5; ++i) store.SetInt("key" + std::to_string(i), i);
  EXPECT_EQ(FileNames(Dir()), std::vector<std::string>{"settings.json"});
  EXPECT_EQ(SettingsStore(Dir()).GetInt("key4", 0), 4);
}

// One kind of bad settings file. The bytes are a std::string so that they can hold NUL characters.
struct DamagedCase {
  const char* name;
  std::string bytes;
  const char* problem;  // expected in the warning
};

// GoogleTest finds this by its name and argument types when it prints a parameter; the case name
// is readable where the raw bytes may not be.
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

class DamagedSettingsTest : public SettingsStoreTest, public testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedSettingsTest, IsSetAsideAndReplacedByAnEmptyStore) {
  const DamagedCase& c = GetParam();
  WriteBytes(File(), c.bytes);
  // An earlier damaged file already takes the .bad name. The newer one must replace it, as the
  // byte comparison below shows.
  WriteBytes(Dir() / "settings.json.bad", "an older damaged file");

  {
    LogCapture capture;
    SettingsStore store(Dir());
    // An assertion and not an expectation, because the next line reads the first element.
    ASSERT_EQ(capture.Lines().size(), 1u);
    const LogLine& line = capture.Lines()[0];
    EXPECT_EQ(line.level, LogLevel::Warning);
    EXPECT_NE(line.text.find(File().string()), std::string::npos) << line.text;
    EXPECT_NE(line.text.find(c.problem), std::string::npos) << line.text;

    EXPECT_EQ(ReadBytes(Dir() / "settings.json.bad"), c.bytes);
    // The constructor has already put an empty object on disk, before a value is set.
    EXPECT_EQ(nlohmann::json::parse(ReadBytes(File())), nlohmann::json::object());
    EXPECT_FALSE(store.HasKey("volume"));
    EXPECT_EQ(store.GetInt("volume", 9), 9);

    store.SetInt("volume", 4);
  }

  // The second start finds a good file: it logs nothing, reads the new value and leaves the .bad
  // copy alone.
  LogCapture capture;
  SettingsStore restarted(Dir());
  EXPECT_TRUE(capture.Empty());
  EXPECT_EQ(restarted.GetInt("volume", 0), 4);
  EXPECT_EQ(ReadBytes(Dir() / "settings.json.bad"), c.bytes);
}

constexpr const char* kNotInt32 = "\"volume\" that is not a 32-bit integer";

// Explicit lengths keep embedded NULs that a plain literal would cut off. In TextAfterANul, 13
// characters of JSON, the NUL and 13 more make 27, so the NUL sits at column 14. TooLarge and
// TooSmall are one step outside the int32 range. WholeFloatValue shows that 3.0 is refused
// although its value is whole. The problem texts are matched as substrings, so they may stop
// partway through the message.
const DamagedCase kDamagedCases[] = {
    {"Truncated", R"({"volume": 3)", "not valid JSON"},
    {"Empty", "", "not valid JSON"},
    {"Garbage", std::string("\x00\xff\x13junk", 7), "not valid JSON"},
    {"TrailingText", R"({"volume": 3} and more)", "not valid JSON"},
    {"BadUtf8Key", "{\"vol\xc3\": 3}", "not valid JSON"},
    {"Array", "[1, 2, 3]", "not a JSON object (found array)"},
    {"Number", "17", "not a JSON object (found number)"},
    {"Null", "null", "not a JSON object (found null)"},
    {"StringValue", R"({"volume": "loud"})", kNotInt32},
    {"FloatValue", R"({"a": 1, "volume": 0.5})", kNotInt32},
    {"WholeFloatValue", R"({"volume": 3.0})", kNotInt32},
    {"BoolValue", R"({"volume": true})", kNotInt32},
    {"NullValue", R"({"volume": null})", kNotInt32},
    {"ObjectValue", R"({"volume": {"level": 3}})", kNotInt32},
    {"TooLarge", R"({"volume": 2147483648})", kNotInt32},
    {"TooSmall", R"({"volume": -2147483649})", kNotInt32},
    {"Huge", R"({"volume": 99999999999999999999999})", kNotInt32},
    {"TextAfterANul", std::string("{\"volume\": 3}\0{\"volume\": 4}", 27),
     "not valid JSON (line 1, column 14: expected valid JSON, got a NUL byte)"},
    {"BeyondADouble", R"({"volume": 2E606})", "not valid JSON (line 1, column 16: expected a number a double can hold"},
    {"TooDeep", "{\"volume\": " + std::string(300, '[') + std::string(300, ']') + "}", "nested at most 128 deep"},
};

// The case name becomes part of the test name, so names must be unique and use only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Kinds, DamagedSettingsTest, testing::ValuesIn(kDamagedCases),
                         [](const testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, DirectoryInPlaceOfTheFileIsSetAside) {
  // Something other than a file holds the settings name. It is moved aside as a whole, so what it
  // contained survives under the .bad name.
  fs::create_directory(File());
  WriteBytes(File() / "inside", "kept");
  LogCapture capture;
  SettingsStore store(Dir());
  EXPECT_TRUE(capture.Contains(LogLevel::Warning, "is not a regular file"));
  EXPECT_EQ(ReadBytes(Dir() / "settings.json.bad" / "inside"), "kept");
  store.SetInt("volume", 2);
  EXPECT_EQ(SettingsStore(Dir()).GetInt("volume", 0), 2);
}

TEST_F(SettingsStoreTest, DamagedFileThatCannotBeMovedAsideIsNeverOverwritten) {
  WriteBytes(File(), "{damaged");
  // A file can't be renamed over a directory, so the move to .bad has to fail.
  fs::create_directory(Dir() / "settings.json.bad");
  WriteBytes(Dir() / "settings.json.bad" / "inside", "blocks the move");

  LogCapture capture;
  SettingsStore store(Dir());
  // One warning for the damage and one error for the failed move, both from the constructor.
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "Cannot move damaged settings file"));
  store.SetInt("volume", 3);
  // The second error comes from SetInt: it refuses to write over the file it couldn't save, yet
  // keeps the value in memory.
  EXPECT_EQ(capture.Count(LogLevel::Error), 2);
  EXPECT_EQ(store.GetInt("volume", 0), 3);
  EXPECT_EQ(ReadBytes(File()), "{damaged");
}

TEST_F(SettingsStoreTest, UnwritableDirectoryLogsAnErrorAndKeepsTheValueInMemory) {
  // A regular file stands where a parent directory is needed, so the store's directory can't be
  // created.
  WriteBytes(Dir() / "blocker", "a file where a directory should be");
  const fs::path dir = Dir() / "blocker" / "sizewise";
  SettingsStore store(dir);

  // Starts after construction, so the counts below cover only the SetInt calls.
  LogCapture capture;
  store.SetInt("volume", 6);
  EXPECT_EQ(capture.Count(LogLevel::Error), 1);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, (dir / "settings.json").string()));
  EXPECT_EQ(store.GetInt("volume", 0), 6);
  EXPECT_TRUE(store.HasKey("volume"));

  // The failed write is retried at the next change, even when the value is the same.
  store.SetInt("volume", 6);
  EXPECT_EQ(capture.Count(LogLevel::Error), 2);
}

TEST_F(SettingsStoreTest, UnsavedValueIsWrittenOnceTheDirectoryBecomesWritable) {
  // A directory holding the temporary file's name makes the write fail while the settings
  // directory itself stays usable.
  const fs::path blocker = Dir() / "settings.json.tmp";
  fs::create_directory(blocker);
  SettingsStore store(Dir());
  {
    LogCapture capture;
    store.SetInt("volume", 6);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, File().string()));
  }
  // A failed write must not leave a partial settings.json.
  EXPECT_FALSE(fs::exists(File()));

  fs::remove(blocker);
  LogCapture capture;
  // The value equals the one in memory. Skipping the write as "unchanged" would lose it, so the
  // store has to remember that its last save failed.
  store.SetInt("volume", 6);
  EXPECT_TRUE(capture.Empty());
  EXPECT_EQ(SettingsStore(Dir()).GetInt("volume", 0), 6);
}

TEST_F(SettingsStoreTest, KeyThatIsNotUtf8IsRejected) {
  SettingsStore store(Dir());
  LogCapture capture;
  // The last byte opens a two-byte UTF-8 sequence that never finishes. JSON text must be UTF-8, so
  // a key like this, if kept, would get in the way of later saves; the write of "volume" below
  // shows that it doesn't.
  store.SetInt("vol\xc3", 1);
  EXPECT_TRUE(capture.Contains(LogLevel::Error, "not valid UTF-8"));
  EXPECT_FALSE(store.HasKey("vol\xc3"));
  store.SetInt("volume", 1);
  EXPECT_EQ(SettingsStore(Dir()).GetInt("volume", 0), 1);
}

// Environment variables belong to the whole process, so both are saved before a test and put back
// after it, or later tests would see the changed values.
class DefaultDirTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
      const char* value = std::getenv(name);
      // Copied into a string because later setenv calls may invalidate the pointer from getenv. An
      // empty optional means unset, which differs from set but empty.
      saved_.push_back({name, value != nullptr ? std::optional<std::string>(value) : std::nullopt});
    }
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) Set(name, value ? value->c_str() : nullptr);
  }
  // Null removes the variable; the final 1 in setenv overwrites an existing value.
  static void Set(const std::string& name, const char* value) {
    if (value != nullptr) {
      setenv(name.c_str(), value, 1);
    } else {
      unsetenv(name.c_str());
    }
  }

  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// XDG_DATA_HOME wins, then HOME, then a directory relative to the current one. An empty variable
// counts as unset: "" with HOME=/home/ana gives the same path as no XDG_DATA_HOME at all.
TEST_F(DefaultDirTest, FollowsTheEnvironment) {
  struct Case {
    const char* dataHome;
    const char* home;
    fs::path expected;
  };
  const Case cases[] = {
      {"/data", "/home/ana", "/data/sizewise"},
      {"", "/home/ana", "/home/ana/.local/share/sizewise"},
      {nullptr, "/home/ana", "/home/ana/.local/share/sizewise"},
      {nullptr, "", "./sizewise-data"},
      {nullptr, nullptr, "./sizewise-data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "XDG_DATA_HOME=" << (c.dataHome ? c.dataHome : "(unset)")
                                    << " HOME=" << (c.home ? c.home : "(unset)"));
    Set("XDG_DATA_HOME", c.dataHome);
    Set("HOME", c.home);
    // Paths compare element by element, so the leading "./" of the fallback is part of what is
    // expected.
    EXPECT_EQ(SettingsStore::DefaultDir(), c.expected);
  }
}

}  // namespace
}  // namespace sw
