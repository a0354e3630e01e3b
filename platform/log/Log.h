#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sw {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

// The engine's developer log: lines go to stderr, and to every live LogCapture.
class Log {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  static const char* LevelName(LogLevel level);
};

// Hears every log line while it lives (an event log, a console), whatever captures are active.
class LogListener {
 public:
  using Callback = std::function<void(LogLevel level, std::string_view text)>;
  explicit LogListener(Callback callback);
  ~LogListener();
  LogListener(const LogListener&) = delete;
  LogListener& operator=(const LogListener&) = delete;

 private:
  friend class Log;
  Callback callback_;
};

// Records log lines while it lives; tests read them. Captures nest.
class LogCapture {
 public:
  explicit LogCapture(bool echoToStderr = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& Lines() const { return lines_; }
  int Count(LogLevel level) const;
  int Count(LogLevel level, std::string_view text) const;  // lines equal to text
  bool Contains(LogLevel level, std::string_view fragment) const;
  bool Empty() const { return lines_.empty(); }
  void Clear() { lines_.clear(); }

 private:
  friend class Log;
  std::vector<LogLine> lines_;
  bool echo_;
  LogCapture* outer_;
};

}  // namespace sw
