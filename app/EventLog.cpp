#include "app/EventLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "platform/service/WorldServices.h"
#include "platform/time/Clock.h"

EventLog::EventLog(const std::string& path) : path_(path) {
  if (path == "-") {
    fd_ = STDOUT_FILENO;
  } else {
    fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0) throw std::runtime_error("cannot write the event log '" + path + "': " + std::strerror(errno));
    ownsFd_ = true;
  }
  ListenToLog();
}

EventLog::EventLog(std::ostream& out) : path_("stream"), out_(&out) { ListenToLog(); }

EventLog::~EventLog() {
  listener_.reset();
  if (ownsFd_) ::close(fd_);
}

void EventLog::ListenToLog() {
  listener_ = std::make_unique<sw::LogListener>([this](sw::LogLevel level, std::string_view text) {
    Write("log", {{"severity", sw::Log::LevelName(level)}, {"text", std::string(text)}});
  });
}

void EventLog::Write(std::string_view event, sw::Json fields) {
  sw::Json line = sw::Json::object();
  // A line may come before the world does (the stored settings are read as it is made): it is at time 0.
  const sw::WorldServices* world = sw::WorldServices::Find();
  line["t"] = world != nullptr ? std::round(world->clock->Now() * 1000.0) / 1000.0 : 0.0;
  line["frame"] = world != nullptr ? world->clock->FrameCount() : 0;
  line["event"] = std::string(event);
  for (auto& [key, value] : fields.items()) line[key] = std::move(value);
  // Text that is not valid UTF-8 is written with replacement characters rather than lost.
  if (!error_) WriteLine(line.dump(-1, ' ', false, sw::Json::error_handler_t::replace) + '\n');
}

void EventLog::WriteLine(const std::string& text) {
  if (out_ != nullptr) {
    out_->write(text.data(), static_cast<std::streamsize>(text.size()));
    out_->flush();
    if (!*out_) error_ = "cannot write the event log";
    return;
  }
  // What the program printed before stays before the line.
  if (fd_ == STDOUT_FILENO) std::fflush(stdout);
  size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(fd_, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error_ = "cannot write the event log '" + path_ + "': " + (n < 0 ? std::strerror(errno) : "nothing written");
      return;
    }
    written += static_cast<size_t>(n);
  }
}
