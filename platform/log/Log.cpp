/*
 * Sends each line to the innermost LogCapture, then to the listeners, then to stderr unless that
 * capture turns echo off. Captures form a stack linked through outer_, and listeners sit in one
 * shared list; constructors add to these and destructors remove from them.
 */
#include "platform/log/Log.h"

#include <algorithm>
#include <cstdio>

namespace sw {

namespace {
LogCapture* innermost = nullptr;
std::vector<LogListener*>& Listeners() {
  // Built on first use, so a LogListener that is itself a static object can register whatever the
  // initialisation order.
  static std::vector<LogListener*> listeners;
  return listeners;
}
}  // namespace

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
  // A copy: a listener may come or go while it is told. A line logged by a listener itself is
  // not told again, so a failing listener cannot loop.
  static bool telling = false;
  if (!telling && !Listeners().empty()) {
    telling = true;
    const std::vector<LogListener*> listeners = Listeners();
    for (LogListener* listener : listeners) {
      // An earlier callback may have destroyed this listener, so its address is looked up in the
      // live list before it is used.
      if (std::find(Listeners().begin(), Listeners().end(), listener) != Listeners().end()) {
        listener->callback_(level, text);
      }
    }
    telling = false;
  }
  if (echo) {
    // A string_view need not end in a null character, hence the explicit length.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
  }
}

LogListener::LogListener(Callback callback) : callback_(std::move(callback)) { Listeners().push_back(this); }

LogListener::~LogListener() { std::erase(Listeners(), this); }

LogCapture::LogCapture(bool echoToStderr) : echo_(echoToStderr), outer_(innermost) { innermost = this; }

// Captures must end in the reverse order of their creation, or innermost would point at the wrong
// one.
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
