#include "log/Log.h"

#include <cstdio>

namespace sw {

namespace {
LogCapture* innermost = nullptr;
}

const char* Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  bool echo = true;
  if (innermost != nullptr) {
    innermost->lines_.push_back({level, std::string(text)});
    echo = innermost->echo_;
  }
  if (echo) {
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
  }
}

LogCapture::LogCapture(bool echoToStderr) : echo_(echoToStderr), outer_(innermost) { innermost = this; }

LogCapture::~LogCapture() { innermost = outer_; }

int LogCapture::Count(LogLevel level) const {
  int n = 0;
  for (const LogLine& line : lines_) n += line.level == level ? 1 : 0;
  return n;
}

int LogCapture::Count(LogLevel level, std::string_view text) const {
  int n = 0;
  for (const LogLine& line : lines_) n += (line.level == level && line.text == text) ? 1 : 0;
  return n;
}

bool LogCapture::Contains(LogLevel level, std::string_view fragment) const {
  for (const LogLine& line : lines_) {
    if (line.level == level && line.text.find(fragment) != std::string::npos) return true;
  }
  return false;
}

}  // namespace sw
