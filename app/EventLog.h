#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/log/Log.h"
#include "platform/reflect/Json.h"

// The run's event log: one JSON object a line, {"t": game seconds to 3 decimals, "frame": n,
// "event": name, ...fields}. Every engine log line becomes a "log" event while it is open.
// Each line is written whole the moment it is made, so a run that dies loses none; a write that fails ends the log,
// and GetError() says why (the run then ends with it).
class EventLog {
 public:
  // "-" writes to standard output. Throws std::runtime_error when the file cannot be opened.
  explicit EventLog(const std::string& path);
  explicit EventLog(std::ostream& out);
  ~EventLog();
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  void Write(std::string_view event, sw::Json fields = sw::Json::object());
  const std::optional<std::string>& GetError() const { return error_; }

 private:
  void ListenToLog();
  void WriteLine(const std::string& text);

  std::string path_;
  int fd_ = -1;  // a file, or standard output
  bool ownsFd_ = false;
  std::ostream* out_ = nullptr;  // instead of fd_
  std::optional<std::string> error_;
  std::unique_ptr<sw::LogListener> listener_;
};
