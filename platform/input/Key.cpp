/*
 * Converts between keys and their names through one table, indexed by key value in one direction
 * and searched in the other.
 */
#include "platform/input/Key.h"

namespace sw {

namespace {

// KeyName uses the key's value as a table index, so a table out of enum order would return wrong
// names; this stops the build instead.
constexpr bool NamesFollowTheEnum() {
  for (int i = 0; i < kKeyCount; ++i) {
    if (static_cast<int>(EnumInfo<Key>::kValues[i].first) != i) return false;
  }
  return true;
}
static_assert(NamesFollowTheEnum(), "EnumInfo<Key>::kValues must list every key in enum order");

// Folds only A to Z, independent of locale.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

}  // namespace

std::string_view KeyName(Key key) {
  const int i = static_cast<int>(key);
  return i < kKeyCount ? EnumInfo<Key>::kValues[i].second : std::string_view("?");
}

std::optional<Key> KeyFromName(std::string_view name) {
  for (const auto& [key, keyName] : EnumInfo<Key>::kValues) {
    if (EqualIgnoringCase(name, keyName)) return key;
  }
  return std::nullopt;
}

}  // namespace sw
