/*
 * Rewrites the address's query as command-line arguments and hands them to Options::Parse, so both
 * ways in share the same checks of ranges and combinations. "?level=3&events" becomes --level 3
 * --events -. Nothing is unescaped: a name or number holding a percent sign is refused as it
 * stands.
 */
#include "app/UrlOptions.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

struct Name {
  std::string_view name;
  bool takesNumber;
};

// Names must match the command line's options without their dashes, as Parse only puts "--" in
// front. takesNumber decides whether a value is required or refused.
constexpr std::array<Name, 8> kNames{{
    {"level", true},
    {"seed", true},
    {"autoplay", false},
    {"events", false},
    {"show-hand", false},
    {"hand-follow-mouse", false},
    {"hand-type", true},
    {"hand-shadow", false},
}};

bool IsNameChar(char c) { return (c >= 'a' && c <= 'z') || c == '-'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Shown as given, but only as far as it is plain text.
std::string Shown(std::string_view text) {
  std::string shown;
  for (char c : text.substr(0, 40)) shown += (c >= ' ' && c <= '~') ? c : '?';
  return text.size() > 40 ? shown + "..." : shown;
}

}  // namespace

const char* UrlOptions::Usage() {
  return "address options: ?level=N&seed=N&autoplay&events&show-hand&hand-follow-mouse&hand-type=N&hand-shadow";
}

Options UrlOptions::Parse(std::string_view query) {
  if (!query.empty() && query.front() == '?') query.remove_prefix(1);
  std::vector<std::string> args;
  std::vector<std::string_view> seen;
  size_t start = 0;
  while (start < query.size()) {
    // The last item has no '&', so npos is cut to the query's size and start then passes the end.
    // In "level=3&events" the items end at 7 and 14, and start becomes 8, then 15.
    const size_t end = std::min(query.find('&', start), query.size());
    const std::string_view item = query.substr(start, end - start);
    start = end + 1;
    if (item.empty()) continue;  // "?&level=1", "?level=1&"
    const size_t equals = item.find('=');
    // Without '=' the count is npos and the whole item is the name. Only the first '=' splits:
    // "level=3=4" has the value "3=4", which the digit check refuses.
    const std::string_view name = item.substr(0, equals);
    const bool hasValue = equals != std::string_view::npos;
    const std::string_view value = hasValue ? item.substr(equals + 1) : std::string_view();
    const auto known = std::find_if(kNames.begin(), kNames.end(), [&](const Name& n) { return n.name == name; });
    if (name.empty() || !std::all_of(name.begin(), name.end(), IsNameChar) || known == kNames.end()) {
      throw UsageError("unknown address option '" + Shown(name) + "'");
    }
    if (std::find(seen.begin(), seen.end(), name) != seen.end()) {
      throw UsageError("address option '" + std::string(name) + "' is given twice");
    }
    seen.push_back(name);
    args.push_back("--" + std::string(name));
    if (!known->takesNumber) {
      // Tests for the '=' and not for an empty value, so "autoplay=" is refused too.
      if (hasValue) throw UsageError("address option '" + std::string(name) + "' takes no value");
      if (name == "events") args.emplace_back("-");
      continue;
    }
    // Digits alone keep out signs and dashes, so a value cannot pass for another option. How large
    // it may be is left to Options::Parse.
    if (value.empty() || !std::all_of(value.begin(), value.end(), IsDigit)) {
      throw UsageError("address option '" + std::string(name) + "' needs a whole number, not '" + Shown(value) + "'");
    }
    args.emplace_back(value);
  }
  return Options::Parse(args);  // ranges, and what does not go together
}
