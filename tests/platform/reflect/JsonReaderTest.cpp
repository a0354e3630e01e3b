/*
 * Compares JsonReader with the JSON library on good input and pins down its errors on bad input.
 * Accepted text must give the same values as Json::parse, while refused text must throw a
 * LoadError with the file, the place and what was expected. File tests cover paths that are not
 * regular files and a file over the size limit.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/reflect/DataFile.h"
#include "platform/reflect/Json.h"
#include "platform/reflect/JsonReader.h"
#include "platform/reflect/LoadError.h"
#include "tests/support/TempDir.h"

namespace sw {
namespace {

// Nest(2) gives "[[]]": arrays nested exactly depth deep, with nothing inside.
std::string Nest(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

std::string Repeat(const std::string& text, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += text;
  return out;
}

TEST(JsonReaderTest, ReadsEveryShippedFileAsTheLibraryDoes) {
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(SIZEWISE_SOURCE_ASSETS)) {
    if (entry.path().extension() != ".json") continue;
    SCOPED_TRACE(entry.path().string());
    std::ifstream in(entry.path(), std::ios::binary);
    // Braces are used because parentheses here could be parsed as a function declaration.
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const Json read = JsonReader::ReadFile(entry.path());
    EXPECT_EQ(read, Json::parse(text)) << "the same values in the same order";
    ++files;
  }
  // Guards against a wrong or empty asset folder, where the loop would pass without comparing
  // anything.
  EXPECT_GT(files, 10);
}

TEST(JsonReaderTest, KeepsWhatTheLibraryKeeps) {
  // The numbers sit at the edges of their types: the largest unsigned 64-bit integer and the
  // smallest positive double.
  const std::string text = R"({"b": 1, "a": [true, null, -2, 18446744073709551615, 0.5, 5e-324],
                                "b": {"x": "é"}, "c": {}})";
  const Json read = JsonReader::Parse(text, "t.json");
  EXPECT_EQ(read, Json::parse(text));
  EXPECT_EQ(read.dump(), R"({"b":{"x":"é"},"a":[true,null,-2,18446744073709551615,0.5,5e-324],"c":{}})")
      << "a key given twice keeps its first place and its last value";
  // Exactly kMaxDepth levels are still accepted; the refusals below start one level deeper.
  EXPECT_EQ(JsonReader::Parse(Nest(JsonReader::kMaxDepth), "t.json"), Json::parse(Nest(JsonReader::kMaxDepth)));
}

TEST(JsonReaderTest, BadTextIsRefusedWithTheLineAndColumn) {
  const std::string deep = std::to_string(JsonReader::kMaxDepth);
  const struct {
    const char* what;
    // A std::string rather than a C string, so the NUL case can hold all 17 bytes: 8 for the first
    // object, the NUL at column 9, and 8 more.
    std::string text;
    // For depth errors this is the bracket that goes one level too far. With objects, each level
    // takes 6 characters, so the 129th brace is at 128 * 6 + 1 = 769. Where an outer object
    // already uses one level, the 128th array bracket is the one refused, at 6 + 128 = 134.
    const char* place;
    std::string expected;
  } cases[] = {
      {"a syntax error", "{\n  \"a\": 1,,\n}", "line 2, column 10", "expected valid JSON (syntax error"},
      {"the end too soon", "{\"a\": [1, 2", "line 1, column 11", "expected valid JSON"},
      {"a number beyond a double", "{\"scale\": [2E606, 1, 1]}", "line 1, column 16",
       "expected a number a double can hold (number overflow parsing '2E606')"},
      {"a NUL after the document", std::string("{\"a\": 1}\0{\"b\": 2}", 17), "line 1, column 9",
       "expected valid JSON, got a NUL byte"},
      {"arrays too deep", "\n" + Nest(JsonReader::kMaxDepth + 1), "line 2, column 129",
       "expected arrays and objects nested at most " + deep + " deep"},
      {"a deep value before another key", "{\"a\": " + Nest(100000) + ", \"b\": 1}", "line 1, column 134",
       "nested at most " + deep + " deep"},
      {"objects too deep", Repeat("{\"a\": ", 200), "line 1, column 769", "nested at most"},
      {"brackets inside strings do not count", "[\"" + std::string(500, '[') + "\", " + Nest(200) + "]",
       "line 1, column 633", "nested at most"},
      {"invalid UTF-8", "{\"a\": \"\xc3\"}", "line 1, column 9", "expected valid JSON"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      JsonReader::Parse(c.text, "t.json");
      // Reached when Parse returns normally, so a case that is wrongly accepted cannot pass
      // unnoticed.
      ADD_FAILURE() << "accepted";
    } catch (const LoadError& e) {
      EXPECT_EQ(e.GetFile(), "t.json");
      EXPECT_EQ(e.GetPath(), c.place);
      EXPECT_NE(e.GetExpected().find(c.expected), std::string::npos) << e.GetExpected();
    }
  }
}

TEST(JsonReaderTest, OnlyARegularFileIsRead) {
  TempDir dir("json-reader");
  const std::filesystem::path fifo = dir.GetPath() / "level.json";
  // Asserted, because without the FIFO its case would test an absent file instead.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    std::filesystem::path file;
    const char* expected;
  } cases[] = {
      {fifo, "expected a regular file, got a FIFO"},  // never opened for a read that would wait for a writer
      {dir.GetPath(), "expected a regular file, got a directory"},
      {"/dev/null", "expected a regular file, got a device"},
      {dir.GetPath() / "absent.json", "expected a readable file (No such file or directory)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file.string());
    try {
      JsonReader::ReadFile(c.file);
      ADD_FAILURE() << "accepted";
    } catch (const LoadError& e) {
      EXPECT_EQ(e.GetFile(), c.file.string());
      // No position in the text applies here, so the path names the document as a whole.
      EXPECT_EQ(e.GetPath(), "$");
      EXPECT_EQ(e.GetExpected(), c.expected);
    }
  }
  std::ofstream(dir.GetPath() / "big.json") << "";
  // Growing an empty file sets its size without composing that much text; one byte over the limit
  // is enough to be refused.
  std::filesystem::resize_file(dir.GetPath() / "big.json", DataFile::kMaxSize + 1);
  EXPECT_THROW(DataFile::Read(dir.GetPath() / "big.json"), LoadError);
}

}  // namespace
}  // namespace sw
