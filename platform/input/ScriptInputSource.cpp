/*
 * Plays back input events that were fixed in advance for given frames. A script is built from text
 * by Parse or in code through At, whose FrameEvents checks each value and passes the event to
 * Insert, which keeps events_ sorted by frame. Poll then hands over the events that are due and
 * removes them, so a script plays once. Bad text throws a LoadError naming the line, while bad
 * values given in code throw std::invalid_argument.
 */
#include "platform/input/ScriptInputSource.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/input/InputSystem.h"
#include "platform/log/Log.h"
#include "platform/math/Decimal.h"
#include "platform/math/Finite.h"
#include "platform/reflect/DataFile.h"
#include "platform/reflect/LoadError.h"

namespace sw {

namespace {

constexpr std::string_view kButtonWords[] = {"left", "right", "middle"};  // buttons 0, 1, 2
constexpr int64_t kMaxInt = std::numeric_limits<int>::max();
constexpr int64_t kMaxFrame = std::numeric_limits<int64_t>::max();

// Cuts the line at the first '#', so "5 mouse down left # jump" gives four words. A carriage
// return counts as a blank, which lets files with Windows line ends work. The words are views into
// the text and must not outlive it.
std::vector<std::string_view> SplitWords(std::string_view line) {
  std::vector<std::string_view> words;
  const size_t comment = line.find('#');
  if (comment != std::string_view::npos) line = line.substr(0, comment);
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    // Trailing blanks leave an empty stretch at the end of the line, which is not a word.
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// The whole word must be a number that fits: "12" reads, while "12a", "1.5", "+12", an empty word
// and an overflowing value give nothing.
std::optional<int64_t> ReadInteger(std::string_view word) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

std::optional<float> ReadNumber(std::string_view word) {
  const std::optional<double> value = ParseDecimal(word);
  // Checked while still a double, because converting a value beyond the float range is undefined.
  if (!value || std::fabs(*value) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(*value);
}

// Reads the words of one line left to right; a failure names what was expected where.
class LineReader {
 public:
  // The file name is kept by reference and must outlive the reader; Parse passes the name stored
  // in the script.
  LineReader(const std::string& file, int line, std::vector<std::string_view> words)
      : file_(file), line_(line), words_(std::move(words)) {}

  bool AtEnd() const { return next_ == words_.size(); }
  // Gives an empty word at the end of the line, so the readers below can look without testing
  // first.
  std::string_view Peek() const { return AtEnd() ? std::string_view() : words_[next_]; }

  // Moves on only after a match. On failure next_ still points at the offending word, which is how
  // Expected can quote it; the other readers keep the same rule.
  std::string_view Choice(std::initializer_list<std::string_view> choices, const std::string& what) {
    for (std::string_view choice : choices) {
      if (Peek() == choice) return words_[next_++];
    }
    Expected(what);
  }

  int64_t Integer(int64_t minimum, int64_t maximum, const std::string& what) {
    const std::optional<int64_t> value = ReadInteger(Peek());
    if (AtEnd() || !value || *value < minimum || *value > maximum) Expected(what);
    ++next_;
    return *value;
  }

  float Number(const std::string& what) {
    const std::optional<float> value = ReadNumber(Peek());
    if (AtEnd() || !value) Expected(what);
    ++next_;
    return *value;
  }

  // Two separate statements, so x is read before y; as arguments of one function call they could
  // be read in either order.
  glm::vec2 Point(const char* axisX, const char* axisY) {
    const float x = Number(axisX);
    const float y = Number(axisY);
    return {x, y};
  }

  // Tries the words first, so "right" gives 1, then a number from 0 to 4. Buttons 3 and 4 have no
  // word.
  int Button() {
    for (size_t i = 0; i < std::size(kButtonWords); ++i) {
      if (Peek() == kButtonWords[i]) {
        ++next_;
        return static_cast<int>(i);
      }
    }
    return static_cast<int>(
        Integer(0, InputSystem::kMouseButtonCount - 1, "a mouse button (0 to 4, left, right or middle)"));
  }

  Key KeyName() {
    // Key names match in any case, unlike the device and action words, which must match exactly.
    const std::optional<Key> key = KeyFromName(Peek());
    if (AtEnd() || !key) Expected("a key name (such as escape, space, a, digit1, f1, left or leftshift)");
    ++next_;
    return *key;
  }

  void End() {
    if (!AtEnd()) Expected("the end of the line");
  }

  // next_ tells how much was read before the failure. For "5 mouse down foo" it is 3, so the text
  // ends in: after "mouse down", got "foo". The quote starts at word 1 because word 0 is the frame
  // number.
  [[noreturn]] void Expected(const std::string& what) const {
    std::string text = "expected " + what;
    if (next_ == 0) {
      text += " at the start of the line";
    } else if (next_ == 1) {
      text += " after the frame number";
    } else {
      text += " after \"";
      for (size_t i = 1; i < next_; ++i) {
        if (i > 1) text += ' ';
        text += words_[i];
      }
      text += '"';
    }
    text += AtEnd() ? ", got the end of the line" : ", got \"" + std::string(Peek()) + "\"";
    Fail(text);
  }

  [[noreturn]] void Fail(const std::string& text) const {
    throw LoadError(file_, "line " + std::to_string(line_), text);
  }

 private:
  const std::string& file_;
  int line_;
  std::vector<std::string_view> words_;
  size_t next_ = 0;
};

}  // namespace

ScriptInputSource::ScriptInputSource(std::string name) : name_(std::move(name)) {}

// The path becomes the script's name, so it appears in parse errors and in later warnings.
std::unique_ptr<ScriptInputSource> ScriptInputSource::Load(const std::filesystem::path& file) {
  return Parse(DataFile::Read(file), file.string());
}

std::unique_ptr<ScriptInputSource> ScriptInputSource::Parse(std::string_view text, std::string name) {
  auto script = std::make_unique<ScriptInputSource>(std::move(name));
  // The name parameter has been moved from by now, so the reader must use the script's copy.
  const std::string& file = script->name_;
  // Tracks fingers only while parsing, to catch touch lines that do not pair up.
  std::map<int, int64_t> fingersDown;  // finger id -> the frame it went down
  int64_t lastFrame = 1;
  int lineNumber = 0;
  size_t start = 0;
  // The <= also takes in a last line without a line break. When none is found, start becomes one
  // past the size and the loop ends.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;

    std::vector<std::string_view> words = SplitWords(line);
    // Blank and comment lines are skipped only after being counted, so the line numbers in errors
    // match the file.
    if (words.empty()) continue;
    LineReader r(file, lineNumber, std::move(words));
    // The previous frame is the minimum: after a line for frame 10, another for 10 is accepted and
    // one for 9 fails.
    const int64_t frame = r.Integer(
        lastFrame, kMaxFrame,
        lastFrame == 1 ? std::string("a frame number (1 or more)")
                       : "a frame number of " + std::to_string(lastFrame) + " or more (frames never go back)");
    lastFrame = frame;
    FrameEvents at = script->At(frame);

    const std::string_view device =
        r.Choice({"mouse", "wheel", "touch", "key", "screen"}, "an event (mouse, wheel, touch, key or screen)");
    // Choice has already rejected other words, so the final else of each chain below stands for
    // the one word left.
    if (device == "mouse") {
      const std::string_view action = r.Choice({"down", "up", "move", "at"}, "down, up, move or at");
      if (action == "down") {
        at.MouseDown(r.Button());
      } else if (action == "up") {
        at.MouseUp(r.Button());
      } else if (action == "move") {
        at.MouseMove(r.Point("a horizontal motion in pixels", "a vertical motion in pixels"));
      } else {
        at.MouseAt(r.Point("an x position in pixels", "a y position in pixels"));
      }
    } else if (device == "wheel") {
      at.Wheel(r.Number("a number of wheel steps"));
    } else if (device == "touch") {
      const std::string_view action = r.Choice({"down", "move", "up", "cancel"}, "down, move, up or cancel");
      const int id = static_cast<int>(r.Integer(0, kMaxInt, "a finger id (0 or more)"));
      const auto downAt = fingersDown.find(id);
      // InputSystem would cancel the first touch on a second down and ignore a move or up for a
      // finger that is not down. Stopping here shows the mistake at its line instead of letting
      // the script play differently from what it says.
      if (action == "down" && downAt != fingersDown.end()) {
        r.Fail("finger " + std::to_string(id) + " went down at frame " + std::to_string(downAt->second) +
               " and has not been lifted; expected \"touch up " + std::to_string(id) + "\" before it goes down again");
      }
      if (action != "down" && downAt == fingersDown.end()) {
        r.Fail("finger " + std::to_string(id) + " is not down; expected \"touch down " + std::to_string(id) +
               "\" before \"touch " + std::string(action) + " " + std::to_string(id) + "\"");
      }
      if (action == "down") {
        at.TouchDown(id, r.Point("an x position in pixels", "a y position in pixels"));
        fingersDown[id] = frame;
      } else if (action == "move") {
        at.TouchMove(id, r.Point("an x position in pixels", "a y position in pixels"));
      } else if (action == "up") {
        // The position is optional for an up; without one the touch ends where it was last seen.
        if (r.AtEnd()) {
          at.TouchUp(id);
        } else {
          at.TouchUp(id, r.Point("an x position in pixels", "a y position in pixels"));
        }
        fingersDown.erase(id);
      } else {
        at.TouchCancel(id);
        fingersDown.erase(id);
      }
    } else if (device == "key") {
      const std::string_view action = r.Choice({"down", "up"}, "down or up");
      const Key key = r.KeyName();
      if (action == "down") {
        at.KeyDown(key);
      } else {
        at.KeyUp(key);
      }
    } else {
      const auto width = static_cast<int>(r.Integer(1, kMaxInt, "a screen width in pixels (1 or more)"));
      const auto height = static_cast<int>(r.Integer(1, kMaxInt, "a screen height in pixels (1 or more)"));
      at.ScreenSize(width, height);
    }
    // Extra words are found after the event was added, but the exception discards the whole
    // script, so no partly read one is returned.
    r.End();
  }
  return script;
}

// The returned object adds to this script, so it must not be used after the script is gone.
ScriptInputSource::FrameEvents ScriptInputSource::At(int64_t frame) {
  if (frame < 1) Refuse("frame " + std::to_string(frame) + " comes before the first frame, 1");
  return FrameEvents(*this, frame);
}

// Takes everything up to and including this frame, in order. With events at frames 3, 5 and 5, a
// first poll at 5 hands over all three and counts one as late. Skipped frames thus delay events
// rather than lose them.
void ScriptInputSource::Poll(int64_t frame, std::vector<InputEvent>& out) {
  size_t late = 0;
  for (; !events_.empty() && events_.front().frame <= frame; events_.pop_front()) {
    late += events_.front().frame < frame ? 1 : 0;
    out.push_back(events_.front().event);
  }
  // One warning covers the whole batch, not one per event.
  if (late > 0) {
    Log::Warning("Input script \"" + name_ + "\": " + std::to_string(late) + " events for frames before " +
                 std::to_string(frame) + " played late, at frame " + std::to_string(frame));
  }
}

// upper_bound finds the place after events of the same frame, so those play in the order they were
// added: with frames 1, 3, 3, 7, a new 3 goes just before the 7.
void ScriptInputSource::Insert(int64_t frame, const InputEvent& event) {
  // What has played is gone, so a late addition lands at the front and plays at the next frame.
  auto at = std::upper_bound(events_.begin(), events_.end(), frame,
                             [](int64_t f, const TimedEvent& e) { return f < e.frame; });
  events_.insert(at, TimedEvent{frame, event});
  // Kept apart from events_, which shrinks as the script plays.
  lastFrame_ = std::max(lastFrame_, frame);
}

// Callers check before they add, so a refused event leaves the script unchanged.
void ScriptInputSource::Refuse(const std::string& what) const {
  throw std::invalid_argument("Input script \"" + name_ + "\": " + what);
}

// Returns itself, so calls for the same frame can be chained.
ScriptInputSource::FrameEvents& ScriptInputSource::FrameEvents::Add(const InputEvent& event) {
  script_.Insert(frame_, event);
  return *this;
}

// InputSystem ignores a touch down with a negative id, so the script reports it here.
void ScriptInputSource::FrameEvents::CheckFinger(int fingerId) const {
  if (fingerId < 0) script_.Refuse("finger id " + std::to_string(fingerId) + " is negative (ids are 0 or more)");
}

// InputSystem::Apply would drop such a button silently; here it throws while the script is being
// built.
ScriptInputSource::FrameEvents& ScriptInputSource::FrameEvents::MouseDown(int button) {
  if (button < 0 || button >= InputSystem::kMouseButtonCount) {
    script_.Refuse("there is no mouse button " + std::to_string(button) + " (0 to 4)");
  }
  return Add(InputEvent::MouseDown(button));
}

ScriptInputSource::FrameEvents& ScriptInputSource::FrameEvents::MouseUp(int button) {
  if (button < 0 || button >= InputSystem::kMouseButtonCount) {
    script_.Refuse("there is no mouse button " + std::to_string(button) + " (0 to 4)");
  }
  return Add(InputEvent::MouseUp(button));
}

// The pointer position is a running sum of motions, so a single NaN would stay in it through later
// moves.
ScriptInputSource::FrameEvents& ScriptInputSource::FrameEvents::MouseMove(glm::vec2 delta) {
  if (!IsFinite(delta)) script_.Refuse("a mouse motion must be finite");
  return Add(InputEvent::MouseMove(delta));
}

// The position is in screen pixels from the bottom left, the default space of InputEvent::MouseAt.
ScriptInputSource::FrameEvents& ScriptInputSource::FrameEvents::MouseAt(glm::vec2 position) {
  if (!IsFinite(position)) script_.Refuse("a mouse position must be finite");
  return Add(InputEvent::MouseAt(position));
}

ScriptInputSource::FrameEvents& ScriptInputSource::FrameEvents::Wheel(float steps) {
  if (!std::isfinite(steps)) script_.Refuse("wheel steps must be finite");
  return Add(InputEvent::Wheel(steps));
}

// Unlike Parse, this does not track which fingers are down; a second down reaches InputSystem,
// which cancels the first touch.
ScriptInputSource::FrameEvents& ScriptInputSource::FrameEvents::TouchDown(int fingerId, glm::vec2 position) {
  CheckFinger(fingerId);
  if (!IsFinite(position)) script_.Refuse("a touch position must be finite");
  return Add(InputEvent::TouchDown(fingerId, position));
}

// A move for a finger that is not down is accepted here and ignored when applied.
ScriptInputSource::FrameEvents& ScriptInputSource::FrameEvents::TouchMove(int fingerId, glm::vec2 position) {
  CheckFinger(fingerId);
  if (!IsFinite(position)) script_.Refuse("a touch position must be finite");
  return Add(InputEvent::TouchMove(fingerId, position));
}

ScriptInputSource::FrameEvents& ScriptInputSource::FrameEvents::TouchUp(int fingerId) {
  CheckFinger(fingerId);
  return Add(InputEvent::TouchUp(fingerId));
}

ScriptInputSource::FrameEvents& ScriptInputSource::FrameEvents::TouchUp(int fingerId, glm::vec2 position) {
  CheckFinger(fingerId);
  if (!IsFinite(position)) script_.Refuse("a touch position must be finite");
  return Add(InputEvent::TouchUp(fingerId, position));
}

ScriptInputSource::FrameEvents& ScriptInputSource::FrameEvents::TouchCancel(int fingerId) {
  CheckFinger(fingerId);
  return Add(InputEvent::TouchCancel(fingerId));
}

ScriptInputSource::FrameEvents& ScriptInputSource::FrameEvents::KeyDown(Key key) {
  return Add(InputEvent::KeyDown(key));
}
ScriptInputSource::FrameEvents& ScriptInputSource::FrameEvents::KeyUp(Key key) { return Add(InputEvent::KeyUp(key)); }

// Script positions are already screen pixels, so a new size does not rescale the ones around it.
ScriptInputSource::FrameEvents& ScriptInputSource::FrameEvents::ScreenSize(int width, int height) {
  if (width < 1 || height < 1) {
    script_.Refuse("a screen size must be at least 1 x 1 px, got " + std::to_string(width) + " x " +
                   std::to_string(height));
  }
  return Add(InputEvent::ScreenSize(width, height));
}

}  // namespace sw
