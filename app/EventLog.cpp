#include "EventLog.h"

#include <cmath>
#include <iostream>
#include <stdexcept>

#include "time/Time.h"

EventLog::EventLog(const std::string& path) {
  if (path == "-") {
    out_ = &std::cout;
  } else {
    file_ = std::make_unique<std::ofstream>(path, std::ios::binary | std::ios::trunc);
    if (!*file_) throw std::runtime_error("cannot write the event log '" + path + "'");
    out_ = file_.get();
  }
  ListenToLog();
}

EventLog::EventLog(std::ostream& out) : out_(&out) { ListenToLog(); }

EventLog::~EventLog() { out_->flush(); }

void EventLog::ListenToLog() {
  listener_ = std::make_unique<sw::LogListener>([this](sw::LogLevel level, std::string_view text) {
    Write("log", {{"severity", sw::Log::LevelName(level)}, {"text", std::string(text)}});
  });
}

void EventLog::Write(std::string_view event, sw::Json fields) {
  sw::Json line = sw::Json::object();
  line["t"] = std::round(sw::Time::Now() * 1000.0) / 1000.0;
  line["frame"] = sw::Time::FrameCount();
  line["event"] = std::string(event);
  for (auto& [key, value] : fields.items()) line[key] = std::move(value);
  // Text that is not valid UTF-8 is written with replacement characters rather than lost.
  *out_ << line.dump(-1, ' ', false, sw::Json::error_handler_t::replace) << '\n';
  if (until_ && !untilReached_ && event == *until_) untilReached_ = true;
}
