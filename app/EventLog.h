#pragma once

#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "log/Log.h"
#include "reflect/Json.h"

// The run's event log: one JSON object a line, {"t": game seconds to 3 decimals, "frame": n,
// "event": name, ...fields}. Every engine log line becomes a "log" event while it is open.
class EventLog {
 public:
  // "-" writes to standard output. Throws std::runtime_error when the file cannot be opened.
  explicit EventLog(const std::string& path);
  explicit EventLog(std::ostream& out);
  ~EventLog();
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  void Write(std::string_view event, sw::Json fields = sw::Json::object());

  // The first event of this name raises IsUntilReached().
  void SetUntil(std::optional<std::string> event) { until_ = std::move(event); }
  bool IsUntilReached() const { return untilReached_; }

 private:
  void ListenToLog();

  std::unique_ptr<std::ofstream> file_;
  std::ostream* out_;
  std::optional<std::string> until_;
  bool untilReached_ = false;
  std::unique_ptr<sw::LogListener> listener_;
};
